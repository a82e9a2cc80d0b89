// The mirthwick program as a process: its exit status and messages for good,
// failing, malformed and missing scripts, and the Java host over real JNI.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "desktop/CommandRun.h"

namespace {

namespace fs = std::filesystem;

// stdout and stderr, and the exit status.
using Outcome = CommandRun;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthwick-program-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string script(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  Outcome run(const std::string& args) {
    const std::string command = "env -u DISPLAY " MIRTHWICK_PROGRAM " " + args + " --fresh-data --data-dir '" +
                                (dir / "data").string() + "' 2>&1";
    return runCommand(command);
  }
  fs::path dir;
};

}  // namespace

TEST_F(ProgramTest, ExitStatusTellsHowTheScriptWent) {
  const std::string ok = script("ok.mws", "await scene PreloaderLayer within 1\nexpect no-dialog\n");
  Outcome o = run("--headless --script " + ok);
  EXPECT_EQ(o.status, 0) << o.output;

  const std::string failing = script("fail.mws", "await scene PreloaderLayer within 1\n\nexpect scene MenuLayer\n");
  o = run("--headless --script " + failing);
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find(failing + ":3: expected scene MenuLayer, got PreloaderLayer"), std::string::npos) << o.output;

  const std::string malformed = script("bad.mws", "wait 1\nteleport 3\n");
  o = run("--headless --script " + malformed);
  EXPECT_EQ(o.status, 2) << o.output;
  EXPECT_NE(o.output.find(malformed + ":2: unknown command 'teleport'"), std::string::npos) << o.output;

  o = run("--headless --script " + (dir / "missing.mws").string());
  EXPECT_EQ(o.status, 2) << o.output;
  EXPECT_NE(o.output.find("missing.mws: no such script"), std::string::npos) << o.output;

  o = run("--script " + ok);
  EXPECT_EQ(o.status, 2) << o.output;
  EXPECT_NE(o.output.find("--script needs --headless"), std::string::npos) << o.output;
}

TEST_F(ProgramTest, TraceLinesAreNumberedByFrame) {
  const std::string s = script("t.mws", "await scene PreloaderLayer within 1\nwait 1\n");
  const fs::path trace = dir / "trace.jsonl";
  Outcome o = run("--headless --script " + s + " --trace " + trace.string());
  ASSERT_EQ(o.status, 0) << o.output;
  std::ifstream in(trace);
  std::string line, first;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    if (first.empty()) first = line;
    EXPECT_EQ(line.rfind("{\"frame\":", 0), 0u) << line;
    EXPECT_EQ(line.back(), '}') << line;
  }
  EXPECT_GT(lines, 3);
  EXPECT_NE(first.find("\"frame\":0,\"t\":0.0000,\"kind\":"), std::string::npos) << first;
}

TEST_F(ProgramTest, JavaHostAnswersTheHostCalls) {
  const std::string s = script("java.mws",
                               "await scene PreloaderLayer within 1\n"
                               "expect host showBannerAd 1\n"
                               "tap-bone more\n"
                               "expect host openUrl 1\n");
  const fs::path trace = dir / "trace.jsonl";
  Outcome o = run("--headless --java-host --script " + s + " --trace " + trace.string());
  ASSERT_EQ(o.status, 0) << o.output;
  std::stringstream text;
  text << std::ifstream(trace).rdbuf();
  EXPECT_NE(text.str().find("\"method\":\"showBannerAd\",\"signature\":\"()V\",\"found\":true"), std::string::npos)
      << text.str();
  // The program's own host answers the same calls.
  o = run("--headless --script " + s + " --trace " + trace.string());
  ASSERT_EQ(o.status, 0) << o.output;
  std::stringstream own;
  own << std::ifstream(trace).rdbuf();
  EXPECT_NE(own.str().find("\"method\":\"showBannerAd\",\"signature\":\"()V\",\"found\":true"), std::string::npos)
      << own.str();
}

TEST_F(ProgramTest, HeadlessWithoutAScriptSeedsTheFirstStartAndLeavesLaterStartsAlone) {
  const fs::path data = dir / "seed";
  const std::string command = "env -u DISPLAY " MIRTHWICK_PROGRAM " --headless --data-dir '" + data.string() +
                              "' > /dev/null 2>&1";
  const auto available = [&data] {
    std::ifstream in(data / "UserDefault.kv");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("AVAILABEL_LEVELS\t", 0) == 0) return line.substr(line.rfind('\t') + 1);
    }
    return std::string("absent");
  };
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(available(), "1");  // the first start stores level 1 as the unlocked one
  // A later start keeps what was stored, also when progress has grown since.
  const std::string raise = script("raise.mws", "set available 7\n");
  ASSERT_EQ(std::system(("env -u DISPLAY " MIRTHWICK_PROGRAM " --headless --script " + raise + " --data-dir '" +
                         data.string() + "' > /dev/null 2>&1")
                            .c_str()),
            0);
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(available(), "7");
}

