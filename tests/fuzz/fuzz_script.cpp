// Fuzz target: the playthrough script parser. A script is refused with one
// message naming the file and a line of it, or taken whole; a taken script's
// lines, written out again one a line, parse to the same commands. A line
// may stand for several commands (`start-level` does): each then carries
// that line's number and text.
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzTarget.h"
#include "Script.h"

namespace {

int lineCount(const std::string& text) {
  int lines = 1;
  for (char c : text) lines += c == '\n';
  return lines;
}

void checkTaken(const mw::Script& script, int lines) {
  int previous = 0;
  const std::string* previousText = nullptr;
  for (const mw::ScriptCommand& c : script.commands) {
    FUZZ_CHECK(c.line >= previous && c.line >= 1 && c.line <= lines);
    if (c.line == previous) FUZZ_CHECK(c.text == *previousText);  // one line's commands
    previous = c.line;
    previousText = &c.text;
    FUZZ_CHECK(!c.text.empty());
    // Within what the virtual clock and the touch points can hold.
    FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= mw::kLongestScriptSeconds);
    for (float v : {c.x1, c.y1, c.x2, c.y2}) FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= mw::kLargestScriptCoordinate);
    if (c.kind == mw::ScriptCommand::Kind::Frames) FUZZ_CHECK(c.count <= mw::kMostScriptFrames);
    if (c.kind == mw::ScriptCommand::Kind::Frames) FUZZ_CHECK(c.count >= 0);
    if (c.kind == mw::ScriptCommand::Kind::Drag || c.kind == mw::ScriptCommand::Kind::DragBone) {
      FUZZ_CHECK(c.count >= 1);
    }
    if (c.kind == mw::ScriptCommand::Kind::Expect || c.kind == mw::ScriptCommand::Kind::Await) {
      FUZZ_CHECK(!mw::describeExpectation(c.expectation).empty());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  mw::Script script;
  std::string error;
  const bool ok = mw::parseScript(text, "fuzz.mws", script, error);
  FUZZ_CHECK(ok == error.empty());
  if (!ok) {
    FUZZ_CHECK(error.compare(0, 9, "fuzz.mws:") == 0);
    const int line = std::atoi(error.c_str() + 9);
    FUZZ_CHECK(line >= 1 && line <= lineCount(text));
    return 0;
  }
  checkTaken(script, lineCount(text));

  // Each line once, however many commands it stands for.
  std::string again;
  int lastLine = 0;
  for (const mw::ScriptCommand& c : script.commands) {
    if (c.line != lastLine) again += c.text + "\n";
    lastLine = c.line;
  }
  mw::Script reparsed;
  FUZZ_CHECK(mw::parseScript(again, "again.mws", reparsed, error));
  FUZZ_CHECK(reparsed.commands.size() == script.commands.size());
  for (size_t i = 0; i < script.commands.size(); ++i) {
    const mw::ScriptCommand& a = script.commands[i];
    const mw::ScriptCommand& b = reparsed.commands[i];
    FUZZ_CHECK((i == 0) || ((a.line == script.commands[i - 1].line) == (b.line == reparsed.commands[i - 1].line)));
    FUZZ_CHECK(a.kind == b.kind && a.text == b.text && a.name == b.name && a.armature == b.armature);
    FUZZ_CHECK(a.count == b.count && a.seconds == b.seconds && a.on == b.on);
    FUZZ_CHECK(a.expectation.kind == b.expectation.kind && a.expectation.name == b.expectation.name &&
               a.expectation.name2 == b.expectation.name2 && a.expectation.number == b.expectation.number);
  }
  return 0;
}
