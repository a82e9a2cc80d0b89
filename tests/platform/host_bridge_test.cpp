// The host bridge against a real JVM: every host method reached by its exact
// name and signature, texts and the store page passed both ways, and a host
// that lacks methods (or the whole class, or a VM) skipped without harm.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "PlatformInfo.h"
#include "TestJvm.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "platform/Device.h"

namespace {

const char* const kHostClass = "com/quorvane/mirthwick/MyVellumorOL";

struct Lookup {
  std::string cls, method, signature, found;
  bool operator==(const Lookup& o) const {
    return cls == o.cls && method == o.method && signature == o.signature && found == o.found;
  }
};
std::ostream& operator<<(std::ostream& os, const Lookup& l) {
  return os << l.cls << "." << l.method << " " << l.signature << " found=" << l.found;
}

// Collects host lookups from the trace and log lines from the log.
class HostBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::Trace::setListener([this](const mw::TraceEvent& e) {
      if (e.kind == "host")
        lookups.push_back({e.text("class"), e.text("method"), e.text("signature"), e.text("found")});
    });
    mw::setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    mw::Trace::setListener(nullptr);
    mw::setLogSink(nullptr);
  }
  bool logged(const std::string& line) const {
    for (const auto& l : logLines)
      if (l == line) return true;
    return false;
  }
  std::vector<Lookup> lookups;
  std::vector<std::string> logLines;
};

// Every table function once, in a fixed order.
void callEveryHostFunction() {
  PlatformInfo::showBannerAd();
  PlatformInfo::hideBannerAd();
  PlatformInfo::showAd();
  PlatformInfo::showAwardAd();
  PlatformInfo::askAd();
  PlatformInfo::jump2Url("https://example.org/page");
  PlatformInfo::getDeviceID();
  PlatformInfo::getChannel();
  PlatformInfo::getVersion();
  PlatformInfo::mobileexitgame();
  PlatformInfo::getJavaString("getGreeting");
  PlatformInfo::getNetworkState();
}

const std::vector<std::pair<std::string, std::string>> kTableMethods = {
    {"showBannerAd", "()V"},
    {"hideBannerAd", "()V"},
    {"showAd", "()V"},
    {"showAwardAd", "()V"},
    {"askAd", "()V"},
    {"openUrl", "(Ljava/lang/String;)V"},
    {"getDeviceID", "()Ljava/lang/String;"},
    {"getChannel", "()Ljava/lang/String;"},
    {"getVersion", "()Ljava/lang/String;"},
    {"mobileexitgame", "()Ljava/lang/String;"},
    {"getGreeting", "()Ljava/lang/String;"},
    {"getNetworkState", "()I"},
};

TEST_F(HostBridgeTest, FullHostReceivesEveryMethodWithItsExactSignature) {
  MW_USE_TEST_HOST("full");
  callEveryHostFunction();

  EXPECT_EQ(mwtest::takeHostCalls(),
            "showBannerAd ()V\n"
            "hideBannerAd ()V\n"
            "showAd ()V\n"
            "showAwardAd ()V\n"
            "askAd ()V\n"
            "openUrl (Ljava/lang/String;)V https://example.org/page\n"
            "getDeviceID ()Ljava/lang/String;\n"
            "getChannel ()Ljava/lang/String;\n"
            "getVersion ()Ljava/lang/String;\n"
            "mobileexitgame ()Ljava/lang/String;\n"
            "getGreeting ()Ljava/lang/String;\n"
            "getNetworkState ()I\n");
  std::vector<Lookup> expected;
  for (const auto& [method, signature] : kTableMethods) expected.push_back({kHostClass, method, signature, "true"});
  EXPECT_EQ(lookups, expected);
}

TEST_F(HostBridgeTest, TextResultsComeBackAsUtf8AndAreLogged) {
  MW_USE_TEST_HOST("full");
  EXPECT_EQ(PlatformInfo::getDeviceID(), "dev-\xC3\xA4\xE8\xAE\xBE\xE5\xA4\x87-\xF0\x9F\x98\x80");
  EXPECT_EQ(PlatformInfo::getChannel(), "test-channel");
  EXPECT_EQ(PlatformInfo::getVersion(), "9.8.7");
  EXPECT_EQ(PlatformInfo::mobileexitgame(), "bye");
  EXPECT_EQ(PlatformInfo::getNetworkState(), 3);
  EXPECT_EQ(PlatformInfo::getJavaString("getGreeting"), "hello");
  EXPECT_TRUE(logged("DeviceID:dev-\xC3\xA4\xE8\xAE\xBE\xE5\xA4\x87-\xF0\x9F\x98\x80"));
  EXPECT_TRUE(logged("Channel:test-channel"));
  EXPECT_TRUE(logged("Version:9.8.7"));
}

