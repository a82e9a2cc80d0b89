/*
 * Turns the text of a playthrough script into a list of commands, and prints the language's two
 * Markdown tables from the same rows that drive the parsing. Each line loses its comment and outer
 * blanks, its first word picks a row of kCommands, and that row's function fills a ScriptCommand;
 * `expect` and `await` pass the rest of the line on to kExpectations in the same manner. A bad
 * line is reported by return value: the parser that refuses it writes a reason, and parseScript
 * puts the file name and line number in front. The work is purely textual, so whether a bone,
 * class or path exists only shows when the command runs.
 */
#include "Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/FileUtils.h"

namespace mw {
namespace {

// Runs of blanks count as one separator, so no word is empty, but blank text gives an empty
// vector. Callers that read element 0 must rule out blank text first.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The whole string must be the number: "1.5x" stops at the x and is refused. strtod itself accepts
// "inf" and "nan", hence the isfinite test, and it reports "1e999" through errno, which is why
// errno is cleared beforehand. `out` is written even when the result is false.
bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && *end == '\0' && std::isfinite(out);
}

// Base 10 throughout, so "010" is 10. The range is symmetric, which leaves out -2147483648, and
// the check comes before the cast because long may be wider than int. Unlike toNumber, `out` keeps
// its old value on failure.
bool toInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  out = static_cast<int>(v);
  return true;
}

// Only the exact lower-case words count. The comma expression stores the value first and then
// yields true as the result.
bool toOnOff(const std::string& s, bool& out) {
  if (s == "on") return out = true, true;
  if (s == "off") return out = false, true;
  return false;
}

