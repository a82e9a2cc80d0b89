#pragma once
// The analytics event queues: seven JSON arrays of records, each mirrored in
// the plain key-value store after every change so that records survive a
// restart until an upload is confirmed.
//
// Each record in memory also carries a number of its own (never stored) so
// that a confirmed upload can remove exactly the records it carried, even when
// more were pushed, or other uploads went out, while it was in flight.
#include <json/value.h>

#include <cstdint>
#include <string>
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

  // Pushes one record: re-reads the stored queue, appends, rewrites it.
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

  // The queue's JSON value: null or an array of records.
  const Json::Value& getQueue(int queue) const;
  // The numbers of the records now in the queue, in queue order.
  const std::vector<uint64_t>& getRecordIds(int queue) const;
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
  void loadQueue(int queue);
  // Before a rewrite: reads the stored queue and parses it only when it is
  // not the text this object last read or wrote. Damaged stored text is
  // first copied aside under a key of its own.
  void reloadForRewrite(int queue);
  // What the store holds for a queue: `known` when `text` is it and parsed
  // sound into the queue in memory; `written` when our writer made it (or it
  // is in a form a record can be appended to as our writer would: see push).
  void rememberStored(int queue, bool known, std::string text, bool written);
  // Appends the record's text to the stored queue in place, when the store
  // holds the queue in memory as our writer's text; false when it cannot.
  bool appendStored(int queue, const Json::Value& record);
  // The stored text now (the store's own, no copy), when the store is plain.
  const std::string* storedNow(int queue) const;
  // Parses stored text; false when non-blank text is not a JSON array.
  static bool parseStoredText(const std::string& text, Json::Value& out);
  void keepDamagedAside(int queue);
  void push(int queue, const std::vector<std::pair<const char*, std::string>>& fields);
  void store(int queue);
  std::string storedKey(int queue);

  Json::Value queues_[kQueueCount];
  std::vector<uint64_t> ids_[kQueueCount];
  // The plain stored text of each queue as last read or written, so that a
  // push neither parses it again nor writes the whole queue anew.
  // With a plain store the store's own text is used instead (storedNow) and
  // its revision tells whether it changed since (storedRevision_).
  std::string storedText_[kQueueCount];
  uint64_t storedRevision_[kQueueCount] = {};
  bool storedKnown_[kQueueCount] = {};
  bool storedWritten_[kQueueCount] = {};
};
