// Configuration: the profile from a real Java host, the transforms, and the
// desktop settings file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnalyticsConfig.h"
#include "analytics/AnalyticsTestSupport.h"
#include "net/HttpClient.h"
#include "platform/FileUtils.h"
#include "platform/JniHelper.h"
#include "platform/TestJvm.h"
#include "qvAnalysis.h"
#include "qvAnalysisForAndroid.h"
#include "qvDataVector.h"
#include "store/KeyValueStore.h"

namespace antest {
namespace {

// One row per getter: expectConfigured() calls `get` through the pointer and puts `name` in the
// failure message. `name` also picks out the rows whose value does not depend on a host, so
// renaming one of those here means renaming it there.
struct Property {
  const char* name;
  std::string (qvAnalysis::*get)() const;
  const char* withHost;  // what the analytics test host gives it
};

// Every text property that qvConfig sets, with what it holds after qvConfig
// over the test host (getAccess throws, getIMSI answers null, getChannelType
// has another signature).
const Property kProperties[] = {
    {"AppPackageName", &qvAnalysis::getQvAppPackageName, "getPackageName"},
    {"Version", &qvAnalysis::getQvVersion, "getVersion"},
    {"PassWordMd5", &qvAnalysis::getQvPassWordMd5, kPassword},
    {"OSversion", &qvAnalysis::getQvOSversion, "getAndroidVersion"},
    {"DeviceID", &qvAnalysis::getQvDeviceID, "dev-getDeviceID"},
    {"PhoneModel", &qvAnalysis::getQvPhoneModel, "Pixel \xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
    {"Operators", &qvAnalysis::getQvOperators, "getOperator"},
    {"ChannelType", &qvAnalysis::getQvChannelType, ""},
    {"ChannelID", &qvAnalysis::getQvChannelID, "getChannelID"},
    {"Sdk_version", &qvAnalysis::getQvSdk_version, "5"},
    {"Imsi", &qvAnalysis::getQvImsi, ""},
    {"Device_id_type", &qvAnalysis::getQvDevice_id_type, "getDeviceIDType"},
    {"Access", &qvAnalysis::getQvAccess, ""},
    {"Idfv", &qvAnalysis::getQvIdfv, ""},
    {"Idfa", &qvAnalysis::getQvIdfa, ""},
    {"Country", &qvAnalysis::getQvCountry, "getCountry"},
    {"Language", &qvAnalysis::getQvLanguage, "getLanguage"},
    {"Resolution", &qvAnalysis::getQvResolution, "getScreenResolution"},
    {"Isdebug", &qvAnalysis::getQvIsdebug, "NO"},
    {"Time_zone", &qvAnalysis::getQvTime_zone, "getTimeZone"},
};

// Settings given, no qvConfig yet; no store is touched by configuration.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::FileUtils::shared().setWritablePath(dir_.path());
    mw::KeyValueStore::purgeShared();
    // The .invalid top-level domain is reserved and never resolves, so no host can be reached by
    // this address.
    qvAnalysis::setDeploymentSettings("https://collect.invalid/endpoint/", kPassword, kSeparator);
  }
  // These singletons outlive the fixture object, so the settings, flag and queues of one test
  // would otherwise reach the next. The HTTP client goes first and the store last.
  void TearDown() override {
    mw::HttpClient::destroyInstance();
    qvAnalysis::purgeqvAnalysis();
    qvDataVector::purgeqvDataVector();
    qvAnalysis::clearDeploymentSettings();
    mw::KeyValueStore::purgeShared();
  }
  // With a host, each row must hold its table value; without one, the three fixed rows keep theirs
  // and the others must be empty. "Version" is "getVersion" with a host and "" without, while
  // "Sdk_version" is "5" both ways.
  void expectConfigured(bool withHost) {
    qvAnalysis* a = qvAnalysis::sharedqvAnalysis();
    EXPECT_EQ(a->getQvSeverURL(), "https://collect.invalid/endpoint/");
    // qvConfig itself must switch the flag off: the test with the full host turns it on beforehand
    // and still expects false.
    EXPECT_FALSE(a->getQvFlag());
    for (const auto& p : kProperties) {
      const bool fixed = std::string(p.name) == "PassWordMd5" || std::string(p.name) == "Sdk_version" ||
                         std::string(p.name) == "Isdebug";
      EXPECT_EQ((a->*p.get)(), withHost || fixed ? p.withHost : "") << p.name;
    }
  }
  storetest::TempDir dir_;
};

// The flag and the device id are given wrong values first, so the test also fails if qvConfig
// merely fills in blanks: "stale" has to become "dev-getDeviceID".
TEST_F(ConfigTest, QvConfigFillsTheProfileFromTheHostGetters) {
  MW_USE_TEST_HOST("analytics");
  qvAnalysis::sharedqvAnalysis()->setQvFlag(true);
  qvAnalysis::sharedqvAnalysis()->setQvDeviceID("stale");
  qvAnalysis::qvConfig();
  expectConfigured(true);
  EXPECT_EQ(qvAnalysisForAndroid::getJavaString("noSuchGetter"), "");
}

TEST_F(ConfigTest, QvConfigCompletesWithoutTheHostClass) {
  MW_USE_TEST_HOST("no-analytics-host");  // a class path without the analytics class
  qvAnalysis::qvConfig();
  expectConfigured(false);
}

// Having no VM must end the same way as having a VM without the class, hence the same
// expectations.
TEST_F(ConfigTest, QvConfigCompletesWithoutAJavaVm) {
  mwtest::useJniHost(nullptr);
  qvAnalysis::qvConfig();
  expectConfigured(false);
}

// qvConfig leaves the flag off, so nothing more is set up here. Both classes have a qvMD5Encode,
// and both have to honour the flag.
TEST_F(ConfigTest, TheTransformsAreTheIdentityWhileTheEncodingFlagIsOff) {
  qvAnalysis::qvConfig();
  qvAnalysis* a = qvAnalysis::sharedqvAnalysis();
  EXPECT_EQ(a->get_os_type(), "android");
  EXPECT_EQ(a->qvMD5Encode("appname"), "appname");
  EXPECT_EQ(a->qvToEncode("value"), "value");
  EXPECT_EQ(qvDataVector::sharedqvDataVector()->qvMD5Encode("appname"), "appname");
}

TEST_F(ConfigTest, TheEncodedTransformsDisguiseNamesAndValues) {
  qvAnalysis::qvConfig();
  qvAnalysis* a = qvAnalysis::sharedqvAnalysis();
  a->setQvFlag(true);
  // An empty value stays empty even when encoding, but an empty name does not: the loop below
  // expects 44 characters for it as well.
  EXPECT_EQ(a->qvToEncode(""), "");
  EXPECT_EQ(a->get_os_type(), disguisedValue("android"));
  // Byte lengths 0, 7, 1, 6 and 1000, with two Chinese characters in UTF-8 among them: the
  // disguised name must keep one length whatever goes in.
  const std::string inputs[] = {"", "appname", "a", "\xE4\xB8\xAD\xE6\x96\x87", std::string(1000, 'Z')};
  std::vector<std::string> seen;
  for (const auto& in : inputs) {
    const std::string name = a->qvMD5Encode(in);
    // 44 characters with the first '=' at index 43 is the shape of Base64 over 32 bytes: ten
    // groups of three give 40 characters, the last two bytes give three and one pad. 32 is also
    // the length of an MD5 digest in hex.
    EXPECT_EQ(name.size(), 44u) << in;
    EXPECT_EQ(name.find('='), 43u) << name;
    EXPECT_EQ(a->qvMD5Encode(in), name) << "stable";
    EXPECT_EQ(qvDataVector::sharedqvDataVector()->qvMD5Encode(in), name);
    for (const auto& other : seen) EXPECT_NE(name, other);
    seen.push_back(name);
    // Values, unlike names, have to be recoverable, so this goes there and back.
    EXPECT_EQ(revealValue(a->qvToEncode(in)), in);
  }
}

// The desktop settings file.
class SettingsFileTest : public AnalyticsTest {
 protected:
  // Does not call AnalyticsTest::SetUp() and clears the deployment settings, so the client's
  // settings have to come from the file under test.
  void SetUp() override {
    mw::FileUtils::shared().setWritablePath(dir_.path());
    mw::KeyValueStore::purgeShared();
    qvAnalysis::clearDeploymentSettings();
  }
  std::string writeSettings(const std::string& text) {
    const std::string path = settingsDir_.file("analytics.json");
    storetest::writeAll(path, text);
    return path;
  }
  storetest::TempDir settingsDir_;  // outside the data folder
};

// configureAnalyticsFromFile() alone has to start the upload; the test pushes no record itself.
TEST_F(SettingsFileTest, AGoodFileConfiguresTheClientAndReportsTheLaunch) {
  const std::string path = writeSettings("{\"url\":\"" + server_.url("/in/") + "\",\"password\":\"" + kPassword +
                                         "\",\"separator\":\"" + kSeparator + "\"}");
  ASSERT_TRUE(configureAnalyticsFromFile(path));
  qvAnalysis* a = qvAnalysis::sharedqvAnalysis();
  EXPECT_EQ(a->getQvSeverURL(), server_.url("/in/"));
  ASSERT_TRUE(waitForUploads());
  auto received = server_.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].path, "/in/");
  Upload u = decodeUpload(received[0].body, false);
  EXPECT_TRUE(u.signatureOk);
  ASSERT_EQ(u.queue("game_start").size(), 1u);
  EXPECT_EQ(u.queue("game_start")[0]["start_time"].asString(), std::to_string(a->getLaunchTime()));
  EXPECT_TRUE(a->get_game_start().isNull()) << "confirmed by the server's 0";
}

