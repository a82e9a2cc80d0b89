// The script language's parser, the command line and the trace line format.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "InstallLayout.h"
#include "Options.h"
#include "Script.h"
#include "TraceRecorder.h"
#include "platform/FileUtils.h"

using namespace mw;
using K = ScriptCommand::Kind;
using E = Expectation::Kind;

namespace {

// Parses one line as a whole script and hands back its single command. It suits only lines that
// expand to exactly one command: `start-level` gives six and would be reported as a failure here.
ScriptCommand parseOne(const std::string& line) {
  Script script;
  std::string error;
  EXPECT_TRUE(parseScript(line + "\n", "t.mws", script, error)) << line << ": " << error;
  // The function returns a value, so a fatal ASSERT cannot be used; a wrong count is recorded and
  // an empty command returned, which keeps commands[0] from being read out of an empty list.
  if (script.commands.size() != 1) {
    ADD_FAILURE() << line << " gave " << script.commands.size() << " commands";
    return {};
  }
  return script.commands[0];
}

// Takes the text as it stands, newlines included, so a case can place its bad line anywhere. The
// fixed name bad.mws is the one the expected messages begin with.
std::string parseError(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_FALSE(parseScript(text, "bad.mws", script, error)) << text;
  return error;
}

}  // namespace

TEST(ScriptParser, CommandsAndTheirArguments) {
  ScriptCommand c = parseOne("wait 1.5");
  EXPECT_EQ(c.kind, K::Wait);
  EXPECT_DOUBLE_EQ(c.seconds, 1.5);

  // `frames`, the step number of a drag and the values of `set` share the field count; kind tells
  // which of them it is.
  c = parseOne("frames 7");
  EXPECT_EQ(c.kind, K::Frames);
  EXPECT_EQ(c.count, 7);

  c = parseOne("tap 10 -20.5");
  EXPECT_EQ(c.kind, K::Tap);
  EXPECT_FLOAT_EQ(c.x1, 10);
  EXPECT_FLOAT_EQ(c.y1, -20.5f);

  // Without `in ARMATURE` the armature stays empty, which is how a command that names no armature
  // is told from one that does.
  c = parseOne("tap-bone start");
  EXPECT_EQ(c.kind, K::TapBone);
  EXPECT_EQ(c.name, "start");
  EXPECT_EQ(c.armature, "");
  c = parseOne("tap-bone ok in pass_dialog");
  EXPECT_EQ(c.name, "ok");
  EXPECT_EQ(c.armature, "pass_dialog");

  // The step number is optional: four numbers leave count at kDefaultDragSteps, a fifth replaces
  // it.
  c = parseOne("drag 1 2 3 4");
  EXPECT_EQ(c.kind, K::Drag);
  EXPECT_EQ(c.count, kDefaultDragSteps);
  EXPECT_FLOAT_EQ(c.x2, 3);
  EXPECT_FLOAT_EQ(c.y2, 4);
  EXPECT_EQ(parseOne("drag 1 2 3 4 3").count, 3);

  // The two numbers after the bone's name land in x2 and y2, the fields that hold the end point of
  // a plain drag, and the last one is the step number.
  c = parseOne("drag-bone hammer -40 15 5");
  EXPECT_EQ(c.kind, K::DragBone);
  EXPECT_EQ(c.name, "hammer");
  EXPECT_FLOAT_EQ(c.x2, -40);
  EXPECT_FLOAT_EQ(c.y2, 15);
  EXPECT_EQ(c.count, 5);

  EXPECT_EQ(parseOne("press tip").name, "tip");
  EXPECT_EQ(parseOne("back").kind, K::Back);
  EXPECT_EQ(parseOne("background").kind, K::Background);
  EXPECT_EQ(parseOne("foreground").kind, K::Foreground);
  EXPECT_EQ(parseOne("restart").kind, K::Restart);
  c = parseOne("set coins 40");
  EXPECT_EQ(c.kind, K::SetCoins);
  EXPECT_EQ(c.count, 40);
  EXPECT_EQ(parseOne("set available 3").kind, K::SetAvailable);
  c = parseOne("set sound off");
  EXPECT_EQ(c.kind, K::SetSound);
  EXPECT_FALSE(c.on);
  EXPECT_EQ(parseOne("screenshot a/b.png").name, "a/b.png");

  // The time limit may be left out, and seconds then holds the default rather than 0.
  c = parseOne("wait-http");
  EXPECT_EQ(c.kind, K::WaitHttp);
  EXPECT_DOUBLE_EQ(c.seconds, kDefaultHttpWaitSeconds);
  EXPECT_DOUBLE_EQ(parseOne("wait-http 2").seconds, 2);
}

