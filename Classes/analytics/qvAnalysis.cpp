#include "qvAnalysis.h"

#include <json/writer.h>

#include <algorithm>
#include <chrono>
#include <locale>
#include <sstream>

#include "MD5.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "net/HttpClient.h"
#include "qvAnalysisForAndroid.h"
#include "qvDataVector.h"
#include "qvJsonText.h"

namespace {

struct DeploymentSettings {
  std::string url;
  std::string password;
  std::string separator;
};
// Kept by the engine, so a restart forgets them as a new process would.
DeploymentSettings& deployment() {
  mw::Engine& engine = mw::Engine::current();
  if (auto* settings = engine.find<DeploymentSettings>()) return *settings;
  auto* settings = new DeploymentSettings();
  engine.own<DeploymentSettings>(settings, [](DeploymentSettings* s) { delete s; });
  return *settings;
}

std::function<int64_t()>& clockOverride() {
  static std::function<int64_t()> clock;
  return clock;
}

const char kUploadTag[] = "answer";
const char kUploadHeader[] = "Content-Type: application/json; charset=utf-8";

// Plain decimal digits whatever locale the embedding application made global
// (a grouping locale would write 12345 as "12,345").
template <class T>
std::string decimal(T value) {
  std::ostringstream out;
  // Applies to this stream alone; the application's global locale is left as it is.
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

}  // namespace

qvAnalysis::qvAnalysis() = default;

qvAnalysis::~qvAnalysis() { qvDataVector::forgetCoding(&coding_); }

qvAnalysis* qvAnalysis::sharedqvAnalysis() {
  mw::Engine& engine = mw::Engine::current();
  if (auto* client = engine.find<qvAnalysis>()) return client;
  auto* client = new qvAnalysis();
  engine.own<qvAnalysis>(client, [](qvAnalysis* c) { c->release(); });
  qvDataVector::setCoding(&client->coding_);  // the queues store as the shared client does
  return client;
}

void qvAnalysis::purgeqvAnalysis() {
  mw::Engine* engine = mw::Engine::currentIfExists();
  qvAnalysis* client = engine ? engine->find<qvAnalysis>() : nullptr;
  if (!client) return;
  engine->disown<qvAnalysis>();
  qvDataVector::forgetCoding(&client->coding_);  // an upload in flight may keep the instance alive
  client->release();
}

// Makes an autoreleased instance apart from the shared one. It has its own fields and its own list
// of uploads in flight, but the event queues and deployment settings are common to all instances.
qvAnalysis* qvAnalysis::create() {
  auto* a = new qvAnalysis();
  if (!a->init()) {
    delete a;
    return nullptr;
  }
  a->autorelease();
  return a;
}

bool qvAnalysis::init() { return true; }

void qvAnalysis::setDeploymentSettings(const std::string& url, const std::string& password,
                                       const std::string& separator) {
  deployment() = DeploymentSettings{url, password, separator};
}

// An instance already configured keeps its copies; the next qvConfig would give it an empty
// address, and uploadRequest would then return early.
void qvAnalysis::clearDeploymentSettings() { deployment() = DeploymentSettings{}; }

// Fills the shared instance only. The log flag is not touched, so it can be set before or after
// this call.
void qvAnalysis::qvConfig() {
  using Host = qvAnalysisForAndroid;
  qvAnalysis* a = sharedqvAnalysis();
  a->setQvSeverURL(deployment().url);
  // Each configuration returns to plain text, so a caller who wants the encoded form must set the
  // flag after qvConfig.
  a->setQvFlag(false);
  a->setQvPassWordMd5(deployment().password);
  a->separator_ = deployment().separator;
  a->setQvDeviceID(Host::getJavaString("getDeviceID"));
  a->setQvOSversion(Host::getJavaString("getAndroidVersion"));
  a->setQvPhoneModel(Host::getJavaString("getPhoneModel"));
  a->setQvOperators(Host::getJavaString("getOperator"));
  a->setQvAccess(Host::getJavaString("getAccess"));
  a->setQvCountry(Host::getJavaString("getCountry"));
  a->setQvTime_zone(Host::getJavaString("getTimeZone"));
  a->setQvLanguage(Host::getJavaString("getLanguage"));
  a->setQvIsdebug("NO");
  // Both this field and the next stay empty here, yet get_post_info still sends their keys.
  a->setQvIdfv("");
  a->setQvIdfa("");
  a->setQvImsi(Host::getJavaString("getIMSI"));
  a->setQvDevice_id_type(Host::getJavaString("getDeviceIDType"));
  a->setQvAppPackageName(Host::getJavaString("getPackageName"));
  a->setQvVersion(Host::getJavaString("getVersion"));
  a->setQvSdk_version("5");
  a->setQvResolution(Host::getJavaString("getScreenResolution"));
  a->setQvChannelID(Host::getJavaString("getChannelID"));
  a->setQvChannelType(Host::getJavaString("getChannelType"));
}

std::string qvAnalysis::getQvSeverURL() const { return qvSeverURL_; }
void qvAnalysis::setQvSeverURL(std::string value) { qvSeverURL_ = std::move(value); }
bool qvAnalysis::getQvFlag() const { return coding_.flag; }
void qvAnalysis::setQvFlag(bool value) { coding_.flag = value; }
bool qvAnalysis::getQvLogFlag() const { return qvLogFlag_; }
void qvAnalysis::setQvLogFlag(bool value) { qvLogFlag_ = value; }
std::string qvAnalysis::getQvAppPackageName() const { return qvAppPackageName_; }
void qvAnalysis::setQvAppPackageName(std::string value) { qvAppPackageName_ = std::move(value); }
std::string qvAnalysis::getQvVersion() const { return qvVersion_; }
void qvAnalysis::setQvVersion(std::string value) { qvVersion_ = std::move(value); }
std::string qvAnalysis::getQvPassWordMd5() const { return qvPassWordMd5_; }
void qvAnalysis::setQvPassWordMd5(std::string value) { qvPassWordMd5_ = std::move(value); }
std::string qvAnalysis::getQvOSversion() const { return qvOSversion_; }
void qvAnalysis::setQvOSversion(std::string value) { qvOSversion_ = std::move(value); }
std::string qvAnalysis::getQvDeviceID() const { return qvDeviceID_; }
void qvAnalysis::setQvDeviceID(std::string value) { qvDeviceID_ = std::move(value); }
std::string qvAnalysis::getQvPhoneModel() const { return qvPhoneModel_; }
void qvAnalysis::setQvPhoneModel(std::string value) { qvPhoneModel_ = std::move(value); }
std::string qvAnalysis::getQvOperators() const { return qvOperators_; }
void qvAnalysis::setQvOperators(std::string value) { qvOperators_ = std::move(value); }
std::string qvAnalysis::getQvChannelType() const { return qvChannelType_; }
void qvAnalysis::setQvChannelType(std::string value) { qvChannelType_ = std::move(value); }
std::string qvAnalysis::getQvChannelID() const { return qvChannelID_; }
void qvAnalysis::setQvChannelID(std::string value) { qvChannelID_ = std::move(value); }
std::string qvAnalysis::getQvSdk_version() const { return qvSdk_version_; }
void qvAnalysis::setQvSdk_version(std::string value) { qvSdk_version_ = std::move(value); }
std::string qvAnalysis::getQvImsi() const { return qvImsi_; }
void qvAnalysis::setQvImsi(std::string value) { qvImsi_ = std::move(value); }
std::string qvAnalysis::getQvDevice_id_type() const { return qvDevice_id_type_; }
void qvAnalysis::setQvDevice_id_type(std::string value) { qvDevice_id_type_ = std::move(value); }
std::string qvAnalysis::getQvAccess() const { return qvAccess_; }
void qvAnalysis::setQvAccess(std::string value) { qvAccess_ = std::move(value); }
std::string qvAnalysis::getQvIdfv() const { return qvIdfv_; }
void qvAnalysis::setQvIdfv(std::string value) { qvIdfv_ = std::move(value); }
std::string qvAnalysis::getQvIdfa() const { return qvIdfa_; }
void qvAnalysis::setQvIdfa(std::string value) { qvIdfa_ = std::move(value); }
std::string qvAnalysis::getQvCountry() const { return qvCountry_; }
void qvAnalysis::setQvCountry(std::string value) { qvCountry_ = std::move(value); }
std::string qvAnalysis::getQvLanguage() const { return qvLanguage_; }
void qvAnalysis::setQvLanguage(std::string value) { qvLanguage_ = std::move(value); }
std::string qvAnalysis::getQvResolution() const { return qvResolution_; }
void qvAnalysis::setQvResolution(std::string value) { qvResolution_ = std::move(value); }
std::string qvAnalysis::getQvIsdebug() const { return qvIsdebug_; }
void qvAnalysis::setQvIsdebug(std::string value) { qvIsdebug_ = std::move(value); }
std::string qvAnalysis::getQvTime_zone() const { return qvTime_zone_; }
void qvAnalysis::setQvTime_zone(std::string value) { qvTime_zone_ = std::move(value); }

std::string qvAnalysis::qvToEncode(const std::string& text) const { return coding_.qvToEncode(text); }

std::string qvAnalysis::qvMD5Encode(const std::string& text) const { return coding_.qvMD5Encode(text); }

// The wire forms of the fields. The flag is read at each call, so it should not change while one
// envelope is being built, or plain and encoded fields would be mixed.
std::string qvAnalysis::get_appname() const { return qvToEncode(getQvAppPackageName()); }
std::string qvAnalysis::get_os_type() const { return qvToEncode("android"); }
std::string qvAnalysis::get_os_version() const { return qvToEncode(getQvOSversion()); }
std::string qvAnalysis::get_device_id() const { return qvToEncode(getQvDeviceID()); }
std::string qvAnalysis::get_phone_model() const { return qvToEncode(getQvPhoneModel()); }
std::string qvAnalysis::get_operators() const { return qvToEncode(getQvOperators()); }
std::string qvAnalysis::get_channel_type() const { return qvToEncode(getQvChannelType()); }
std::string qvAnalysis::get_channel_id() const { return qvToEncode(getQvChannelID()); }
std::string qvAnalysis::get_version() const { return qvToEncode(getQvVersion()); }
std::string qvAnalysis::get_sdk_version() const { return qvToEncode(getQvSdk_version()); }
std::string qvAnalysis::get_imsi() const { return qvToEncode(getQvImsi()); }
std::string qvAnalysis::get_device_id_type() const { return qvToEncode(getQvDevice_id_type()); }
std::string qvAnalysis::get_access() const { return qvToEncode(getQvAccess()); }
std::string qvAnalysis::get_idfv() const { return qvToEncode(getQvIdfv()); }
std::string qvAnalysis::get_idfa() const { return qvToEncode(getQvIdfa()); }
std::string qvAnalysis::get_country() const { return qvToEncode(getQvCountry()); }
std::string qvAnalysis::get_language() const { return qvToEncode(getQvLanguage()); }
std::string qvAnalysis::get_resolution() const { return qvToEncode(getQvResolution()); }
std::string qvAnalysis::get_isdebug() const { return qvToEncode(getQvIsdebug()); }
std::string qvAnalysis::get_time_zone() const { return qvToEncode(getQvTime_zone()); }

// ---- event producers -------------------------------------------------------

void qvAnalysis::game_start_push(unsigned long long start_time) {
  qvDataVector::sharedqvDataVector()->push_vector_game_start(decimal(start_time));
}

// Queued without an upload of its own; the record goes out with the next upload, whatever starts
// it.
void qvAnalysis::levels_info_push(unsigned long start, unsigned long end, int flag, int level,
                                  unsigned long runtime) {
  qvDataVector::sharedqvDataVector()->push_vector_levels_info(decimal(start), decimal(end), decimal(flag),
                                                              decimal(level), decimal(runtime));
}

void qvAnalysis::items_info_push(int id, int num, int usetype, int level, const std::string& scene,
                                 unsigned long time) {
  qvDataVector::sharedqvDataVector()->push_vector_items_info(decimal(id), decimal(num), decimal(usetype),
                                                             decimal(level), scene, decimal(time));
}

void qvAnalysis::iap_info_push(int items, const std::string& order_id, const std::string& trade_id,
                               const std::string& results, const std::string& state, const std::string& rec,
                               int money, const std::string& currency, int level, const std::string& scene,
                               unsigned long time, const std::string& type) {
  // The queue operation takes "rec" second, the producer sixth.
  qvDataVector::sharedqvDataVector()->push_vector_iap_info(decimal(items), rec, order_id, trade_id, results, state,
                                                           decimal(money), currency, decimal(level), scene,
                                                           decimal(time), type);
  // A purchase is reported at once instead of waiting for the next launch. The upload carries the
  // other waiting queues too, not just this record.
  sharedqvAnalysis()->uploadRequest();
}

void qvAnalysis::share_info_push(const std::string& id, int level, const std::string& scene, unsigned long time) {
  qvDataVector::sharedqvDataVector()->push_vector_share_info(id, decimal(level), scene, decimal(time));
  // As with purchases, a share starts an upload immediately.
  sharedqvAnalysis()->uploadRequest();
}

void qvAnalysis::hero_info_push(const std::string& id, int level, const std::string& state, unsigned long time) {
  qvDataVector::sharedqvDataVector()->push_vector_hero_info(id, decimal(level), state, decimal(time));
}

void coins_info_push(int id, int num, float time) {
  // Drops the fraction; negative (and not-a-number) times give 0, times past
  // the 32-bit range the largest value.
  uint32_t seconds = 0;
  // Converting a float beyond the target's range is undefined, so the limit is tested before the
  // cast. As a float the constant rounds up to 4294967296, and the next smaller float, 4294967040,
  // still fits.
  if (time >= 4294967295.0f) {
    seconds = 4294967295u;
  } else if (time > 0.0f) {
    // 12.9 becomes 12. Not-a-number fails both comparisons and never reaches this cast.
    seconds = static_cast<uint32_t>(time);
  }
  qvDataVector::sharedqvDataVector()->push_vector_coins_info(decimal(id), decimal(num), decimal(seconds));
}

// The queue getters return copies, so changing a result does not alter what is waiting to be sent.
Json::Value qvAnalysis::get_game_start() const { return qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kGameStart); }
Json::Value qvAnalysis::get_levels_info() const { return qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kLevelsInfo); }
Json::Value qvAnalysis::get_items_info() const { return qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kItemsInfo); }
Json::Value qvAnalysis::get_coins_info() const { return qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kCoinsInfo); }
Json::Value qvAnalysis::get_iap_info() const { return qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kIapInfo); }
Json::Value qvAnalysis::get_share_info() const { return qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kShareInfo); }
Json::Value qvAnalysis::get_hero_info() const { return qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kHeroInfo); }

