// The one way into the host: every call is traced as the host's lookup before
// the host runs it, a method the host lacks leaves the caller's default, and
// without a host every call is skipped with one log line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Trace.h"
#include "platform/HostServices.h"

namespace {

using mw::HostMethod;
using mw::HostServices;

// A host with the methods named in `present`; what it runs goes to the trace.
class RecordingHost : public HostServices {
 public:
  // The names given here are the whole of what this host can do. Passing an empty set gives a host
  // that is installed but lacks every method.
  explicit RecordingHost(std::set<std::string> present) : present_(std::move(present)) {}

 protected:
  // Only the name is compared; class and signature are ignored, so a wrong signature in a test
  // shows up in the traced text and not as a missing method.
  bool has(const HostMethod& m) override { return present_.count(m.name) > 0; }
  void runVoid(const HostMethod& m) override { ran(m.name); }
  void runWithText(const HostMethod& m, const std::string& argument) override { ran(m.name + " " + argument); }
  // The answer is written only when the host really runs the method, so a caller's default that is
  // still in place afterwards proves that the call was skipped.
  void runForText(const HostMethod& m, std::string& answer) override {
    ran(m.name);
    answer = "text of " + m.name;
  }
  void runForInt(const HostMethod& m, int& answer) override {
    ran(m.name);
    answer = 7;
  }

 private:
  // Runs go to the same trace as the lookups, so one listener receives both kinds in a single
  // sequence. Separate records could not show that the lookup came first.
  static void ran(const std::string& what) { mw::Trace::emit(mw::TraceEvent("ran").add("what", what)); }
  std::set<std::string> present_;
};

class HostServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::Trace::setListener([this](const mw::TraceEvent& e) {
      // Each event is flattened to one string, so a test can compare the whole sequence at once.
      // Events of other kinds are ignored.
      if (e.kind == "host") {
        events.push_back("host " + e.text("class") + "." + e.text("method") + " " + e.text("signature") + " " +
                         e.text("found"));
      } else if (e.kind == "ran") {
        events.push_back("ran " + e.text("what"));
      }
    });
    mw::setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  // The host, the listener and the sink are global, and the last two capture this fixture, so they
  // must be removed before it is destroyed.
  void TearDown() override {
    HostServices::install(nullptr);
    mw::Trace::setListener(nullptr);
    mw::setLogSink(nullptr);
  }
  std::vector<std::string> events, logLines;
};

TEST_F(HostServicesTest, EachCallIsTracedBeforeTheHostRunsItAndAMissingOneKeepsTheDefault) {
  // Three of the six methods called below are present. Each of those leaves a lookup and a run in
  // the trace, each of the others a lookup alone, which makes nine entries.
  HostServices::install(std::make_unique<RecordingHost>(std::set<std::string>{"showAd", "openUrl", "getChannel"}));
  std::string text = "default";
  int number = -1;
  EXPECT_TRUE(HostServices::call({"a/H", "showAd", "()V"}));
  EXPECT_TRUE(HostServices::callWithText({"a/H", "openUrl", "(Ljava/lang/String;)V"}, "https://example.org/"));
  EXPECT_TRUE(HostServices::callForText({"a/H", "getChannel", "()Ljava/lang/String;"}, text));
  EXPECT_EQ(text, "text of getChannel");
  // The call before this overwrote the text, so it is set back; otherwise the check further down
  // could not tell whether the missing getVersion left it alone.
  text = "default";
  EXPECT_FALSE(HostServices::callForText({"a/H", "getVersion", "()Ljava/lang/String;"}, text));
  EXPECT_FALSE(HostServices::callForInt({"a/H", "getNetworkState", "()I"}, number));
  EXPECT_FALSE(HostServices::call({"a/H", "hideBannerAd", "()V"}));
  EXPECT_EQ(text, "default");
  EXPECT_EQ(number, -1);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "host a/H.showAd ()V true",
                        "ran showAd",
                        "host a/H.openUrl (Ljava/lang/String;)V true",
                        "ran openUrl https://example.org/",
                        "host a/H.getChannel ()Ljava/lang/String; true",
                        "ran getChannel",
                        "host a/H.getVersion ()Ljava/lang/String; false",
                        "host a/H.getNetworkState ()I false",
                        "host a/H.hideBannerAd ()V false",
                    }));
}

TEST_F(HostServicesTest, WithoutAHostEveryCallIsSkippedAndSaidOnce) {
  HostServices::install(nullptr);
  std::string text = "default";
  int number = -1;
  // Three rounds of four calls give twelve lookups but must give one log line, so the limit on
  // logging must not also silence the trace.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(HostServices::call({"a/H", "showAd", "()V"}));
    EXPECT_FALSE(HostServices::callWithText({"a/H", "openUrl", "(Ljava/lang/String;)V"}, "x"));
    EXPECT_FALSE(HostServices::callForText({"a/H", "getChannel", "()Ljava/lang/String;"}, text));
    EXPECT_FALSE(HostServices::callForInt({"a/H", "getNetworkState", "()I"}, number));
  }
  EXPECT_EQ(text, "default");
  EXPECT_EQ(number, -1);
  EXPECT_EQ(events.size(), 12u);  // every call still traced, as not found
  EXPECT_EQ(logLines, std::vector<std::string>{"HostServices: no host; host calls are skipped"});
}

}  // namespace
