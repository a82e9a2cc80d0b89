#pragma once
// The analytics client: the device and application profile sent with every
// upload, the collection settings, the event producers and the signed upload.
//
// Main thread only. The collection endpoint URL, the signing password and the
// signature separator are deployment settings (setDeploymentSettings), never
// built into the code; qvConfig copies them into the shared instance.
#include <json/value.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KespIO.h"
#include "qvCoding.h"
#include "core/Ref.h"

namespace mw {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace mw

class qvAnalysis : public mw::Ref, public KespIO {
 public:
  // The shared instance, made on first use (construction only, no init). Never null.
  static qvAnalysis* sharedqvAnalysis();
  // Drops the shared instance's reference (a restart of the client). An
  // upload in flight keeps its instance alive until its answer is handled.
  static void purgeqvAnalysis();
  // A separate, autoreleased instance; null if init fails.
  static qvAnalysis* create();

  // The deployment settings qvConfig applies: collection endpoint URL, signing
  // password and signature separator. Until they are given, qvConfig leaves
  // the URL empty and no upload is sent.
  static void setDeploymentSettings(const std::string& url, const std::string& password,
                                    const std::string& separator);
  static void clearDeploymentSettings();
  // Configures the shared instance: settings, encoding flag off, host profile.
  static void qvConfig();

  virtual bool init();

  // Profile and settings, in this order.
  virtual std::string getQvSeverURL() const;
  virtual void setQvSeverURL(std::string value);
  virtual bool getQvFlag() const;
  virtual void setQvFlag(bool value);
  virtual bool getQvLogFlag() const;
  virtual void setQvLogFlag(bool value);
  virtual std::string getQvAppPackageName() const;
  virtual void setQvAppPackageName(std::string value);
  virtual std::string getQvVersion() const;
  virtual void setQvVersion(std::string value);
  virtual std::string getQvPassWordMd5() const;
  virtual void setQvPassWordMd5(std::string value);
  virtual std::string getQvOSversion() const;
  virtual void setQvOSversion(std::string value);
  virtual std::string getQvDeviceID() const;
  virtual void setQvDeviceID(std::string value);
  virtual std::string getQvPhoneModel() const;
  virtual void setQvPhoneModel(std::string value);
  virtual std::string getQvOperators() const;
  virtual void setQvOperators(std::string value);
  virtual std::string getQvChannelType() const;
  virtual void setQvChannelType(std::string value);
  virtual std::string getQvChannelID() const;
  virtual void setQvChannelID(std::string value);
  virtual std::string getQvSdk_version() const;
  virtual void setQvSdk_version(std::string value);
  virtual std::string getQvImsi() const;
  virtual void setQvImsi(std::string value);
  virtual std::string getQvDevice_id_type() const;
  virtual void setQvDevice_id_type(std::string value);
  virtual std::string getQvAccess() const;
  virtual void setQvAccess(std::string value);
  virtual std::string getQvIdfv() const;
  virtual void setQvIdfv(std::string value);
  virtual std::string getQvIdfa() const;
  virtual void setQvIdfa(std::string value);
  virtual std::string getQvCountry() const;
  virtual void setQvCountry(std::string value);
  virtual std::string getQvLanguage() const;
  virtual void setQvLanguage(std::string value);
  virtual std::string getQvResolution() const;
  virtual void setQvResolution(std::string value);
  virtual std::string getQvIsdebug() const;
  virtual void setQvIsdebug(std::string value);
  virtual std::string getQvTime_zone() const;
  virtual void setQvTime_zone(std::string value);

  // Identity while the encoding flag is off; otherwise Base64 of the scrambled text.
  std::string qvToEncode(const std::string& text) const;
  // Identity while the encoding flag is off; otherwise Base64 of the MD5 hex
  // digest of the scrambled text (44 characters ending in "="). Member names only.
  std::string qvMD5Encode(const std::string& text) const;

  // qvToEncode of each profile property ("android" for get_os_type).
  std::string get_appname() const;
  std::string get_os_type() const;
  std::string get_os_version() const;
  std::string get_device_id() const;
  std::string get_phone_model() const;
  std::string get_operators() const;
  std::string get_channel_type() const;
  std::string get_channel_id() const;
  std::string get_version() const;
  std::string get_sdk_version() const;
  std::string get_imsi() const;
  std::string get_device_id_type() const;
  std::string get_access() const;
  std::string get_idfv() const;
  std::string get_idfa() const;
  std::string get_country() const;
  std::string get_language() const;
  std::string get_resolution() const;
  std::string get_isdebug() const;
  std::string get_time_zone() const;