// Each row lists every field the expectation should fill, and those it should leave empty or 0, so
// an argument stored in the wrong field shows up as well.
TEST(ScriptParser, ExpectationsAndAwait) {
  struct Case {
    const char* line;
    E kind;
    const char* name;
    const char* name2;
    int number;
    // Tells a number that was written from one that was left out: `expect host showFullAd` and
    // `expect host showFullAd 0` both have number 0 and differ only here.
    bool hasNumber;
  };
  const Case cases[] = {
      {"expect scene Level3Layer", E::Scene, "Level3Layer", "", 0, false},
      {"expect dialog PassLevelLayer", E::Dialog, "PassLevelLayer", "", 0, false},
      {"expect no-dialog", E::NoDialog, "", "", 0, false},
      {"expect movement level3_cat close", E::Movement, "level3_cat", "close", 0, false},
      {"expect coins -5", E::Coins, "", "", -5, true},
      {"expect available 21", E::Available, "", "", 21, true},
      {"expect current 22", E::Current, "", "", 22, true},
      {"expect next 0", E::Next, "", "", 0, true},
      {"expect music audio/bg/bg1.mp3", E::Music, "audio/bg/bg1.mp3", "", 0, false},
      {"expect no-music", E::NoMusic, "", "", 0, false},
      {"expect effect audio/win.mp3", E::Effect, "audio/win.mp3", "", 0, false},
      {"expect host showFullAd", E::Host, "showFullAd", "", 0, false},
      {"expect host showFullAd 0", E::Host, "showFullAd", "", 0, true},
      {"expect label  Tap the   cat!  ", E::Label, "Tap the   cat!", "", 0, false},
      {"expect opacity pc2 200", E::Opacity, "pc2", "", 200, true},
  };
  // The checks do not stop the loop, so one run reports every row that differs, each under its
  // script line.
  for (const Case& c : cases) {
    const ScriptCommand cmd = parseOne(c.line);
    EXPECT_EQ(cmd.kind, K::Expect) << c.line;
    EXPECT_EQ(cmd.expectation.kind, c.kind) << c.line;
    EXPECT_EQ(cmd.expectation.name, c.name) << c.line;
    EXPECT_EQ(cmd.expectation.name2, c.name2) << c.line;
    EXPECT_EQ(cmd.expectation.number, c.number) << c.line;
    EXPECT_EQ(cmd.expectation.hasNumber, c.hasNumber) << c.line;
  }
  // Expectations that take on or off store the answer in the expectation's own flag, not in the
  // command's flag that `set sound` fills.
  EXPECT_TRUE(parseOne("expect touch on").expectation.on);
  EXPECT_FALSE(parseOne("expect sound off").expectation.on);

  ScriptCommand a = parseOne("await scene MenuLayer");
  EXPECT_EQ(a.kind, K::Await);
  EXPECT_DOUBLE_EQ(a.seconds, kDefaultAwaitSeconds);
  // The `within` part is taken off before the expectation's arguments are counted; otherwise
  // `movement`, which takes exactly two, would refuse this line.
  a = parseOne("await movement cat win within 2.5");
  EXPECT_EQ(a.expectation.kind, E::Movement);
  EXPECT_EQ(a.expectation.name2, "win");
  EXPECT_DOUBLE_EQ(a.seconds, 2.5);
  // A label text with spaces, then the time limit.
  a = parseOne("await label 40 coins left within 1");
  // The leading 40 remains part of the label's text, and only the closing `within 1` is cut from
  // it.
  EXPECT_EQ(a.expectation.name, "40 coins left");
  EXPECT_DOUBLE_EQ(a.seconds, 1);
}