// The exit confirmation's ok ends the game in a headless run as it ends the
// program in a window: the scene and its dialog leave the stage, and a later
// expectation on the scene says so.
TEST_F(ProgramTest, ExitConfirmationEndsTheGameCleanly) {
  const std::string s = script("quit.mws",
                               "await scene PreloaderLayer within 1\n"
                               "back\n"
                               "await dialog ExitLayer within 1\n"
                               "tap-bone ok\n"
                               "wait 0.5\n"
                               "expect scene PreloaderLayer\n");
  const fs::path trace = dir / "trace.jsonl";
  Outcome o = run("--headless --script " + s + " --trace " + trace.string());
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find(s + ":6: expected scene PreloaderLayer, got no scene (the game ended)"), std::string::npos)
      << o.output;
  std::stringstream text;
  text << std::ifstream(trace).rdbuf();
  EXPECT_NE(text.str().find("\"kind\":\"dialog\",\"action\":\"close\",\"class\":\"ExitLayer\""), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("\"kind\":\"effect\",\"action\":\"end\""), std::string::npos) << "the title left the stage";
}

// --check-assets: 0 over the packaged data; 1 (not the number of problems,
// which an exit status would cut to 8 bits) when items are missing.
TEST_F(ProgramTest, CheckAssetsExitStatusIsZeroOrOne) {
  Outcome o = run("--check-assets");
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_NE(o.output.find("asset check: all "), std::string::npos) << o.output;
  // An empty assets folder misses every item (hundreds of problems).
  fs::create_directories(dir / "no-assets");
  o = run("--check-assets --assets " + (dir / "no-assets").string());
  EXPECT_EQ(o.status, 1) << o.output.substr(o.output.size() > 300 ? o.output.size() - 300 : 0);
  EXPECT_NE(o.output.find(" problem(s)"), std::string::npos);
}

// Lines on stderr/stdout that are not empty.
size_t lineCount(const std::string& text) {
  size_t n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += !line.empty();
  return n;
}

// A folder without the packaged data stops every mode that plays with one line, before the game starts.
TEST_F(ProgramTest, MissingOrEmptyAssetsFolderIsOneLineAndExitOne) {
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "file-parent");
  std::ofstream(dir / "file-parent" / "plain") << "x";
  const std::string folders[] = {"/nonexistent", (dir / "empty").string(), (dir / "file-parent" / "plain").string()};
  const std::string modes[] = {"--headless", "--demo --screenshots " + (dir / "shots").string()};
  for (const std::string& folder : folders) {
    for (const std::string& mode : modes) {
      const Outcome o = run(mode + " --assets " + folder);
      EXPECT_EQ(o.status, 1) << mode << " " << folder << ": " << o.output;
      EXPECT_EQ(lineCount(o.output), 1u) << mode << " " << folder << ": " << o.output;
      EXPECT_NE(o.output.find(folder + " holds no readable game data"), std::string::npos) << o.output;
    }
  }
}

// --help is where a player looks for the keys, the progress and what an exit status means.
TEST_F(ProgramTest, HelpNamesTheKeysWhereProgressLivesAndTheExitStatuses) {
  const Outcome o = run("--help");
  EXPECT_EQ(o.status, 0);
  for (const char* needle : {"F11", "F12", "Escape", "--fullscreen", "$XDG_DATA_HOME/mirthwick",
                             "~/.local/share/mirthwick", "exit status: 0", "2 a bad command line", "mirthwick-demo"}) {
    EXPECT_NE(o.output.find(needle), std::string::npos) << needle << " missing from:\n" << o.output;
  }
}

// --show-bones reaches the headless screenshots: the same frame, outlined.
TEST_F(ProgramTest, ShowBonesDrawsOverTheScreenshot) {
  const std::string s = script("shot.mws", "await scene PreloaderLayer within 1\nwait 1\nscreenshot title.png\n");
  const auto shot = [&](const std::string& extra, const std::string& folder) {
    Outcome o = run("--headless --lang en --script " + s + " --screenshots " + (dir / folder).string() + extra);
    EXPECT_EQ(o.status, 0) << o.output;
    std::stringstream bytes;
    bytes << std::ifstream(dir / folder / "title.png", std::ios::binary).rdbuf();
    return bytes.str();
  };
  const std::string plain = shot("", "plain"), again = shot("", "again"), bones = shot(" --show-bones", "bones");
  ASSERT_GT(plain.size(), 1000u);
  EXPECT_EQ(plain, again) << "a headless frame is drawn the same every time";
  EXPECT_NE(plain, bones);
}
