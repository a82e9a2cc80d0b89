#pragma once
// The analytics event queues: seven JSON arrays of records, each mirrored in
// the plain key-value store after every change so that records survive a
// restart until an upload is confirmed.
//
// A queue is held as its text in the writer's form (see qvJsonText) and the
// offset where each record ends: with the plain store that text is the
// store's own value, not a copy; with the encoded store a decoded copy. A
// push appends the record's text, an upload copies the texts into its body,
// and no tree of the records is built unless a caller asks for one.
//
// Each record in memory also carries a number of its own (never stored) so
// that a confirmed upload can remove exactly the records it carried, even when
// more were pushed, or other uploads went out, while it was in flight.
#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "KespIO.h"
#include "qvCoding.h"
#include "core/Ref.h"

class qvDataVector : public mw::Ref, public KespIO {
 public:
  // The queues, in the order they are loaded.
  enum Queue { kGameStart, kLevelsInfo, kItemsInfo, kIapInfo, kShareInfo, kCoinsInfo, kHeroInfo, kQueueCount };
  // The queue's name, also the key it is stored under ("game_start", ...).
  // Never null: "" for a number that names no queue.
  static const char* queueName(int queue);

  // The shared instance, made (and its queues loaded) on first use. Never null.
  static qvDataVector* sharedqvDataVector();
  // Drops the shared instance (a restart of the client; the store is untouched).
  static void purgeqvDataVector();
  // A separate, autoreleased instance; null if init fails.
  static qvDataVector* create();

  virtual bool init();

  // Pushes one record: its text goes in after the stored queue's last record
  // (a queue another writer changed is read again first).
  void push_vector_game_start(std::string start_time);
  void push_vector_levels_info(std::string start, std::string end, std::string flag, std::string level,
                               std::string runtime);
  void push_vector_items_info(std::string id, std::string num, std::string usetype, std::string level,
                              std::string scene, std::string time);
  void push_vector_coins_info(std::string id, std::string num, std::string time);
  void push_vector_iap_info(std::string items, std::string rec, std::string order_id, std::string trade_id,
                            std::string results, std::string state, std::string money, std::string currency,
                            std::string level, std::string scene, std::string time, std::string type);
  void push_vector_share_info(std::string id, std::string level, std::string scene, std::string time);
  void push_vector_hero_info(std::string id, std::string level, std::string state, std::string time);

  // Each loads one queue from the store.
  void init_game_start();
  void init_levels_info();
  void init_items_info();
  void init_iap_info();
  void init_share_info();
  void init_coins_info();
  void init_hero_info();

  // The coding of the shared client (qvAnalysis hands it over when it is made),
  // or a fresh client's (flag off, launch time 0) while there is none.
  // Not owned: forgetCoding() before it goes.
  static void setCoding(qvCoding* coding);
  static void forgetCoding(const qvCoding* coding);

  // Store access with the encoding flag of the shared client's coding.
  void savedataToLocal(const std::string& key, const std::string& text);
  std::string loadDataFromLocal(const std::string& key);
  bool isHaveDataSaveFile();
  std::string qvToEncode(const std::string& text);
  std::string qvMD5Encode(const std::string& text);

  // The queue's JSON value: null or an array of records. Built from the
  // queue's text when asked for; valid until the queue changes.
  const Json::Value& getQueue(int queue) const;
  // The numbers of the records now in the queue, in queue order.
  const std::vector<uint64_t>& getRecordIds(int queue) const;
  // The queue's text as it is stored ("[", the records joined by ",", "]" and
  // a line feed), "" when there is no queue. Stored text another writer
  // changed is read again first. Valid until the queue or the store changes.
  std::string_view queueText(int queue);
  // Removes the records with these numbers (after re-reading the stored
  // queue) and rewrites the stored queue; "" when none is left.
  void removeRecords(int queue, const std::vector<uint64_t>& ids);
  // Empties the queue in memory and stores "" for it.
  void clearQueue(int queue);

  // The stored text of a queue: compact JSON, members in byte order, one line feed.
  static std::string writeStoredText(const Json::Value& queue);

 protected:
  qvDataVector();

 private:
  struct Held {
    bool array = false;          // false: no queue (nothing stored, blank, or not an array)
    bool plain = true;           // held as the plain store keeps it (the encoding flag off)
    bool inStore = false;        // the text is the plain store's value under the queue's name
    std::string own;             // otherwise the text itself
    size_t size = 0;             // the text's size
    uint64_t revision = 0;       // the stored value's revision when last read or written
    bool storedIsOwn = false;    // encoded store: it holds `own`, as last read or written
    std::vector<size_t> ends;    // offset just past each record
    std::vector<uint64_t> ids;   // each record's number
    mutable Json::Value tree;    // getQueue's tree, made when asked for
    mutable bool treeMade = false;
  };

  void loadQueue(int queue);
  // Reads the stored queue. With `keepIds` the records keep their numbers
  // when the text read is the one held (otherwise they count as new ones).
  // Text not in the writer's form is parsed: damage is kept aside under a key
  // of its own, text is made valid UTF-8, and a sound queue is stored back in
  // the writer's form.
  // With the encoded store, `given` is the decoded stored text when the caller
  // has it already.
  void readStored(int queue, bool keepIds, std::string* given);
  // Numbers the held records anew, unless `keep` and their count is unchanged.
  void numberRecords(int queue, bool keep);
  // Before a change: reads the stored queue again when it is not the text
  // this object last read or wrote.
  void reloadForRewrite(int queue);
  // The held text (the store's own when it is there).
  std::string_view text(int queue) const;
  // Whether the store's value is still the one the held text is (plain store).
  bool storeUnchanged(int queue) const;
  // Stores `text` as the queue's, ending in the writer's form, and holds it.
  void storeText(int queue, std::string text);
  // Parses stored text; false when non-blank text is not a JSON array.
  static bool parseStoredText(const std::string& text, Json::Value& out);
  void keepDamagedAside(int queue);
  void push(int queue, const std::vector<std::pair<const char*, std::string>>& fields);
  std::string storedKey(int queue);

  Held held_[kQueueCount];
};