TEST(ScriptParser, CommentsBlankLinesAndLineNumbers) {
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript("# heading\r\n\n   \nwait 1 # one second\r\nexpect label a#b\n  frames 2\n", "s.mws", script,
                          error))
      << error;
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].line, 4);
  // The stored text has lost the comment, the space before it and the line ending.
  EXPECT_EQ(script.commands[0].text, "wait 1");
  // '#' inside a word is text, not a comment.
  EXPECT_EQ(script.commands[1].expectation.name, "a#b");
  EXPECT_EQ(script.commands[2].line, 6);
  EXPECT_EQ(script.file, "s.mws");
}

// `start-level N` stands for the title-to-level-N prelude, each step under its line.
TEST(ScriptParser, StartLevelIsThePreludeIntoThatLevel) {
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript("# x\nstart-level 7\n", "s.mws", script, error)) << error;
  // Fatal, because the loop and the checks below index all six commands.
  ASSERT_EQ(script.commands.size(), 6u);
  using K = ScriptCommand::Kind;
  // The order matters: wait for the title, set the available level, then tap and wait twice, so
  // that no tap is sent before its scene is there.
  const K kinds[] = {K::Await, K::SetAvailable, K::TapBone, K::Await, K::TapBone, K::Await};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    // All six steps carry the line and text of the one line written, so a failure inside the
    // prelude points at something the script's reader can find.
    EXPECT_EQ(script.commands[i].line, 2);
    EXPECT_EQ(script.commands[i].text, "start-level 7");
  }
  EXPECT_EQ(script.commands[1].count, 7);
  EXPECT_EQ(script.commands[4].name, "pc7");
  EXPECT_EQ(script.commands[5].expectation.name, "Level7Layer");
}

TEST(ScriptParser, MalformedLinesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Messages are compared whole, so rewording one in the parser means changing it here. The limits
  // belong together: 86400 seconds at 60 frames each are 5184000 frames. 2147483647 still fits an
  // int and meets the limit's message, while 99999999999 does not fit and is told as no whole
  // number.
  const Case cases[] = {
      {"wait\n", "bad.mws:1: 'wait' takes 1 argument"},
      {"wait -1\n", "bad.mws:1: 'wait' wants seconds (0 or more), got -1"},
      {"wait 1s\n", "bad.mws:1: 'wait' wants seconds (0 or more), got 1s"},
      {"\n\nfly away\n", "bad.mws:3: unknown command 'fly'"},
      {"frames 1.5\n", "bad.mws:1: 'frames' wants a count of 0 or more, got 1.5"},
      {"tap 1\n", "bad.mws:1: 'tap' takes 2 arguments"},
      {"tap x 1\n", "bad.mws:1: 'tap' wants a number, got x"},
      {"tap-bone a on b\n", "bad.mws:1: 'tap-bone' takes NAME [in ARMATURE]"},
      {"drag 1 2 3 4 0\n", "bad.mws:1: 'drag' wants 1 or more steps, got 0"},
      {"press start\n", "bad.mws:1: 'press' wants menu, tip or music, got start"},
      {"back now\n", "bad.mws:1: 'back' takes 0 arguments"},
      {"set coins many\n", "bad.mws:1: 'set coins' wants a whole number, got many"},
      {"set speed 2\n", "bad.mws:1: 'set' knows available, coins and sound, not speed"},
      {"set sound maybe\n", "bad.mws:1: 'set sound' wants on or off, got maybe"},
      {"start-level 21\n", "bad.mws:1: 'start-level' wants a level from 1 to 20"},
      {"start-level\n", "bad.mws:1: 'start-level' wants a level from 1 to 20"},
      {"expect\n", "bad.mws:1: an expectation is missing"},
      {"expect weather sunny\n", "bad.mws:1: unknown expectation 'weather'"},
      {"expect coins 99999999999\n", "bad.mws:1: 'coins' wants a whole number, got 99999999999"},
      {"expect touch maybe\n", "bad.mws:1: 'touch' wants on or off, got maybe"},
      {"expect movement cat\n", "bad.mws:1: 'movement' takes 2 arguments"},
      {"expect host a 1 2\n", "bad.mws:1: 'host' takes a method and an optional count"},
      {"await no-dialog within soon\n", "bad.mws:1: 'await' wants seconds (0 or more), got soon"},
      {"await scene A within -1\n", "bad.mws:1: 'await' wants seconds (0 or more), got -1"},
      // Times and counts beyond what the frame clock holds (1e300 s once overflowed to 0 frames).
      {"wait 1e300\n", "bad.mws:1: 'wait' wants at most 86400 seconds, got 1e300"},
      {"wait 86400.5\n", "bad.mws:1: 'wait' wants at most 86400 seconds, got 86400.5"},
      {"await scene A within 1e20\n", "bad.mws:1: 'await' wants at most 86400 seconds, got 1e20"},
      {"wait-http 1e12\n", "bad.mws:1: 'wait-http' wants at most 86400 seconds, got 1e12"},
      {"frames 2147483647\n", "bad.mws:1: 'frames' wants at most 5184000 frames, got 2147483647"},
      {"drag 1 2 3 4 2147483647\n", "bad.mws:1: 'drag' wants at most 5184000 steps, got 2147483647"},
      {"tap 1e30 1\n", "bad.mws:1: 'tap' wants a coordinate within 1000000 of 0, got 1e30"},
      {"drag-bone a 1 -1e9\n", "bad.mws:1: 'drag-bone' wants a coordinate within 1000000 of 0, got -1e9"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseError(c.text), c.error) << c.text;
}

// A script that cannot be read, or is past the size limit (told before it
// is read: a sparse file claims any size), is one error naming the file and why.
TEST(ScriptParser, AFileThatCannotBeReadIsAnError) {
  const std::string huge = ::testing::TempDir() + "/huge-script.mws";
  { std::ofstream(huge) << "tap 1 1\n"; }
  // Lengthens the small file to one byte past the limit, 4194304 + 1 = 4194305, the smallest size
  // that must be refused. The added part is a hole, so it takes next to no disk space.
  ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kMaxScriptBytes) + 1), 0);
  // The limit appears here as digits, so a change of kMaxScriptBytes needs the same change in the
  // expected text.
  const struct {
    std::string path, error;
  } cases[] = {
      {"/nonexistent/x.mws", "/nonexistent/x.mws: cannot read the script (no such file)"},
      {huge, huge + ": cannot read the script (larger than 4194304 bytes (4194305))"},
      {"/", "/: cannot read the script (not a regular file)"},
  };
  for (const auto& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(loadScript(c.path, script, error));
    EXPECT_EQ(error, c.error);
  }
  ::unlink(huge.c_str());
}