  // Seconds since 1970 of the last gameLanched (0 before it).
  int64_t getLaunchTime() const { return coding_.launchTime; }

  // Event producers: numbers become decimal text; share and purchase records
  // start an upload at once.
  // start_time is 64 bits wide on every platform (a 32-bit long would wrap in 2106).
  void game_start_push(unsigned long long start_time);
  void levels_info_push(unsigned long start, unsigned long end, int flag, int level, unsigned long runtime);
  void items_info_push(int id, int num, int usetype, int level, const std::string& scene, unsigned long time);
  void iap_info_push(int items, const std::string& order_id, const std::string& trade_id,
                     const std::string& results, const std::string& state, const std::string& rec, int money,
                     const std::string& currency, int level, const std::string& scene, unsigned long time,
                     const std::string& type);
  void share_info_push(const std::string& id, int level, const std::string& scene, unsigned long time);
  void hero_info_push(const std::string& id, int level, const std::string& state, unsigned long time);

  // Copies of the queues of the shared qvDataVector (null or an array).
  Json::Value get_game_start() const;
  Json::Value get_levels_info() const;
  Json::Value get_items_info() const;
  Json::Value get_coins_info() const;
  Json::Value get_iap_info() const;
  Json::Value get_share_info() const;
  Json::Value get_hero_info() const;

  // The plain key-value store, in disguised form while the encoding flag is on.
  void savedataToLocal(const std::string& key, const std::string& text);
  std::string loadDataFromLocal(const std::string& key);
  bool isHaveDataSaveFile();

  // Start-of-game report: stores the launch time, pushes a game_start record, uploads.
  void gameLanched();
  // Builds the envelope of everything queued now and posts it to the
  // collection endpoint (nothing is sent while that setting is empty).
  void uploadRequest();
  // The upload's response handler (main thread): a success whose body is
  // exactly "0" confirms the upload and removes the records it carried.
  void uploadRequest_Finished(mw::HttpClient* sender, mw::HttpResponse* response);
  // Empties every queue and its stored copy.
  void uploadSucc();

  // The two halves of the envelope. Without an argument the clock is read
  // once for the post id, the post device time and the signature together.
  Json::Value get_post_info() const;
  Json::Value get_post_info(int64_t time) const;
  Json::Value get_post_data() const;
  // Each reads the clock when called without a time.
  std::string get_post_id() const;
  std::string get_post_id(int64_t time) const;
  std::string get_post_device_time() const;
  std::string get_post_device_time(int64_t time) const;
  std::string get_md5() const;
  std::string get_md5(int64_t time) const;
  // The wall clock in whole seconds since 1970-01-01 UTC, 64 bits wide so
  // that it runs on past 2038 (and 2106) in every field made from it.
  static int64_t getTime_stamp();
  // Replaces the clock (nullptr restores the wall clock); for tests.
  static void setClockForTesting(std::function<int64_t()> clock);

  // The upload body of an envelope: compact JSON, members in byte order, one line feed.
  static std::string writeBody(const Json::Value& envelope);
  // The body uploadRequest sends at this time: writeBody of the envelope of
  // get_post_info(time) and get_post_data(), made from the queues' stored
  // texts without a tree.
  std::string get_post_body(int64_t time) const;

 protected:
  qvAnalysis();
  ~qvAnalysis() override;

 private:
  // The records one upload carried: queue -> record numbers.
  using Carried = std::map<int, std::vector<uint64_t>>;
  // The body of get_post_body; `carried` (when given) gets the numbers of the
  // records it holds.
  std::string buildBody(int64_t time, Carried* carried) const;
  void confirmUpload(const Carried& carried);

  std::map<const mw::HttpRequest*, Carried> uploadsInFlight_;
  std::string separator_;
  qvCoding coding_;  // the encoding flag, the launch time and the coded store access

  std::string qvSeverURL_;
  bool qvLogFlag_ = false;
  std::string qvAppPackageName_;
  std::string qvVersion_;
  std::string qvPassWordMd5_;
  std::string qvOSversion_;
  std::string qvDeviceID_;
  std::string qvPhoneModel_;
  std::string qvOperators_;
  std::string qvChannelType_;
  std::string qvChannelID_;
  std::string qvSdk_version_;
  std::string qvImsi_;
  std::string qvDevice_id_type_;
  std::string qvAccess_;
  std::string qvIdfv_;
  std::string qvIdfa_;
  std::string qvCountry_;
  std::string qvLanguage_;
  std::string qvResolution_;
  std::string qvIsdebug_;
  std::string qvTime_zone_;
};

// The coins producer (a free function, not a member): the time's fraction is
// dropped and negative times give 0.
void coins_info_push(int id, int num, float time);