// ---- local store -----------------------------------------------------------

void qvAnalysis::savedataToLocal(const std::string& key, const std::string& text) {
  coding_.savedataToLocal(key, text);
}

std::string qvAnalysis::loadDataFromLocal(const std::string& key) { return coding_.loadDataFromLocal(key); }

bool qvAnalysis::isHaveDataSaveFile() { return isHaveSaveFile(); }

// ---- upload ----------------------------------------------------------------

int64_t qvAnalysis::getTime_stamp() {
  if (clockOverride()) return clockOverride()();
  using namespace std::chrono;
  return static_cast<int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

void qvAnalysis::setClockForTesting(std::function<int64_t()> clock) { clockOverride() = std::move(clock); }

std::string qvAnalysis::get_post_id() const { return get_post_id(getTime_stamp()); }
std::string qvAnalysis::get_post_id(int64_t time) const {
  return qvToEncode(getQvDeviceID() + "_" + decimal(time));
}

std::string qvAnalysis::get_post_device_time() const { return get_post_device_time(getTime_stamp()); }
std::string qvAnalysis::get_post_device_time(int64_t time) const { return qvToEncode(decimal(time)); }

std::string qvAnalysis::get_md5() const { return get_md5(getTime_stamp()); }
std::string qvAnalysis::get_md5(int64_t time) const {
  const std::string postId = getQvDeviceID() + "_" + decimal(time);
  return MD5Hex(postId + separator_ + getQvAppPackageName() + separator_ + getQvPassWordMd5());
}

Json::Value qvAnalysis::get_post_info() const { return get_post_info(getTime_stamp()); }

Json::Value qvAnalysis::get_post_info(int64_t time) const {
  Json::Value info(Json::objectValue);
  info[qvMD5Encode("post_id")] = get_post_id(time);
  info[qvMD5Encode("post_device_time")] = get_post_device_time(time);
  info[qvMD5Encode("appname")] = get_appname();
  info[qvMD5Encode("MD5")] = get_md5(time);
  info[qvMD5Encode("os_type")] = get_os_type();
  info[qvMD5Encode("os_version")] = get_os_version();
  info[qvMD5Encode("device_id")] = get_device_id();
  info[qvMD5Encode("phone_model")] = get_phone_model();
  info[qvMD5Encode("operators")] = get_operators();
  info[qvMD5Encode("channel_type")] = get_channel_type();
  info[qvMD5Encode("channel_id")] = get_channel_id();
  info[qvMD5Encode("version")] = get_version();
  info[qvMD5Encode("sdk_version")] = get_sdk_version();
  info[qvMD5Encode("imsi")] = get_imsi();
  info[qvMD5Encode("device_id_type")] = get_device_id_type();
  info[qvMD5Encode("access")] = get_access();
  info[qvMD5Encode("idfv")] = get_idfv();
  info[qvMD5Encode("idfa")] = get_idfa();
  info[qvMD5Encode("country")] = get_country();
  info[qvMD5Encode("language")] = get_language();
  info[qvMD5Encode("resolution")] = get_resolution();
  info[qvMD5Encode("isdebug")] = get_isdebug();
  info[qvMD5Encode("time_zone")] = get_time_zone();
  return info;
}

Json::Value qvAnalysis::get_post_data() const {
  static const int kPostOrder[] = {qvDataVector::kGameStart, qvDataVector::kLevelsInfo, qvDataVector::kItemsInfo,
                                   qvDataVector::kIapInfo,   qvDataVector::kShareInfo,  qvDataVector::kCoinsInfo,
                                   qvDataVector::kHeroInfo};
  qvDataVector* queues = qvDataVector::sharedqvDataVector();
  Json::Value data;  // stays null when every queue is null
  for (int q : kPostOrder) {
    const Json::Value& queue = queues->getQueue(q);
    if (queue.isNull()) continue;
    data[qvMD5Encode(qvDataVector::queueName(q))] = queue;
  }
  return data;
}

// Uses the same writer as the stored queues, so both texts follow one set of formatting rules.
std::string qvAnalysis::writeBody(const Json::Value& envelope) { return qvDataVector::writeStoredText(envelope); }

std::string qvAnalysis::get_post_body(int64_t time) const { return buildBody(time, nullptr); }

std::string qvAnalysis::buildBody(int64_t time, Carried* carried) const {
  // The body is the writer's text of the envelope, made from the queues'
  // texts as they are: {"POST_DATA":{<name>:<queue>,...},"POST_INFO":{...}},
  // members in byte order of their names, and a line feed.
  static const int kPostOrder[] = {qvDataVector::kGameStart, qvDataVector::kLevelsInfo, qvDataVector::kItemsInfo,
                                   qvDataVector::kIapInfo,   qvDataVector::kShareInfo,  qvDataVector::kCoinsInfo,
                                   qvDataVector::kHeroInfo};
  std::string info = writeBody(get_post_info(time));
  info.pop_back();  // its line feed
  qvDataVector* queues = qvDataVector::sharedqvDataVector();
  // Each queue is brought up to date first (a text another writer changed is
  // read again), so that no store write comes between the texts taken below.
  for (int q : kPostOrder) queues->queueText(q);
  struct Member {
    std::string name;       // as sorted
    std::string quoted;     // as written
    std::string_view text;  // without its line feed
  };
  std::vector<Member> data;
  size_t size = 0;
  for (int q : kPostOrder) {
    const std::string_view text = queues->queueText(q);
    if (text.empty()) continue;
    Member member;
    member.name = qvMD5Encode(qvDataVector::queueName(q));
    qvJsonText::appendQuoted(member.quoted, member.name);
    member.text = text.substr(0, text.size() - 1);
    size += member.quoted.size() + 2 + member.text.size();
    data.push_back(std::move(member));
    if (carried) (*carried)[q] = queues->getRecordIds(q);
  }
  std::sort(data.begin(), data.end(), [](const Member& a, const Member& b) { return a.name < b.name; });
  const std::string infoName = qvMD5Encode("POST_INFO"), dataName = qvMD5Encode("POST_DATA");
  std::string infoQuoted, dataQuoted;
  qvJsonText::appendQuoted(infoQuoted, infoName);
  qvJsonText::appendQuoted(dataQuoted, dataName);

  std::string body;
  body.reserve(size + info.size() + infoQuoted.size() + dataQuoted.size() + 16);
  body += '{';
  const auto appendData = [&] {
    body += dataQuoted;
    body += ':';
    if (data.empty()) {
      body += "null";  // no queue at all
      return;
    }
    body += '{';
    for (size_t i = 0; i < data.size(); ++i) {
      if (i) body += ',';
      body += data[i].quoted;
      body += ':';
      body += data[i].text;
    }
    body += '}';
  };
  const auto appendInfo = [&] {
    body += infoQuoted;
    body += ':';
    body += info;
  };
  if (dataName < infoName) {
    appendData();
    body += ',';
    appendInfo();
  } else {
    appendInfo();
    body += ',';
    appendData();
  }
  body += "}\n";
  return body;
}

void qvAnalysis::gameLanched() {
  coding_.launchTime = getTime_stamp();
  // A clock set before 1970 starts the game at 0 rather than at a huge unsigned time.
  game_start_push(static_cast<unsigned long long>(coding_.launchTime > 0 ? coding_.launchTime : 0));
  uploadRequest();
}

void qvAnalysis::uploadRequest() {
  if (getQvSeverURL().empty()) {
    if (getQvLogFlag()) mw::log("analytics: no collection endpoint is configured; nothing is sent");
    return;
  }
  // One clock reading serves the post id, the post device time and the signature.
  const int64_t time = getTime_stamp();
  Carried carried;
  std::string body = buildBody(time, &carried);
  if (getQvLogFlag()) mw::log("jsonData:%s", body.c_str());

  mw::HttpRequest* request = mw::HttpRequest::create();
  request->setUrl(getQvSeverURL());
  request->setRequestType(mw::HttpRequest::Type::POST);
  request->setHeaders({kUploadHeader});
  request->setRequestData(std::move(body));
  request->setTag(kUploadTag);
  request->setResponseCallback(this, [this](mw::HttpClient* sender, mw::HttpResponse* response) {
    uploadRequest_Finished(sender, response);
  });
  // Keyed by the request, which stays alive until its answer is handled; a
  // stale entry of a request never answered is replaced here.
  uploadsInFlight_[request] = std::move(carried);
  mw::HttpClient::getInstance()->send(request);
}

// Takes the upload's entry out of the list first, whatever the outcome, and then decides whether
// its records may be removed.
void qvAnalysis::uploadRequest_Finished(mw::HttpClient* /*sender*/, mw::HttpResponse* response) {
  if (!response) return;
  mw::HttpRequest* request = response->getHttpRequest();
  Carried carried;
  bool known = false;
  if (request) {
    auto it = uploadsInFlight_.find(request);
    if (it != uploadsInFlight_.end()) {
      carried = std::move(it->second);
      // Erased for failed uploads too. Their records are still in the queues, so a later upload
      // notes the ids afresh.
      uploadsInFlight_.erase(it);
      known = true;
    }
  }
  const bool log = getQvLogFlag();
  if (log && request) mw::log("request type %d", static_cast<int>(request->getRequestType()));
  if (log && request && !request->getTag().empty()) mw::log("%s ------>oked", request->getTag().c_str());
  if (log) mw::log("response code: %d", static_cast<int>(response->getResponseCode()));
  // A successful transfer is not enough: any answer other than "0" leaves the records queued.
  if (response->isSucceed()) {
    const std::string& answer = response->getResponseData();
    if (log) mw::log("the str is %s", answer.c_str());
    // Only the records this upload carried are confirmed; an answer to a
    // request this instance did not build confirms nothing.
    if (answer == "0" && known) confirmUpload(carried);
  } else if (log) {
    mw::log("error");
  }
}

// Removes by id instead of emptying the queues, because events may have been added while the
// request was on its way. If records 1 and 2 were sent and 3 was queued meanwhile, 3 stays.
void qvAnalysis::confirmUpload(const Carried& carried) {
  qvDataVector* queues = qvDataVector::sharedqvDataVector();
  for (const auto& [queue, ids] : carried) queues->removeRecords(queue, ids);
}

// Empties every queue, including records that were never sent. The answer handler does not use
// this; it goes through confirmUpload.
void qvAnalysis::uploadSucc() {
  qvDataVector* queues = qvDataVector::sharedqvDataVector();
  for (int q = 0; q < qvDataVector::kQueueCount; ++q) queues->clearQueue(q);
}
