// The demo over a folder of two small scripts: one summary line per scene
// (steps, dialogs, first and last screenshot), a screenshot after every
// command, the trace, where they all are, and a failing script's message.
// And the packaged demo, every scene: resident memory stays flat from level to level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Desktop.h"
#include "TraceRecorder.h"
#include "core/Log.h"
#include "support/ResidentMemory.h"

namespace {

namespace fs = std::filesystem;

// Resident set size now, in megabytes.
double residentMB() { return mwbench::residentBytes() / mwbench::kMB; }

// The demo's printed summary, with the resident size sampled as each script's
// name line is printed (the demo prints it once the script has run), and the
// scene the script ended on (the last of the "  <scene>  <n> steps" lines after it).
struct ResidentByScript {
  struct After {
    std::string script, scene;
    double mb;
  };
  std::string text, pending;
  std::vector<After> after;
  static ssize_t write(void* cookie, const char* data, size_t size) {
    auto* self = static_cast<ResidentByScript*>(cookie);
    self->text.append(data, size);
    self->pending.append(data, size);
    for (size_t eol; (eol = self->pending.find('\n')) != std::string::npos; self->pending.erase(0, eol + 1)) {
      const std::string line = self->pending.substr(0, eol);
      if (!line.empty() && line[0] != ' ' && line.back() == ':') {
        self->after.push_back({line, "", residentMB()});
      } else if (line.rfind("  ", 0) == 0 && line.find(" steps ") != std::string::npos && !self->after.empty()) {
        const size_t start = line.find_first_not_of(' ');
        self->after.back().scene = line.substr(start, line.find(' ', start) - start);
      }
    }
    return static_cast<ssize_t>(size);
  }
};

// Each test works in a folder of its own, named by the process id, that holds the scripts, the
// game's data and the screenshots. A test writes its scripts with script() first and then calls
// run(), which plays that folder.
class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthwick-demo-" + std::to_string(getpid()));
    // A process id can come round again, so leftovers of a run that was killed are cleared before
    // the folders are made.
    fs::remove_all(dir);
    fs::create_directories(dir / "scripts");
    options.mode = mw::DesktopOptions::Mode::Demo;
    options.assets = MIRTHWICK_SOURCE_DIR "/assets/data";
    options.language = "en";
    options.dataDir = (dir / "data").string();
    options.dataDirGiven = true;
    options.screenshotDir = (dir / "shots").string();
    // Comes after screenshotDir is set: no trace file is named here, yet run() opens
    // options.traceFile and the first test finds it as trace.jsonl in the screenshot folder.
    mw::prepareDemoOptions(options);
    // Log lines are dropped during the test; the sink that was there before is kept so that
    // TearDown can put it back.
    previousSink = mw::setLogSink([](const std::string&) {});
  }
  void TearDown() override {
    mw::setLogSink(previousSink);
    // With an error code the removal reports a failure instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // run() reads it.
  void script(const std::string& name, const std::string& text) { std::ofstream(dir / "scripts" / name) << text; }
  // Runs the demo; its printed summary.
  std::string run(int& status) {
    mw::TraceRecorder recorder;
    EXPECT_TRUE(recorder.openFile(options.traceFile));
    recorder.install();
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    status = mw::runDemo(options, recorder, (dir / "scripts").string(), out);
    // open_memstream settles buffer and size only on a flush or close, so the stream is closed
    // before the text is copied. The buffer then belongs to the caller, who must free it.
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
  }
  fs::path dir;
  mw::DesktopOptions options;
  mw::LogSink previousSink;
};