TEST_F(HostBridgeTest, NullTextsThrowingHostsAndUnknownNamesGiveEmptyText) {
  MW_USE_TEST_HOST("full");
  EXPECT_EQ(PlatformInfo::getJavaString("getNothing"), "");  // host answers null
  EXPECT_EQ(PlatformInfo::getJavaString("getBroken"), "");   // host throws
  EXPECT_EQ(PlatformInfo::getJavaString("noSuchMethod"), "");
  EXPECT_EQ(PlatformInfo::getJavaString(nullptr), "");
  // The thrown exception was cleared: the next call works normally.
  EXPECT_EQ(PlatformInfo::getJavaString("getGreeting"), "hello");
  EXPECT_EQ(mwtest::takeHostCalls(),
            "getNothing ()Ljava/lang/String;\n"
            "getBroken ()Ljava/lang/String;\n"
            "getGreeting ()Ljava/lang/String;\n");
  bool exceptionLogged = false;
  for (const auto& l : logLines)
    if (l.find("host failure") != std::string::npos) exceptionLogged = true;
  EXPECT_TRUE(exceptionLogged);
}

TEST_F(HostBridgeTest, Jump2UrlPassesTheAddressOrTheDefaultStorePage) {
  MW_USE_TEST_HOST("full");
  PlatformInfo::jump2Url(nullptr);
  std::string calls = mwtest::takeHostCalls();
  const std::string prefix = "openUrl (Ljava/lang/String;)V ";
  ASSERT_EQ(calls.rfind(prefix, 0), 0u) << calls;
  std::string url = calls.substr(prefix.size(), calls.size() - prefix.size() - 1);
  EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_NE(url.find("/store/apps/details?"), std::string::npos) << url;
  EXPECT_NE(url.find("id=com.quorvane.mirthwick"), std::string::npos) << url;

  // Non-ASCII addresses arrive unchanged (also outside the Basic Multilingual Plane).
  PlatformInfo::jump2Url("https://example.org/\xC3\xA4?q=\xF0\x9F\x98\x80");
  EXPECT_EQ(mwtest::takeHostCalls(), prefix + "https://example.org/\xC3\xA4?q=\xF0\x9F\x98\x80\n");
}

TEST_F(HostBridgeTest, HostLackingMethodsIsSkippedAndTheGameGoesOn) {
  MW_USE_TEST_HOST("partial");
  PlatformInfo::showBannerAd();  // missing
  PlatformInfo::jump2Url(nullptr);  // missing
  PlatformInfo::showAd();  // throws
  PlatformInfo::hideBannerAd();  // present: still reached after the throw
  EXPECT_EQ(PlatformInfo::getNetworkState(), -1);
  EXPECT_EQ(PlatformInfo::getDeviceID(), "");
  EXPECT_EQ(PlatformInfo::getVersion(), "");  // present with another signature
  EXPECT_EQ(PlatformInfo::getChannel(), "partial-channel");
  // A skipped call ends at the lookup: no result, so no result line.
  EXPECT_FALSE(logged("DeviceID:"));
  EXPECT_FALSE(logged("Version:"));
  EXPECT_TRUE(logged("Channel:partial-channel"));

  EXPECT_EQ(mwtest::takeHostCalls(),
            "showAd ()V\n"
            "hideBannerAd ()V\n"
            "getChannel ()Ljava/lang/String;\n");
  std::vector<Lookup> expected = {
      {kHostClass, "showBannerAd", "()V", "false"},
      {kHostClass, "openUrl", "(Ljava/lang/String;)V", "false"},
      {kHostClass, "showAd", "()V", "true"},
      {kHostClass, "hideBannerAd", "()V", "true"},
      {kHostClass, "getNetworkState", "()I", "false"},
      {kHostClass, "getDeviceID", "()Ljava/lang/String;", "false"},
      {kHostClass, "getVersion", "()Ljava/lang/String;", "false"},
      {kHostClass, "getChannel", "()Ljava/lang/String;", "true"},
  };
  EXPECT_EQ(lookups, expected);
}