// Text after the first `skip` words of `line`, outer blanks removed.
std::string restAfterWords(const std::string& line, size_t skip) {
  // With `skip` 1, "label  Two  words " gives "Two  words": the blanks inside the text survive,
  // which joining the split words again would lose. With `skip` 0 this is a plain trim. The casts
  // matter because isspace is undefined for negative char values, such as the bytes of UTF-8 text
  // on platforms where char is signed.
  size_t i = 0;
  for (size_t w = 0; w < skip; ++w) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  // Trimming stops at i, so a line with no more than `skip` words yields an empty string instead
  // of a negative length.
  size_t end = line.size();
  while (end > i && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
  return line.substr(i, end - i);
}

// What one line's parser works with: its words, its text, the command being
// filled and the reason when the line is refused.
struct Line {
  // All four members are references to what parseLine holds, so a Line must not be kept beyond
  // that call.
  const std::vector<std::string>& w;
  const std::string& text;
  ScriptCommand& c;
  std::string& why;
  const std::string& cmd() const { return w[0]; }
  // Needs at least one word, or the unsigned subtraction would wrap. parseLine gets only text that
  // is not blank.
  size_t args() const { return w.size() - 1; }

  // Stores the reason and yields false, so a parser can refuse a line with a single return.
  bool fail(const std::string& reason) { return why = reason, false; }
  // Must come before any w[index] in a parser; the && chains in the table rely on it to stop
  // before reading a word that is not there. `drag 1 2 3` has 3 arguments where 4 to 5 are allowed
  // and gives "'drag' takes 4 to 5 arguments".
  bool arity(size_t lo, size_t hi) {
    if (args() >= lo && args() <= hi) return true;
    return fail("'" + cmd() + "' takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                (hi == 1 ? " argument" : " arguments"));
  }
  // Both ends of the range are allowed: 0 and 86400 pass, -1 and 86401 do not. `out` may already
  // hold the refused value, which does no harm because the command is dropped on failure.
  bool seconds(const std::string& s, double& out) {
    if (!toNumber(s, out) || out < 0) return fail("'" + cmd() + "' wants seconds (0 or more), got " + s);
    if (out > kLongestScriptSeconds) {
      return fail("'" + cmd() + "' wants at most " + std::to_string(static_cast<int>(kLongestScriptSeconds)) +
                  " seconds, got " + s);
    }
    return true;
  }
  // The limit is tested on the double, before narrowing, since converting a double beyond float's
  // range is undefined. The target coordinate changes only on success.
  bool coord(const std::string& s, float& out) {
    double d = 0;
    if (!toNumber(s, d)) return fail("'" + cmd() + "' wants a number, got " + s);
    if (std::fabs(d) > kLargestScriptCoordinate) return fail("'" + cmd() + "' wants a coordinate within 1000000 of 0, got " + s);
    out = static_cast<float>(d);
    return true;
  }
  // Reads word `index` straight into c.count. `what` is the unit with its leading blank, so `drag`
  // with 0 steps reads "'drag' wants 1 or more steps, got 0". The caller must know that the word
  // exists.
  bool count(size_t index, int least, const char* what) {
    if (!toInt(w[index], c.count) || c.count < least) {
      return fail("'" + cmd() + "' wants " + (least == 0 ? std::string("a count of 0 or more") : "1 or more" + std::string(what)) +
                  ", got " + w[index]);
    }
    if (c.count > kMostScriptFrames) {
      return fail("'" + cmd() + "' wants at most " + std::to_string(kMostScriptFrames) + what + ", got " + w[index]);
    }
    return true;
  }
  // The step count is the optional last argument. For `drag` the index is 5: with four arguments 4
  // < 5 holds and the default of 10 stays, with five the word is parsed and must be at least 1.
  bool steps(size_t index) {
    c.count = kDefaultDragSteps;
    return args() < index || count(index, 1, " steps");
  }
};

// What one expectation's parser works with.
struct Condition {
  // Holds the expectation's words only: the command word and a final `within S` are already gone,
  // so the indexes are the same under `expect` and `await`.
  const std::vector<std::string>& w;  // w[0] is the expectation's name
  const std::string& rawText;         // the same words as written (labels keep their spacing)
  Expectation& e;
  std::string& why;

  bool fail(const std::string& reason) { return why = reason, false; }
  // w counts the name too, hence n + 1. As with Line, this has to succeed before the arguments are
  // indexed.
  bool arity(size_t n) {
    if (w.size() == n + 1) return true;
    return fail("'" + w[0] + "' takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments"));
  }
  // Negative numbers pass, so a row that needs a lower bound has to test for it itself.
  bool wholeNumber(size_t index) {
    e.hasNumber = true;
    if (!toInt(w[index], e.number)) return fail("'" + w[0] + "' wants a whole number, got " + w[index]);
    return true;
  }
  bool onOff(size_t index) {
    if (!toOnOff(w[index], e.on)) return fail("'" + w[0] + "' wants on or off, got " + w[index]);
    return true;
  }
};

using K = ScriptCommand::Kind;
using E = Expectation::Kind;

// The expectations: their name, their form and meaning as docs/script-language.md
// shows them (made from this table: scriptExpectationTable), and their parser.
struct ExpectationRow {
  // One row serves both the parser and the documentation. `form` and `holds` are pasted into a
  // Markdown table, so a pipe inside them has to be written \\| or it would split the cell.
  // `parse` is a plain function pointer, which means a lambda used here cannot capture anything.
  const char* name;
  E kind;
  const char* form;
  const char* holds;
  bool (*parse)(Condition&);
};

// The arity test guards the read of w[1]; the comma expression then stores the name and makes the
// whole condition true.
bool oneName(Condition& x) { return x.arity(1) && (x.e.name = x.w[1], true); }
bool nothing(Condition& x) { return x.arity(0); }
bool onOrOff(Condition& x) { return x.arity(1) && x.onOff(1); }
bool number(Condition& x) { return x.arity(1) && x.wholeNumber(1); }

// Row order is the order of the documentation table. Names have to be unique, because the lookup
// stops at the first match.
const ExpectationRow kExpectations[] = {
    {"scene", E::Scene, "`scene CLASS`",
     "the running scene's layer (its first child that is a layer) is of class CLASS (`PreloaderLayer`, `MenuLayer`, "
     "`Level3Layer`, …)",
     oneName},
    {"dialog", E::Dialog, "`dialog CLASS`", "a dialog layer of class CLASS is open anywhere under the scene layer",
     oneName},
    {"no-dialog", E::NoDialog, "`no-dialog`", "no dialog layer is open", nothing},
    {"movement", E::Movement, "`movement ARMATURE NAME`",
     "the first armature named ARMATURE (tree order) has NAME as its current movement, playing or finished on its "
     "last frame (not stopped)",
     [](Condition& x) { return x.arity(2) && (x.e.name = x.w[1], x.e.name2 = x.w[2], true); }},
    {"touch", E::Touch, "`touch on\\|off`", "the scene layer's touch switch", onOrOff},
    {"coins", E::Coins, "`coins N`", "the game manager's coins (as stored)", number},
    {"available", E::Available, "`available N`", "the game manager's available level", number},
    {"current", E::Current, "`current N`", "the game manager's current scene id", number},
    {"next", E::Next, "`next N`", "the game manager's next scene id", number},
    {"sound", E::Sound, "`sound on\\|off`", "the game manager's sound setting", onOrOff},
    {"music", E::Music, "`music PATH`", "PATH is the background music and it is playing (not paused)", oneName},
    {"no-music", E::NoMusic, "`no-music`", "no background music is playing (none, stopped, or paused)", nothing},
    {"effect", E::Effect, "`effect PATH`",
     "the effect PATH was played since the last scene change (from the trace; a restart's first scene counts as a "
     "change)",
     oneName},
    {"host", E::Host, "`host METHOD [N]`",
     "the game looked up host method METHOD at least once (exactly N times) since the script began, found or not; "
     "restarts do not reset the count",
     [](Condition& x) {
       // The sizes include the word `host` itself: 2 is a method alone, 3 a method with a count.
       if (x.w.size() != 2 && x.w.size() != 3) return x.fail("'host' takes a method and an optional count");
       x.e.name = x.w[1];
       if (x.w.size() == 2) return true;
       // Needed because 0 is a meaningful count as well as the default of `number`: `host foo 0`
       // demands no lookup at all, while `host foo` demands at least one.
       x.e.hasNumber = true;
       if (!toInt(x.w[2], x.e.number) || x.e.number < 0) return x.fail("'host' wants a count of 0 or more, got " + x.w[2]);
       return true;
     }},
    {"label", E::Label, "`label TEXT`",
     "a shown label of the scene (bitmap-font or system-font) shows exactly TEXT (the rest of the line; for "
     "`await`, up to a final `within S`)",
     [](Condition& x) {
       // There is only a lower bound here, since a label's text may run to any number of words.
       if (x.w.size() < 2) return x.fail("'label' wants the text");
       // Taken from the raw text and not from w, so that several blanks in a row inside the label
       // still match.
       x.e.name = restAfterWords(x.rawText, 1);
       return true;
     }},
    {"tip", E::Tip, "`tip KEY`",
     "a shown label of the scene shows exactly the tip text under KEY in the game's language (the game manager's "
     "tip file), so one line checks both languages",
     oneName},
    {"opacity", E::Opacity, "`opacity BONE N`",
     "the displayed opacity (0..255) of bone BONE, in the front-most shown armature that has a bone of that name "
     "(any level)",
     [](Condition& x) { return x.arity(2) && (x.e.name = x.w[1], true) && x.wholeNumber(2); }},
};

// Parses an expectation from words[0..]; `rawText` is the same text, for labels.
bool parseExpectation(const std::vector<std::string>& w, const std::string& rawText, Expectation& e,
                      std::string& why) {
  // Reached by a bare `expect` or `await`. Without it the loop would read w[0] of an empty vector.
  if (w.empty()) return why = "an expectation is missing", false;
  for (const ExpectationRow& row : kExpectations) {
    if (w[0] != row.name) continue;
    e.kind = row.kind;
    // Bundles references to the caller's objects, so the row's function writes straight into `e`
    // and `why`.
    Condition condition{w, rawText, e, why};
    return row.parse(condition);
  }
  why = "unknown expectation '" + w[0] + "'";
  return false;
}

// The commands: their first word, what they fill in, their form, meaning and
// frame count as docs/script-language.md shows them (generated from this
// table), and their parser. `start-level` stands for other commands and has its own expansion.
struct CommandRow {
  // `kind` is what parseLine stores before it calls `parse`, and a parser may replace it, as
  // parseSet does. A null `parse` marks a row that exists for the documentation and is expanded
  // elsewhere.
  const char* name;
  K kind;
  const char* form;
  const char* does;
  const char* frames;
  bool (*parse)(Line&);
};

bool noArguments(Line& l) { return l.arity(0, 0); }

// Splits off an optional final `within S` before the expectation is parsed. `await label Hello
// within 5` sets 5 seconds and leaves the words "label Hello" and the raw text "label Hello ",
// whose last blank restAfterWords trims later.
bool parseTimed(Line& l, double defaultSeconds) {
  l.c.seconds = defaultSeconds;
  std::vector<std::string> rest(l.w.begin() + 1, l.w.end());
  std::string raw = restAfterWords(l.text, 1);
  // Three words are the least that leave something to wait for in front of `within S`. The form
  // wins over label text: `await label back within reach` is refused because "reach" is not a
  // number of seconds.
  if (rest.size() >= 3 && rest[rest.size() - 2] == "within") {
    if (!l.seconds(rest.back(), l.c.seconds)) return false;
    rest.resize(rest.size() - 2);
    // The last occurrence is the keyword itself, because the word after it has just been accepted
    // as a number. An earlier "within" in a label's text is left alone.
    raw = raw.substr(0, raw.rfind("within"));
  }
  return parseExpectation(rest, raw, l.c.expectation, l.why);
}

// One command word stands for three kinds, so the kind from the table row is only a starting value
// and is overwritten here by the setting's own.
bool parseSet(Line& l) {
  if (l.args() != 2) return l.fail("'set' takes a setting and a value");
  const std::string& what = l.w[1];
  if (what == "available" || what == "coins") {
    l.c.kind = what == "available" ? K::SetAvailable : K::SetCoins;
    // Any whole number is accepted, negative ones included; the value goes to the game manager as
    // it is.
    if (!toInt(l.w[2], l.c.count)) return l.fail("'set " + what + "' wants a whole number, got " + l.w[2]);
    return true;
  }
  if (what == "sound") {
    l.c.kind = K::SetSound;
    if (!toOnOff(l.w[2], l.c.on)) return l.fail("'set sound' wants on or off, got " + l.w[2]);
    return true;
  }
  return l.fail("'set' knows available, coins and sound, not " + what);
}

// Shared by the table row and the test in parseScript, so the documented word and the recognised
// one cannot drift apart.
constexpr const char* kStartLevel = "start-level";

// Row order is the order of the documentation table. Parsers that take optional words set the
// default first and then overwrite it when the word is present.
const CommandRow kCommands[] = {
    {"wait", K::Wait, "`wait S`", "advance the clock by S seconds", "round(S×60)",
     [](Line& l) { return l.arity(1, 1) && l.seconds(l.w[1], l.c.seconds); }},
    {"frames", K::Frames, "`frames N`", "advance by N frames", "N",
     [](Line& l) { return l.arity(1, 1) && l.count(1, 0, " frames"); }},
    {"await", K::Await, "`await EXPECTATION [within S]`",
     "check, then step a frame at a time until it holds; fails when it has not after S seconds (default 30)",
     "as needed", [](Line& l) { return parseTimed(l, kDefaultAwaitSeconds); }},
    {"wait-http", K::WaitHttp, "`wait-http [S]`",
     "real time, at most S seconds (default 10): hand finished HTTP responses to the game until no request is in "
     "flight; fails when some still are",
     "0",
     [](Line& l) {
       // Set before the checks, so that a bare `wait-http` ends up with 10 seconds.
       l.c.seconds = kDefaultHttpWaitSeconds;
       return l.arity(0, 1) && (l.args() == 0 || l.seconds(l.w[1], l.c.seconds));
     }},
    {"tap", K::Tap, "`tap X Y`", "touch began at (X, Y), a frame, touch ended there, a frame", "2",
     [](Line& l) { return l.arity(2, 2) && l.coord(l.w[1], l.c.x1) && l.coord(l.w[2], l.c.y1); }},
    {"tap-bone", K::TapBone, "`tap-bone NAME [in ARMATURE]`",
     "`tap` at the centre of the current display box of top-level bone NAME, in the front-most shown armature that "
     "has it (only armatures named ARMATURE when given); dialogs are in front of the scene beneath; fails when none "
     "has it showing a display",
     "2",
     [](Line& l) {
       // Two arguments are never valid, and three are only when the middle one is `in`. An empty
       // armature name stays behind otherwise and means that any armature will do.
       if (l.args() != 1 && !(l.args() == 3 && l.w[2] == "in")) return l.fail("'tap-bone' takes NAME [in ARMATURE]");
       l.c.name = l.w[1];
       if (l.args() == 3) l.c.armature = l.w[3];
       return true;
     }},
    {"drag", K::Drag, "`drag X1 Y1 X2 Y2 [STEPS]`",
     "began at the first point, STEPS moves (default 10) evenly to the second, one a frame, ended there", "STEPS+2",
     [](Line& l) {
       return l.arity(4, 5) && l.coord(l.w[1], l.c.x1) && l.coord(l.w[2], l.c.y1) && l.coord(l.w[3], l.c.x2) &&
              l.coord(l.w[4], l.c.y2) && l.steps(5);
     }},
    {"drag-bone", K::DragBone, "`drag-bone NAME DX DY [STEPS]`",
     "`drag` from the centre of bone NAME (found as for `tap-bone`) by (DX, DY)", "STEPS+2",
     [](Line& l) {
       if (!l.arity(3, 4)) return false;
       l.c.name = l.w[1];
       // x2 and y2 hold an offset here, not a point: `drag-bone lever 0 -50` stores 0 and -50 with
       // 10 steps. The end point is known only at run time, once the bone has been found.
       return l.coord(l.w[2], l.c.x2) && l.coord(l.w[3], l.c.y2) && l.steps(4);
     }},
    {"press", K::Press, "`press menu\\|tip\\|music`",
     "`tap` the centre of the level's main-menu, tip or music button; fails in a scene without the level buttons",
     "2",
     [](Line& l) {
       if (!l.arity(1, 1)) return false;
       l.c.name = l.w[1];
       // Has to be settled here, because the driver takes any name other than menu and tip for the
       // music button.
       if (l.c.name != "menu" && l.c.name != "tip" && l.c.name != "music") {
         return l.fail("'press' wants menu, tip or music, got " + l.c.name);
       }
       return true;
     }},
    {"back", K::Back, "`back`", "the device back key, then a frame", "1", noArguments},
    {"background", K::Background, "`background`", "the application goes to the background (no frame)", "0",
     noArguments},
    {"foreground", K::Foreground, "`foreground`", "the application comes back from the background (no frame)", "0",
     noArguments},
    {"restart", K::Restart, "`restart`",
     "the engine object is destroyed (the running scene leaves the stage, the application object is destroyed, "
     "then every engine system) and a new one is made, and the game starts again on the same data folder, as a "
     "new process would",
     "0", noArguments},
    {kStartLevel, K::Wait, "`start-level N`",
     "the way a level's playthrough begins: `await scene PreloaderLayer within 1`, `set available N`, `tap-bone "
     "select`, `await scene MenuLayer within 1`, `tap-bone pcN`, `await scene LevelNLayer within 1` (N from 1 to "
     "20); a failure names this line",
     "as needed", nullptr},
    {"set", K::SetAvailable, "`set available N`, `set coins N`, `set sound on\\|off`",
     "the game manager's `setAvailableLevel`, `setNumCoins`, `setSoundEnable`", "0", parseSet},
    {"screenshot", K::Screenshot, "`screenshot FILE`",
     "draw the current frame (software renderer, `--size`, default 1280×720) and write FILE as PNG, relative to "
     "`--screenshots` (absolute paths as they are); folders are made",
     "0", [](Line& l) { return l.arity(1, 1) && (l.c.name = l.w[1], true); }},
    {"expect", K::Expect, "`expect EXPECTATION`", "fail unless it holds now", "0",
     [](Line& l) {
       // `within` has no meaning after `expect`: `expect scene MenuLayer within 1` is refused
       // because `scene` takes one argument, and after `label` the words would belong to the text.
       std::vector<std::string> rest(l.w.begin() + 1, l.w.end());
       return parseExpectation(rest, restAfterWords(l.text, 1), l.c.expectation, l.why);
     }},
};

// `text` must contain at least one word, since w[0] is read unconditionally. On failure `c` may be
// half filled and has to be thrown away.
bool parseLine(const std::string& text, ScriptCommand& c, std::string& why) {
  const std::vector<std::string> w = splitWords(text);
  for (const CommandRow& row : kCommands) {
    // The row without a parser is passed over, so start-level would be unknown here; parseScript
    // takes such lines out beforehand.
    if (w[0] != row.name || !row.parse) continue;
    // Set before the parser runs, so that `set` can still replace it.
    c.kind = row.kind;
    Line line{w, text, c, why};
    return row.parse(line);
  }
  why = "unknown command '" + w[0] + "'";
  return false;
}

// `start-level N`: the way every level's playthrough begins, from the title
// through the level select with N unlocked, into level N. It stands for
// these commands, each reported under the start-level line.
bool expandStartLevel(const std::string& text, int line, std::vector<ScriptCommand>& out, std::string& why) {
  const std::vector<std::string> w = splitWords(text);
  int level = 0;
  if (w.size() != 2 || !toInt(w[1], level) || level < 1 || level > 20) {
    why = "'start-level' wants a level from 1 to 20";
    return false;
  }
  // Built from the parsed number and not from the word, so `start-level 05` still taps pc5 and
  // waits for Level5Layer.
  const std::string n = std::to_string(level);
  // The level has to be made available before select is tapped, so that the menu opens with it
  // unlocked. Each `within 1` allows up to 60 frames.
  const std::string steps[] = {"await scene PreloaderLayer within 1", "set available " + n, "tap-bone select",
                               "await scene MenuLayer within 1",     "tap-bone pc" + n,
                               "await scene Level" + n + "Layer within 1"};
  for (const std::string& step : steps) {
    ScriptCommand command;
    command.line = line;
    // The original line is kept as the text while `step` is what gets parsed, so a later failure
    // points at the line the script's writer can see.
    command.text = text;
    if (!parseLine(step, command, why)) return false;
    out.push_back(std::move(command));
  }
  return true;
}

}  // namespace