TEST_F(SettingsFileTest, ABadFileLeavesTheClientUnconfiguredWithOneLogLine) {
  const std::string url = server_.url("/in/");
  const std::string good = std::string("\"password\":\"") + kPassword + "\",\"separator\":\"" + kSeparator + "\"";
  // 1001 brackets are one past JsonCpp's default nesting limit of 1000, where the reader throws
  // instead of returning an error. The last row is a good file followed by spaces, which JSON
  // allows, so only its size can get it refused.
  const struct {
    const char* name;
    std::string text;  // "" : no file at all
  } cases[] = {
      {"missing file", ""},
      {"not JSON", "url=" + url},
      {"an array", "[\"" + url + "\"]"},
      {"nested past the reader's depth", std::string(1001, '[') + std::string(1001, ']')},
      {"an object nested past the reader's depth", "{\"url\":" + std::string(1001, '[') + std::string(1001, ']') + "}"},
      {"no url", "{" + good + "}"},
      {"url not a text", "{\"url\":5," + good + "}"},
      {"empty password", "{\"url\":\"" + url + "\",\"password\":\"\",\"separator\":\"" + kSeparator + "\"}"},
      {"no separator", "{\"url\":\"" + url + "\",\"password\":\"" + kPassword + "\"}"},
      {"not http", "{\"url\":\"file:///etc/passwd\"," + good + "}"},
      // Near misses of the two schemes taken.
      {"one slash", "{\"url\":\"http:/127.0.0.1/in/\"," + good + "}"},
      {"no slashes", "{\"url\":\"https:127.0.0.1/in/\"," + good + "}"},
      {"no colon", "{\"url\":\"http//127.0.0.1/in/\"," + good + "}"},
      {"a longer scheme", "{\"url\":\"httpx://127.0.0.1/in/\"," + good + "}"},
      {"a shorter scheme", "{\"url\":\"ttp://127.0.0.1/in/\"," + good + "}"},
      {"a space before it", "{\"url\":\" http://127.0.0.1/in/\"," + good + "}"},
      {"a scheme inside", "{\"url\":\"ftp://http://127.0.0.1/in/\"," + good + "}"},
      {"past the size limit", "{\"url\":\"" + url + "\"," + good + "}" + std::string(kMaxAnalyticsSettingsBytes, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.text.empty() ? settingsDir_.file("absent.json") : writeSettings(c.text);
    storetest::LogCapture logs;
    EXPECT_FALSE(configureAnalyticsFromFile(path));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("analytics"), std::string::npos) << logs.lines()[0];
    // Many rows carry the password, so a log line that quoted the file would be caught here.
    EXPECT_EQ(logs.lines()[0].find(kPassword), std::string::npos);
    EXPECT_EQ(qvAnalysis::sharedqvAnalysis()->getQvSeverURL(), "");
    EXPECT_EQ(mw::HttpClient::getInstance()->pendingCount(), 0u);
  }
  // Several rows carry this server's real address, so an upload sent in spite of the refusal could
  // arrive here.
  EXPECT_EQ(server_.receivedCount(), 0u);
}

}  // namespace
}  // namespace antest