TEST(DesktopOptions, ModesAndValues) {
  DesktopOptions o;
  std::string error;
  ASSERT_TRUE(parseDesktopOptions({"--headless", "--script", "a.mws", "--size", "800x600", "--lang", "zh",
                                   "--data-dir", "/tmp/d", "--fresh-data", "--trace", "t.jsonl", "--screenshots",
                                   "shots", "--show-bones", "--java-host", "--analytics-config", "c.json",
                                   "--assets", "/a"},
                                  o, error))
      << error;
  EXPECT_EQ(o.mode, DesktopOptions::Mode::Headless);
  EXPECT_EQ(o.script, "a.mws");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.language, "zh");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.freshData && o.showBones && o.javaHost);
  EXPECT_EQ(o.traceFile, "t.jsonl");
  EXPECT_EQ(o.screenshotDir, "shots");
  EXPECT_EQ(o.analyticsConfig, "c.json");
  EXPECT_EQ(o.assets, "/a");

  // Each command line gets a fresh options object, so that values set by the parse before cannot
  // pass for defaults.
  DesktopOptions w;
  ASSERT_TRUE(parseDesktopOptions({}, w, error));
  EXPECT_EQ(w.mode, DesktopOptions::Mode::Window);
  EXPECT_EQ(w.width, 1280);
  EXPECT_EQ(w.height, 720);
  // Compared with the functions' answers and not with fixed paths, since both depend on the
  // machine and the environment.
  EXPECT_EQ(w.dataDir, defaultDataDir());
  EXPECT_EQ(w.assets, installLayout().assetsDir());

  DesktopOptions d;
  ASSERT_TRUE(parseDesktopOptions({"--demo", "--screenshots", "out"}, d, error));
  EXPECT_EQ(d.mode, DesktopOptions::Mode::Demo);

  DesktopOptions h;  // headless without a script: start the game and end
  ASSERT_TRUE(parseDesktopOptions({"--headless"}, h, error));
  EXPECT_EQ(h.mode, DesktopOptions::Mode::Headless);
  EXPECT_TRUE(h.script.empty());
}

