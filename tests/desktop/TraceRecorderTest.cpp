// The desktop trace listener is the engine's listener only while someone
// listens: with neither a trace file nor an observer, Trace::active() stays
// false, so the engine builds no events (a window played without --trace).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TraceRecorder.h"
#include "core/Trace.h"

using namespace mw;

namespace {

// Checks when the recorder is registered as the engine's trace listener and what it writes to its
// file. Events go in through Trace::emit and come out at observers or as lines of the file, which
// this helper reads back. The listener is shared by the whole process, so both tests clear it
// first and keep their recorder in an inner block, to see that its end leaves no listener.
std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(TraceRecorderTest, ListensOnlyWhileAnObserverOrAFileIsThere) {
  Trace::setListener(nullptr);
  {
    TraceRecorder recorder;
    recorder.install();
    EXPECT_FALSE(Trace::active()) << "nobody listens: events must cost nothing";

    std::vector<std::string> seen;
    // The two observers mark their entries differently, so the list shows who received what and in
    // which order.
    const int first = recorder.addObserver([&](const TraceEvent& e) { seen.push_back(e.kind + ":" + e.text("n")); });
    const int second = recorder.addObserver([&](const TraceEvent& e) { seen.push_back("2:" + e.kind); });
    EXPECT_TRUE(Trace::active());
    Trace::emit(TraceEvent("music").add("n", 1));
    recorder.removeObserver(first);
    EXPECT_TRUE(Trace::active()) << "one observer is still there";
    Trace::emit(TraceEvent("effect"));
    recorder.removeObserver(second);
    EXPECT_FALSE(Trace::active());
    Trace::emit(TraceEvent("lost"));
    // The music event reached both in the order they were added, the effect just the second, and
    // "lost" nobody.
    EXPECT_EQ(seen, (std::vector<std::string>{"music:1", "2:music", "2:effect"}));

    // An observer added before install() counts from install() on, and not after uninstall().
    recorder.uninstall();
    const int third = recorder.addObserver([](const TraceEvent&) {});
    // Having an observer is not enough: the recorder must be installed as well.
    EXPECT_FALSE(Trace::active());
    recorder.install();
    EXPECT_TRUE(Trace::active());
    recorder.uninstall();
    EXPECT_FALSE(Trace::active());
    recorder.removeObserver(third);
  }
  EXPECT_FALSE(Trace::active());
}

TEST(TraceRecorderTest, TraceFileGetsEveryEventWithFrameAndTime) {
  Trace::setListener(nullptr);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mirthwick-trace-" + std::to_string(getpid()));
  const std::string path = (dir / "sub" / "trace.jsonl").string();
  {
    TraceRecorder recorder;
    recorder.install();
    ASSERT_TRUE(recorder.openFile(path));  // the folder is made
    EXPECT_TRUE(Trace::active());
    // The clock is set by hand and stamps the events after it; 4.0 / 60 is written as 0.0667.
    recorder.setClock(3, 0.05);
    Trace::emit(TraceEvent("store").add("key", "K").add("type", "int").add("value", 7));
    recorder.setClock(4, 4.0 / 60);
    Trace::emit(TraceEvent("log").add("line", "a \"quoted\" line"));
  }
  EXPECT_FALSE(Trace::active()) << "a destroyed recorder leaves no listener behind";
  // Read after the block, when the recorder is destroyed and its file closed.
  EXPECT_EQ(lines(path), (std::vector<std::string>{
                             R"({"frame":3,"t":0.0500,"kind":"store","key":"K","type":"int","value":7})",
                             R"({"frame":4,"t":0.0667,"kind":"log","line":"a \"quoted\" line"})"}));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