TEST_F(DemoTest, PrintsALineASceneAndWhereTheScreenshotsAre) {
  script("00_title.mws",
         "await scene PreloaderLayer within 1\n"
         "back\n"
         "await dialog ExitLayer within 1\n"
         "tap-bone cancel\n"
         "await no-dialog within 1\n"
         "tap-bone start\n"
         "await scene Level0Layer within 2\n");
  script("10_prologue.mws", "wait 0.5\nexpect scene Level0Layer\n");
  int status = -1;
  const std::string text = run(status);
  EXPECT_EQ(status, 0) << text;
  const std::string shots = (dir / "shots").string();
  EXPECT_NE(text.find("Demo: 2 scripts from " + (dir / "scripts").string() + "\n"), std::string::npos) << text;
  // The title: 5 commands with the exit confirmation among them; the start tap's own
  // screenshot already shows the prologue, so its step counts there.
  EXPECT_NE(text.find("00_title:\n  PreloaderLayer     5 steps  dialogs: ExitLayer  " + shots +
                      "/00_title-001.png .. 00_title-005.png\n  Level0Layer        2 steps  dialogs: none  " + shots +
                      "/00_title-006.png .. 00_title-007.png\n"),
            std::string::npos)
      << text;
  // Screenshot numbers start again at 001 for the second script, and its two commands end at 002,
  // which is why 003 must not exist.
  EXPECT_NE(text.find("10_prologue:\n  Level0Layer        2 steps  dialogs: none  " + shots +
                      "/10_prologue-001.png .. 10_prologue-002.png\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Screenshots are in " + shots + ", the trace is " + shots + "/trace.jsonl\n"), std::string::npos)
      << text;
  for (const char* png : {"00_title-001.png", "00_title-007.png", "10_prologue-002.png"}) {
    EXPECT_GT(fs::file_size(dir / "shots" / png), 1000u) << png;
  }
  EXPECT_FALSE(fs::exists(dir / "shots" / "10_prologue-003.png"));
  std::ifstream trace(dir / "shots" / "trace.jsonl");
  std::string first;
  std::getline(trace, first);
  // A search backwards from position 0 can match only at the start of the line, so this is a test
  // for the prefix.
  EXPECT_EQ(first.rfind("{\"frame\":0,", 0), 0u) << first;
}

// The failing script has the lower number, so 10_b would come after it. The line that says where
// the screenshots are is still expected after a failure.
TEST_F(DemoTest, FailingScriptStopsTheDemoWithItsMessage) {
  script("00_a.mws", "await scene PreloaderLayer within 1\nexpect scene MenuLayer\n");
  script("10_b.mws", "wait 1\n");
  int status = -1;
  const std::string text = run(status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(text.find("  FAILED: " + (dir / "scripts" / "00_a.mws").string() +
                      ":2: expected scene MenuLayer, got PreloaderLayer\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("10_b:"), std::string::npos) << "nothing runs after the failure";
  EXPECT_NE(text.find("Screenshots are in "), std::string::npos);
}

TEST_F(DemoTest, ResidentMemoryStaysFlatFromLevelToLevel) {
  if (mwbench::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine";
  // The packaged demo, every scene by its winning taps, a screenshot after every
  // step: small frames keep it quick; the atlases and their textures are full size.
  options.width = 320;
  options.height = 180;
  mw::TraceRecorder recorder;
  recorder.install();
  ResidentByScript sampled;
  std::FILE* out = fopencookie(&sampled, "w", cookie_io_functions_t{nullptr, &ResidentByScript::write, nullptr, nullptr});
  ASSERT_NE(out, nullptr);
  std::setvbuf(out, nullptr, _IONBF, 0);
  const int status = mw::runDemo(options, recorder, MIRTHWICK_SOURCE_DIR "/desktop/demo", out);
  std::fclose(out);
  ASSERT_EQ(status, 0) << sampled.text;
  double afterLevel2 = -1;
  for (const auto& a : sampled.after) {
    if (a.script == "12_level2:") afterLevel2 = a.mb;
  }
  ASSERT_GT(afterLevel2, 0) << sampled.text;
  ASSERT_GT(sampled.after.size(), 20u);
  std::string figures;
  for (const auto& a : sampled.after) figures += a.script + " on " + a.scene + " " + std::to_string(a.mb) + " MB\n";
  EXPECT_LT(sampled.after.back().mb - afterLevel2, 8.0) << figures;
  // A level that ends where the one before it ended (the level select) shows
  // the same pictures: what it leaves behind is the growth.
  int compared = 0;
  for (size_t i = 1; i < sampled.after.size(); ++i) {
    const auto& before = sampled.after[i - 1];
    const auto& now = sampled.after[i];
    if (now.script.find("level") == std::string::npos || before.script.find("level") == std::string::npos ||
        now.scene.empty() || now.scene != before.scene) {
      continue;
    }
    ++compared;
    EXPECT_LT(now.mb - before.mb, 1.0) << now.script << " after " << before.script << "\n" << figures;
  }
  EXPECT_GT(compared, 10) << figures;
}

}  // namespace
