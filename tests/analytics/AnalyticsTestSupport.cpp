/*
 * Lets the analytics tests read back what the client sent and stored. decodeUpload parses one
 * body, turns disguised names and values into plain ones through reveal, and recomputes the
 * signature from the decoded fields. The fixture points the store and the client at a private
 * folder and a loopback server, and configure, restart and TearDown rebuild or drop the shared
 * singletons between launches and tests.
 */
#include "analytics/AnalyticsTestSupport.h"

#include <json/reader.h>

#include <filesystem>
#include <map>
#include <memory>

#include "Base64.h"
#include "MD5.h"
#include "core/Trace.h"
#include "net/HttpClient.h"
#include "net/HttpTestSupport.h"
#include "platform/FileUtils.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "simpleEncode.h"
#include "store/KeyValueStore.h"

namespace antest {

namespace {

// Names are disguised through an MD5 digest, which cannot be reversed, so decodeUpload disguises
// each of these and looks the received name up. A field that is missing here shows up with a
// leading question mark.
const char* const kKnownNames[] = {
    "POST_INFO", "POST_DATA", "post_id", "post_device_time", "appname", "MD5", "os_type", "os_version",
    "device_id", "phone_model", "operators", "channel_type", "channel_id", "version", "sdk_version", "imsi",
    "device_id_type", "access", "idfv", "idfa", "country", "language", "resolution", "isdebug", "time_zone",
    "game_start", "levels_info", "items_info", "iap_info", "share_info", "coins_info", "hero_info",
    "start_time", "level", "start", "end", "flag", "runtime", "stp", "id", "num", "usetype", "scene", "time",
    "items", "rec", "order_id", "trade_id", "results", "state", "money", "currency", "type"};

Json::Value reveal(const Json::Value& v, const std::map<std::string, std::string>& names, bool isSignature) {
  if (v.isObject()) {
    Json::Value out(Json::objectValue);
    for (const auto& key : v.getMemberNames()) {
      auto it = names.find(key);
      const std::string plain = it == names.end() ? "?" + key : it->second;
      // Only a text directly under MD5 stays as it came: the signature travels unencoded, and
      // decoding it would spoil the comparison in decodeUpload.
      out[plain] = reveal(v[key], names, plain == "MD5");
    }
    return out;
  }
  if (v.isArray()) {
    Json::Value out(Json::arrayValue);
    for (const auto& e : v) out.append(reveal(e, names, false));
    return out;
  }
  if (v.isString() && !isSignature) return revealValue(v.asString());
  return v;
}

}  // namespace

std::string disguisedName(const std::string& name) { return Base64Encode(MD5Hex(simple_encode(name))); }
std::string disguisedValue(const std::string& value) { return Base64Encode(simple_encode(value)); }
std::string revealValue(const std::string& value) { return simple_decode(Base64Decode(value)); }

Upload decodeUpload(const std::string& body, bool encoded) {
  Upload u;
  u.body = body;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  u.parsed = reader->parse(body.data(), body.data() + body.size(), &root, &errors) && root.isObject();
  if (!u.parsed) return u;
  if (encoded) {
    std::map<std::string, std::string> names;
    for (const char* n : kKnownNames) names[disguisedName(n)] = n;
    u.envelope = reveal(root, names, false);
  } else {
    u.envelope = root;
  }
  const Json::Value& info = u.envelope["POST_INFO"];
  const std::string postId = info["post_id"].asString();
  // The signature covers the plain values, so reveal has to run first. Without a POST_INFO these
  // read as empty texts, and the isString test makes signatureOk false.
  const std::string signedText =
      postId + kSeparator + info["appname"].asString() + kSeparator + kPassword;
  u.signatureOk = info["MD5"].isString() && info["MD5"].asString() == MD5Hex(signedText);
  return u;
}

// JsonCpp lists an object's members sorted by name, so their order has to come from the raw text.
// For {"b":[{"x":1}],"a":"c"} the result is b, a: x sits at depth 3, and c arrives when expectName
// is already false.
std::vector<std::string> memberOrder(const std::string& objectText) {
  // Walks the text: member names of the outermost object, in text order.
  std::vector<std::string> names;
  int depth = 0;
  bool inString = false;
  std::string current;
  bool expectName = false;
  for (size_t i = 0; i < objectText.size(); ++i) {
    char c = objectText[i];
    if (inString) {
      if (c == '\\') {
        current += c;
        current += objectText[++i];
      } else if (c == '"') {
        inString = false;
        if (depth == 1 && expectName) names.push_back(current);
        expectName = false;
      } else {
        current += c;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      current.clear();
    } else if (c == '{' || c == '[') {
      ++depth;
      if (depth == 1) expectName = true;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) break;
    } else if (c == ',' && depth == 1) {
      expectName = true;
    }
  }
  return names;
}

void AnalyticsTest::SetUp() {
  mw::FileUtils::shared().setWritablePath(dir_.path());
  mw::KeyValueStore::purgeShared();
  qvAnalysis::setDeploymentSettings(server_.url("/collect/"), kPassword, kSeparator);
  configure();
}

void AnalyticsTest::TearDown() {
  mw::HttpClient::destroyInstance();
  mw::AutoreleasePool::shared().drain();
  qvAnalysis::purgeqvAnalysis();
  qvDataVector::purgeqvDataVector();
  qvAnalysis::clearDeploymentSettings();
  qvAnalysis::setClockForTesting(nullptr);
  mw::KeyValueStore::purgeShared();
  mw::Trace::setListener(nullptr);
}

void AnalyticsTest::configure() {
  // qvConfig resets the device id and the encoding flag, so the test's own values must be set
  // after it.
  qvAnalysis::qvConfig();
  qvAnalysis* a = qvAnalysis::sharedqvAnalysis();
  a->setQvDeviceID(kDeviceId);
  a->setQvAppPackageName(kPackage);
  a->setQvFlag(encoding_);
}

// Unlike TearDown, this keeps the folder, the deployment settings, the test clock and the trace
// listener, so the new singletons start over the same stored data.
void AnalyticsTest::restart() {
  mw::HttpClient::destroyInstance();
  mw::AutoreleasePool::shared().drain();
  qvAnalysis::purgeqvAnalysis();
  qvDataVector::purgeqvDataVector();
  mw::KeyValueStore::purgeShared();
  configure();
}

bool AnalyticsTest::waitForUploads() {
  bool idle = nettest::dispatchUntilIdle(15000);
  mw::AutoreleasePool::shared().drain();
  return idle;
}

std::vector<Upload> AnalyticsTest::uploads() const {
  std::vector<Upload> out;
  // Bodies are read with the current encoding_, so a test that changes it midway misreads the
  // earlier uploads.
  for (const auto& r : server_.received()) out.push_back(decodeUpload(r.body, encoding_));
  return out;
}

std::string AnalyticsTest::storedQueue(const char* name) const {
  return qvAnalysis::sharedqvAnalysis()->loadDataFromLocal(name);
}

std::string AnalyticsTest::rawStored(const std::string& key) const {
  // The marker tells a key that was never stored from one that holds an empty text.
  return mw::KeyValueStore::shared()->getStringForKey(key.c_str(), "<absent>");
}

std::string AnalyticsTest::allFiles() const {
  std::string all;
  // The directory order is unspecified and the contents are joined without a break, so search the
  // result for a text rather than compare it whole.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
    if (entry.is_regular_file()) all += storetest::readAll(entry.path().string());
  }
  return all;
}

}  // namespace antest
