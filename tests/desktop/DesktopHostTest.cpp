// The desktop's two hosts, the program's own (the default) and the desktop
// Java host (--java-host, host/desktop), behave alike: store and mail
// addresses go to the opener as one argument, never through a shell; an
// advertisement is a notice for two seconds of game time that then finishes.
// Only --java-host loads a JVM.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "InstallLayout.h"
#include "Desktop.h"
#include "DesktopHostServices.h"
#include "DesktopJavaHost.h"
#include "desktop/CommandRun.h"
#include "JavaHost.h"
#include "Options.h"
#include "PlatformInfo.h"
#include "platform/HostServices.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::stringstream text;
  text << std::ifstream(p).rdbuf();
  return text.str();
}

// Waits (real time: the opener is another process) until `p` holds `wanted`.
bool waitForText(const fs::path& p, const std::string& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (readFile(p).find(wanted) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The host of a case: "" (the program's own) or "--java-host".
class DesktopHostTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthwick-desktop-host-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    opened = dir / "opened.txt";
    // The ctest environment points MIRTHWICK_OPENER at the recorder; it writes here.
    setenv("MIRTHWICK_OPENER", MIRTHWICK_SOURCE_DIR "/tests/java/record-opener.sh", 1);
    setenv("MIRTHWICK_OPENED", opened.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  int run(const std::string& args, std::string& output) {
    const std::string command = "env -u DISPLAY " MIRTHWICK_PROGRAM " " + args + " --fresh-data --data-dir '" +
                                (dir / "data").string() + "' 2>&1";
    CommandRun r = runCommand(command);
    output = std::move(r.output);
    return r.status;
  }
  std::string script(const std::string& text) {
    const fs::path p = dir / "s.mws";
    std::ofstream(p) << text;
    return p.string();
  }
  fs::path dir, opened;
};

TEST(DesktopHostOptionsTest, TheProgramsOwnHostByDefaultTheJavaHostWhenAsked) {
  struct Case {
    std::vector<std::string> args;
    bool javaHost;
  } cases[] = {
      {{}, false},
      {{"--headless"}, false},
      {{"--no-java-host"}, false},
      {{"--headless", "--no-java-host"}, false},
      {{"--java-host"}, true},
      {{"--no-java-host", "--java-host"}, true},  // the last one counts
  };
  for (const Case& c : cases) {
    mw::DesktopOptions o;
    std::string error;
    ASSERT_TRUE(mw::parseDesktopOptions(c.args, o, error)) << error;
    EXPECT_EQ(o.javaHost, c.javaHost) << ::testing::PrintToString(c.args);
  }
  EXPECT_NE(mw::desktopUsage().find("--java-host"), std::string::npos);
}

TEST_P(DesktopHostTest, MoreOpensTheStorePageWithTheOpener) {
  const std::string s = script(
      "await scene PreloaderLayer within 1\n"
      "tap-bone more\n"
      "expect host openUrl 1\n");
  std::string output;
  ASSERT_EQ(run(std::string(GetParam()) + " --headless --script " + s, output), 0) << output;
  ASSERT_TRUE(waitForText(opened, "--\n")) << readFile(opened);
  EXPECT_EQ(readFile(opened), "argc=1\n" MIRTHWICK_TEST_STORE_PAGE_URL "\n--\n");
}

// The game's own call path (PlatformInfo::jump2Url) into the desktop host.
TEST_P(DesktopHostTest, AHostileAddressIsOneArgumentOrNotOpenedAtAll) {
  if (std::string(GetParam()).empty()) {
    mw::HostServices::install(mw::makeDesktopHostServices());
  } else {
    JavaVM* vm = mw::startJavaHost(mw::installLayout().hostClassPath(), {"-Xcheck:jni"});
    ASSERT_NE(vm, nullptr);
    JNI_OnLoad(vm, nullptr);
  }
  const fs::path injected = dir / "injected";
  const std::string mark = injected.string();
  struct Case {
    std::string address;
    bool opened;
  } cases[] = {
      {"https://example.com/a b;touch " + mark, true},
      {"https://example.com/$(touch " + mark + ")", true},
      {"mailto:someone@example.com?subject=`touch " + mark + "`", true},
      {"http://example.com/'\"|touch " + mark + "&", true},
      {"--help", false},
      {"-x https://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/\n--help", false},
      {"", false},
  };
  std::string expected;
  for (const Case& c : cases) {
    PlatformInfo::jump2Url(c.address.c_str());
    if (c.opened) expected += "argc=1\n" + c.address + "\n--\n";
  }
  // A last, plain address. The openers run side by side, each appending its
  // record at once: wait until every record is there.
  PlatformInfo::jump2Url("https://example.com/last");
  expected += "argc=1\nhttps://example.com/last\n--\n";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (readFile(opened).size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::string got = readFile(opened);
  ASSERT_NE(got.find("argc=1\nhttps://example.com/last\n--\n"), std::string::npos) << got;
  // Each opened address arrived whole as the one argument, none of the refused ones at all.
  for (const Case& c : cases) {
    const bool there = got.find("argc=1\n" + c.address + "\n--\n") != std::string::npos;
    EXPECT_EQ(there, c.opened) << c.address;
  }
  EXPECT_EQ(got.size(), expected.size()) << got;
  EXPECT_FALSE(fs::exists(injected));
  mw::HostServices::install(nullptr);
  mw::stopJavaHost();
}

TEST_P(DesktopHostTest, AnAdvertisementIsANoticeForTwoSecondsOfGameTimeThenFinishes) {
  // Level 1 lost: the level and its fail dialog each ask for a full-screen advertisement.
  const std::string s = script(
      "await scene PreloaderLayer within 1\n"
      "set available 3\n"
      "tap-bone select\n"
      "await scene MenuLayer within 1\n"
      "tap-bone pc1\n"
      "await scene Level1Layer within 1\n"
      "tap-bone car\n"
      "wait 1.8\n"
      "tap-bone car\n"
      "await dialog FailLevelLayer within 8\n"
      "expect host showAd 2\n"
      "screenshot notice.png\n"
      "wait 2.5\n"
      "screenshot after.png\n");
  const fs::path trace = dir / "trace.jsonl";
  std::string output;
  ASSERT_EQ(run(std::string(GetParam()) + " --headless --script " + s + " --screenshots '" + dir.string() +
                    "' --trace " + trace.string(),
                output),
            0)
      << output;
  std::vector<std::string> notices;
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"kind\":\"notice\"") != std::string::npos) notices.push_back(line);
  }
  // Show, show (the second replaces the first), finish 120 frames after the second.
  ASSERT_EQ(notices.size(), 3u) << readFile(trace);
  auto frameOf = [](const std::string& line) { return std::atoi(line.c_str() + line.find("\"frame\":") + 8); };
  EXPECT_NE(notices[0].find("\"action\":\"show\",\"text\":\"Advertisement\""), std::string::npos) << notices[0];
  EXPECT_NE(notices[1].find("\"action\":\"show\""), std::string::npos) << notices[1];
  EXPECT_NE(notices[2].find("\"action\":\"finish\",\"text\":\"Advertisement\""), std::string::npos) << notices[2];
  EXPECT_EQ(frameOf(notices[2]) - frameOf(notices[1]), 120);
  const std::string host = std::string(GetParam()).empty() ? "[desktop-host]" : "[java-host]";
  EXPECT_NE(output.find(host + " Advertisement: finished"), std::string::npos) << output;
  // The notice is in the picture while it shows, and gone after.
  EXPECT_NE(readFile(dir / "notice.png"), readFile(dir / "after.png"));
}

INSTANTIATE_TEST_SUITE_P(BothHosts, DesktopHostTest, ::testing::Values("", "--java-host"),
                         [](const auto& info) { return std::string(*info.param ? "JavaHost" : "OwnHost"); });

// Whether a Java VM's library is mapped into this process.
bool jvmMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("/libjvm.so") != std::string::npos) return true;
  }
  return false;
}

// The program's own run, in this process (each test has a process of its
// own): a JVM is mapped after it only when --java-host asked for one.
TEST_P(DesktopHostTest, OnlyTheJavaHostLoadsAJvm) {
  const std::string data = (dir / "data").string();
  std::vector<std::string> args = {"mirthwick", "--headless", "--fresh-data", "--data-dir", data,
                                    "--assets", MIRTHWICK_SOURCE_DIR "/assets/data"};
  const bool javaHost = *GetParam() != '\0';
  if (javaHost) args.push_back(GetParam());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ASSERT_FALSE(jvmMapped());
  ASSERT_EQ(mw::runDesktop(static_cast<int>(argv.size()), argv.data()), 0);
  EXPECT_EQ(jvmMapped(), javaHost);
}

}  // namespace