// Adding a row to kCommands changes this output, so the copy in the docs has to be renewed with
// it.
std::string scriptCommandTable() {
  std::string out = "| command | what it does | frames |\n|---|---|---|\n";
  for (const CommandRow& row : kCommands) {
    out += std::string("| ") + row.form + " | " + row.does + " | " + row.frames + " |\n";
  }
  return out;
}

std::string scriptExpectationTable() {
  std::string out = "| expectation | holds when |\n|---|---|\n";
  for (const ExpectationRow& row : kExpectations) out += std::string("| ") + row.form + " | " + row.holds + " |\n";
  return out;
}

// Stops at the first bad line. `out` is cleared at the start but then holds the commands read up
// to that line, so it is only usable when the result is true.
bool parseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
  out.file = file;
  out.commands.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before anything is skipped, so that blank and comment lines keep the numbers in
    // messages equal to those in an editor.
    ++number;
    // getline removes only the newline; a file with CRLF line ends would otherwise carry a
    // carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // '#' at the start of a word begins a comment (a label text may hold a '#' inside a word).
    for (size_t i = 0; i < line.size(); ++i) {
      // `tap 10 20 # start` is cut at the sign while `expect label a#b` stays whole. A label that
      // starts a word with '#' cannot be written: the text is gone before it is parsed.
      if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
        line.erase(i);
        break;
      }
    }
    const std::string trimmed = restAfterWords(line, 0);
    if (trimmed.empty()) continue;
    std::string why;
    // Reading element 0 is valid because `trimmed` is not empty. This one line can add six
    // commands, which is why it bypasses parseLine.
    if (splitWords(trimmed)[0] == kStartLevel) {
      if (!expandStartLevel(trimmed, number, out.commands, why)) {
        error = file + ":" + std::to_string(number) + ": " + why;
        return false;
      }
      continue;
    }
    // Made anew for every line, so no field of an earlier command leaks into the next.
    ScriptCommand command;
    command.line = number;
    command.text = trimmed;
    if (!parseLine(trimmed, command, why)) {
      error = file + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    out.commands.push_back(std::move(command));
  }
  return true;
}