TEST_F(HostBridgeTest, EachMissingHostMethodIsLoggedOnceAndLookedUpEveryTime) {
  MW_USE_TEST_HOST("partial");
  for (int i = 0; i < 3; ++i) {
    PlatformInfo::showBannerAd();
    PlatformInfo::jump2Url(nullptr);
    PlatformInfo::getVersion();  // present, but with another signature
    PlatformInfo::getChannel();  // present
  }
  std::vector<std::string> faults;
  for (const auto& l : logLines)
    if (l.find("not found") != std::string::npos) faults.push_back(l);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_NE(faults[0].find("showBannerAd ()V"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("openUrl (Ljava/lang/String;)V"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("getVersion ()Ljava/lang/String;"), std::string::npos) << faults[2];
  // Every call still asks the host: a lookup is never skipped on memory of a fault.
  EXPECT_EQ(lookups.size(), 12u);
  EXPECT_EQ(mwtest::takeHostCalls(), "getChannel ()Ljava/lang/String;\n"
                                     "getChannel ()Ljava/lang/String;\n"
                                     "getChannel ()Ljava/lang/String;\n");
}

// Without the host class, or without a VM at all, every call is skipped.
class HostBridgeSkipTest : public HostBridgeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HostBridgeSkipTest, EveryCallIsSkipped) {
  const bool withVm = GetParam();
  if (withVm) {
    MW_USE_TEST_HOST("no-such-variant");  // a class path without the host class
  } else {
    mwtest::useJniHost(nullptr);
  }
  callEveryHostFunction();
  PlatformInfo::jump2Url(nullptr);
  EXPECT_EQ(PlatformInfo::getDeviceID(), "");
  EXPECT_EQ(PlatformInfo::getChannel(), "");
  EXPECT_EQ(PlatformInfo::getVersion(), "");
  EXPECT_EQ(PlatformInfo::mobileexitgame(), "");
  EXPECT_EQ(PlatformInfo::getJavaString("getGreeting"), "");
  EXPECT_EQ(PlatformInfo::getNetworkState(), -1);

  // The missing class (or VM) is one fault: one line, however often it is met.
  callEveryHostFunction();
  size_t faultLines = 0;
  for (const auto& l : logLines)
    if (l.rfind("JniHelper:", 0) == 0) ++faultLines;
  EXPECT_EQ(faultLines, 1u);
  EXPECT_FALSE(logged("DeviceID:"));

  ASSERT_EQ(lookups.size(), 2 * kTableMethods.size() + 7);
  for (size_t i = 0; i < kTableMethods.size(); ++i) {
    EXPECT_EQ(lookups[i], (Lookup{kHostClass, kTableMethods[i].first, kTableMethods[i].second, "false"}));
  }
  for (const auto& l : lookups) EXPECT_EQ(l.found, "false") << l;
}

INSTANTIATE_TEST_SUITE_P(NoClassOrNoVm, HostBridgeSkipTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("NoHostClass") : std::string("NoVm"); });

TEST_F(HostBridgeTest, OtherThreadsAreAttachedAndDetachedAgain) {
  MW_USE_TEST_HOST("full");
  std::string fromThread;
  std::thread worker([&fromThread] { fromThread = PlatformInfo::getChannel(); });
  worker.join();
  EXPECT_EQ(fromThread, "test-channel");
  // DestroyJavaVM waits for every attached non-daemon thread: it returns only
  // when the worker was detached as it ended.
  mw::stopJavaHost();
  EXPECT_EQ(mw::JniHelper::getJavaVM(), nullptr);
  EXPECT_EQ(PlatformInfo::getChannel(), "");
}

TEST(JavaHostTest, OneJvmPerProcess) {
  JavaVM* vm = mwtest::startTestHost("full");
  ASSERT_NE(vm, nullptr);
  EXPECT_EQ(mwtest::startTestHost("full"), vm);  // same class path: the running VM
  EXPECT_EQ(mwtest::startTestHost("partial"), nullptr);
  EXPECT_EQ(mw::runningJavaHost(), vm);
}

TEST_F(HostBridgeTest, LanguageCodeFollowsTheDeviceOnEveryCall) {
  mw::Device::setLanguage(mw::LanguageType::Chinese);
  EXPECT_EQ(PlatformInfo::getLanguage(), "zh");
  mw::Device::setLanguage(mw::LanguageType::English);
  EXPECT_EQ(PlatformInfo::getLanguage(), "en");
  mw::Device::setLanguage(mw::LanguageType::Other);
  EXPECT_EQ(PlatformInfo::getLanguage(), "en");
  mw::Device::setLanguage(mw::LanguageType::Chinese);
  EXPECT_EQ(PlatformInfo::getLanguage(), "zh");
  EXPECT_TRUE(lookups.empty());  // no host call behind it
}

}  // namespace
