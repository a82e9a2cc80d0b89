#pragma once
// The playthrough script language (docs/script-language.md): one command a
// line, '#' starts a comment, times in seconds. The whole file is parsed
// before anything runs, so a malformed script changes nothing.
#include <cstddef>
#include <string>
#include <vector>

namespace mw {

// A condition on the running game: what `expect` checks once and `await` waits for.
struct Expectation {
  enum class Kind {
    Scene, Dialog, NoDialog, Movement, Touch, Coins, Available, Current, Next, Sound,
    Music, NoMusic, Effect, Host, Label, Tip, Opacity
  };
  Kind kind = Kind::Scene;
  std::string name;    // class, armature, path, method, label text, tip key or bone
  std::string name2;   // movement name (movement)
  int number = 0;      // coins/available/current/next/opacity; host count
  bool hasNumber = false;
  bool on = false;     // touch/sound on|off
};

struct ScriptCommand {
  enum class Kind {
    Wait, Frames, Await, WaitHttp, Tap, TapBone, Drag, DragBone, Press, Back, Background, Foreground,
    Restart, SetAvailable, SetCoins, SetSound, Screenshot, Expect
  };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string text;      // the command as written (comments and outer blanks removed)
  double seconds = 0;    // wait, await (within), wait-http
  int count = 0;         // frames; drag steps; set value
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // tap (x1,y1); drag; drag-bone (x2,y2) = (dx,dy)
  std::string name;      // bone, button (menu/tip/music), screenshot file
  std::string armature;  // tap-bone ... in ARMATURE
  bool on = false;       // set sound
  Expectation expectation;  // expect, await
};

struct Script {
  std::string file;  // as named on the command line, for messages
  std::vector<ScriptCommand> commands;
};

constexpr double kDefaultAwaitSeconds = 30;
constexpr double kDefaultHttpWaitSeconds = 10;
constexpr int kDefaultDragSteps = 10;
// The longest time a script may wait for or within (one day of game time) and
// the most frames or drag steps one command may take (as many as that day
// has frames): beyond them the frame arithmetic would overflow, so the parser refuses them.
constexpr double kLongestScriptSeconds = 86400;
constexpr int kMostScriptFrames = 86400 * 60;
// Coordinates in design points far beyond any screen are refused as typos.
constexpr double kLargestScriptCoordinate = 1e6;
// The largest script file read: 4 MiB. The longest playthrough is a few
// hundred lines of under 100 bytes; a script a hundred times longer still
// fits, and a larger file (a wrong name, a device) is refused unread.
constexpr size_t kMaxScriptBytes = size_t{4} << 20;

// Parses script text. False with `error` = "FILE:LINE: what is wrong" at the first bad line.
bool parseScript(const std::string& text, const std::string& file, Script& out, std::string& error);
// Reads and parses a file. False with `error` when it cannot be read, is
// larger than kMaxScriptBytes or is malformed.
bool loadScript(const std::string& path, Script& out, std::string& error);

// The language's two tables in Markdown, made from the tables the parser
// dispatches from: docs/script-language.md holds them as they are.
std::string scriptCommandTable();
std::string scriptExpectationTable();

// The expectation in script words ("scene MenuLayer", "coins 40").
std::string describeExpectation(const Expectation& e);

}  // namespace mw