// The path doubles as the file name in parse errors. A read failure has no line number, so its
// message has a different shape.
bool loadScript(const std::string& path, Script& out, std::string& error) {
  std::string text, why;
  if (!FileUtils::readFile(path, text, kMaxScriptBytes, &why)) {
    error = path + ": cannot read the script (" + why + ")";
    return false;
  }
  return parseScript(text, path, out, error);
}

std::string describeExpectation(const Expectation& e) {
  using K = Expectation::Kind;
  // There is no default case, so a compiler can warn when a new kind is not handled here.
  switch (e.kind) {
    case K::Scene: return "scene " + e.name;
    case K::Dialog: return "dialog " + e.name;
    case K::NoDialog: return "no-dialog";
    case K::Movement: return "movement " + e.name + " " + e.name2;
    case K::Touch: return std::string("touch ") + (e.on ? "on" : "off");
    case K::Coins: return "coins " + std::to_string(e.number);
    case K::Available: return "available " + std::to_string(e.number);
    case K::Current: return "current " + std::to_string(e.number);
    case K::Next: return "next " + std::to_string(e.number);
    case K::Sound: return std::string("sound ") + (e.on ? "on" : "off");
    case K::Music: return "music " + e.name;
    case K::NoMusic: return "no-music";
    case K::Effect: return "effect " + e.name;
    // The count appears only when one was written, which keeps `host foo 0` apart from `host foo`.
    case K::Host: return "host " + e.name + (e.hasNumber ? " " + std::to_string(e.number) : "");
    case K::Label: return "label " + e.name;
    case K::Tip: return "tip " + e.name;
    case K::Opacity: return "opacity " + e.name + " " + std::to_string(e.number);
  }
  return "?";
}

}  // namespace mw