TEST(DesktopOptions, BadCommandLines) {
  // `10x10` is well formed, so it is refused for its size; the other `--size` rows are refused for
  // their form.
  const std::vector<std::vector<std::string>> bad = {
      {"--script", "a.mws"},               // script without headless
      {"--headless", "--demo", "--script", "a"},
      {"--size", "1280"},
      {"--size", "1280x"},
      {"--size", "10x10"},
      {"--size", "1280x720x3"},
      {"--lang", "qaa"},  // a code reserved for local use: never one of the game's
      {"--trace"},
      {"--frobnicate"},
  };
  for (const auto& args : bad) {
    DesktopOptions o;
    std::string error;
    EXPECT_FALSE(parseDesktopOptions(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(DesktopOptions, DefaultDataDirFollowsXdg) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the setenv calls below may invalidate the pointer that getenv
  // returned.
  const std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/x/share", 1);
  EXPECT_EQ(defaultDataDir(), "/x/share/mirthwick");
  // An empty XDG_DATA_HOME counts as unset, so the folder falls back to the one under HOME.
  setenv("XDG_DATA_HOME", "", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(defaultDataDir(), "/home/p/.local/share/mirthwick");
  if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(TraceLine, FrameAndTimeComeFirst) {
  TraceEvent e("music");
  // The fields come out in the order they were added, after frame, t and kind; the boolean is
  // written without quotes, and the time with four decimals (0.7 becomes 0.7000).
  e.add("action", "play").add("path", "audio/bg/bg0.mp3").add("loop", true);
  EXPECT_EQ(TraceRecorder::formatLine(e, 42, 0.7),
            R"({"frame":42,"t":0.7000,"kind":"music","action":"play","path":"audio/bg/bg0.mp3","loop":true})");
}

// docs/script-language.md holds the command and expectation tables exactly as
// the parser's own tables make them, so the two cannot drift. After changing a
// command, MIRTHWICK_UPDATE_DOCS=1 on this test writes the new tables into the page.
TEST(ScriptLanguageDocs, TablesAreTheParsersOwn) {
  const std::string path = MIRTHWICK_SOURCE_DIR "/docs/script-language.md";
  std::string page;
  ASSERT_TRUE(FileUtils::readFile(path, page, FileUtils::kMaxAssetBytes)) << path;
  struct Table {
    std::string header;
    std::string made;
  };
  const Table tables[] = {{"| command |", scriptCommandTable()}, {"| expectation |", scriptExpectationTable()}};
  // Changes go into a copy, and page keeps what was read, so the two can be compared before
  // writing.
  std::string updated = page;
  for (const Table& table : tables) {
    // Searched in the updated text, so the second table is found at its right place even when
    // replacing the first has moved it.
    const size_t begin = updated.find(table.header);
    ASSERT_NE(begin, std::string::npos) << path << " has no table starting " << table.header;
    size_t end = updated.find("\n\n", begin);
    // A table ends at the first blank line or at the end of the page. The + 1 keeps the newline of
    // its last row: in "| a |\n\nText" the blank line is found at 5, end becomes 6 and the table
    // is "| a |\n". The parser's tables must therefore end in a single newline.
    end = end == std::string::npos ? updated.size() : end + 1;
    const std::string written = updated.substr(begin, end - begin);
    if (written != table.made) updated.replace(begin, end - begin, table.made);
    // Not fatal, so both tables are handled and the write below is reached. A run that rewrites
    // the page still fails; the next one passes.
    EXPECT_EQ(written, table.made) << path << ": the table differs from the parser's (MIRTHWICK_UPDATE_DOCS=1 rewrites it)";
  }
  const char* update = std::getenv("MIRTHWICK_UPDATE_DOCS");
  // Only the value 1 allows writing, and a page that already matches is left untouched.
  if (update && std::string(update) == "1" && updated != page) {
    std::ofstream(path, std::ios::binary) << updated;
  }
}

