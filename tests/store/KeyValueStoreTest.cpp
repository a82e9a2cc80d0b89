// The plain key-value store: typed values, the file it keeps, damaged files,
// refused writes and the trace.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include "core/Trace.h"
#include "platform/FileUtils.h"
#include "store/KeyValueStore.h"
#include "store/StoreFileFormat.h"
#include "store/StoreTestSupport.h"

using mw::KeyValueStore;
using storetest::LogCapture;
using storetest::readAll;
using storetest::TempDir;

namespace {

bool existsAt(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::string storePath() const { return dir.file("UserDefault.kv"); }
  std::unique_ptr<KeyValueStore> open() { return std::make_unique<KeyValueStore>(storePath()); }
  TempDir dir;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopenAndAbsentKeysGiveDefaults) {
  // Bytes the file format must escape, and one value larger than a read buffer.
  const std::string awkward("tab\there\nline\rcr\\back\\x41 \x01\x7f" "\0zero", 33);
  std::string big(300000, 'q');
  big[12345] = '\n';
  {
    auto s = open();
    EXPECT_FALSE(s->isFileExist());
    EXPECT_TRUE(s->setStringForKey("text", "hello"));
    EXPECT_TRUE(s->setStringForKey("awkward", awkward));
    EXPECT_TRUE(s->setStringForKey("key\twith\nbreaks", "v"));
    EXPECT_TRUE(s->setStringForKey("", "empty key"));
    EXPECT_TRUE(s->setStringForKey("big", big));
    EXPECT_TRUE(s->setIntegerForKey("int", -2147483647 - 1));
    EXPECT_TRUE(s->setBoolForKey("yes", true));
    EXPECT_TRUE(s->setBoolForKey("no", false));
    EXPECT_TRUE(s->setDoubleForKey("pi", 3.141592653589793));
    EXPECT_TRUE(s->setDoubleForKey("tiny", 5e-324));
    EXPECT_TRUE(s->isFileExist());
  }
  LogCapture logs;
  auto s = open();
  EXPECT_EQ(s->getStringForKey("text"), "hello");
  EXPECT_EQ(s->getStringForKey("awkward"), awkward);
  EXPECT_EQ(s->getStringForKey("key\twith\nbreaks"), "v");
  EXPECT_EQ(s->getStringForKey(""), "empty key");
  EXPECT_EQ(s->getStringForKey("big"), big);
  EXPECT_EQ(s->getIntegerForKey("int"), -2147483647 - 1);
  EXPECT_TRUE(s->getBoolForKey("yes", false));
  EXPECT_FALSE(s->getBoolForKey("no", true));
  EXPECT_EQ(s->getDoubleForKey("pi"), 3.141592653589793);
  EXPECT_EQ(s->getDoubleForKey("tiny"), 5e-324);

  EXPECT_EQ(s->getStringForKey("absent", "dflt"), "dflt");
  EXPECT_EQ(s->getIntegerForKey("absent", 7), 7);
  EXPECT_TRUE(s->getBoolForKey("absent", true));
  EXPECT_EQ(s->getDoubleForKey("absent", 2.5), 2.5);
  EXPECT_EQ(s->getStringForKey(nullptr, "dflt"), "dflt");
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(KeyValueStoreTest, LaterWriteReplacesEarlierOfAnyType) {
  auto s = open();
  ASSERT_TRUE(s->setIntegerForKey("k", 1));
  ASSERT_TRUE(s->setStringForKey("k", "now a text"));
  ASSERT_TRUE(s->setIntegerForKey("n", 5));
  ASSERT_TRUE(s->setIntegerForKey("n", 6));
  s = open();
  EXPECT_EQ(s->getStringForKey("k"), "now a text");
  EXPECT_EQ(s->getIntegerForKey("n"), 6);
}

TEST_F(KeyValueStoreTest, ReadsConvertBetweenTypes) {
  auto s = open();
  ASSERT_TRUE(s->setIntegerForKey("int", 42));
  ASSERT_TRUE(s->setBoolForKey("bool", true));
  ASSERT_TRUE(s->setDoubleForKey("double", -2.75));
  ASSERT_TRUE(s->setStringForKey("digits", " 17 apples"));
  ASSERT_TRUE(s->setStringForKey("words", "apples"));
  ASSERT_TRUE(s->setStringForKey("huge", "99999999999999"));
  EXPECT_EQ(s->getStringForKey("int"), "42");
  EXPECT_EQ(s->getStringForKey("bool"), "true");
  EXPECT_EQ(s->getDoubleForKey("int"), 42.0);
  EXPECT_TRUE(s->getBoolForKey("int"));
  EXPECT_EQ(s->getIntegerForKey("bool"), 1);
  EXPECT_EQ(s->getIntegerForKey("double"), -2);
  EXPECT_EQ(s->getIntegerForKey("digits"), 17);
  EXPECT_EQ(s->getIntegerForKey("words", 9), 0);
  EXPECT_FALSE(s->getBoolForKey("words", true));
  EXPECT_EQ(s->getIntegerForKey("huge"), 2147483647);
}

TEST_F(KeyValueStoreTest, FileIsHeaderEntriesAndCheckedEndLine) {
  {
    auto s = open();
    ASSERT_TRUE(s->setIntegerForKey("b", 2));
    ASSERT_TRUE(s->setStringForKey("a", "x\ty"));
  }
  std::string data = readAll(storePath());
  // The header, entries in key order, then an END line of entry count, byte
  // count and CRC-32 (of "MWKV 2\na\tstring\tx\\ty\nb\tint\t2\n").
  EXPECT_EQ(data, "MWKV 2\na\tstring\tx\\ty\nb\tint\t2\nEND 2 29 5ccdbc56\n");
  // The file before the last write is kept beside it.
  EXPECT_EQ(readAll(storePath() + ".prev"), "MWKV 2\nb\tint\t2\nEND 1 15 bdd029e3\n");
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"UserDefault.kv", "UserDefault.kv.prev"}));
}

// A file written by the store's first release (format version 1, its CRC-32
// computed by hand, byte at a time) loads, is written back at once as the
// current version (the old file kept byte for byte as the previous
// generation), and is what the same values written anew make.
TEST_F(KeyValueStoreTest, AVersionOneFileIsUpgradedAndWrittenBackAsTheCurrentVersion) {
  const std::string sample = readAll(MIRTHWICK_SOURCE_DIR "/tests/store/data/written-before.kv");
  ASSERT_FALSE(sample.empty());
  storetest::writeAll(storePath(), sample);
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  LogCapture logs;
  {
    auto s = open();
    EXPECT_EQ(s->getStringForKey("every byte"), everyByte);
    EXPECT_EQ(s->getStringForKey("key\twith\ncontrols\\"), "value\r\n\t\\x");
    EXPECT_EQ(s->getIntegerForKey("AVAILABEL_LEVELS"), 7);
    EXPECT_EQ(s->getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_TRUE(s->getBoolForKey("icon@2x"));
    EXPECT_EQ(s->getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(s->getStringForKey("\xe4\xb8\xad\xe6\x96\x87"), "\xe5\x80\xbc");
  }
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find("is format version 1; upgraded it to version 2"), std::string::npos)
      << logs.lines()[0];
  ASSERT_EQ(sample.compare(0, 7, "MWKV 1\n"), 0);
  EXPECT_EQ(readAll(storePath() + ".prev"), sample);
  const std::string upgraded = readAll(storePath());
  EXPECT_EQ(upgraded.compare(0, 7, "MWKV 2\n"), 0);
  EXPECT_EQ(upgraded.substr(7, upgraded.rfind("END ") - 7), sample.substr(7, sample.rfind("END ") - 7))
      << "the entries are kept as they were";
  open();
  EXPECT_EQ(logs.lines().size(), 1u) << "upgraded once";

  TempDir again;
  {
    KeyValueStore s(again.file("UserDefault.kv"));
    s.setStringForKey("every byte", everyByte);
    s.setStringForKey("key\twith\ncontrols\\", "value\r\n\t\\x");
    s.setIntegerForKey("AVAILABEL_LEVELS", 7);
    s.setIntegerForKey("negative", -2147483647 - 1);
    s.setBoolForKey("icon@2x", true);
    s.setDoubleForKey("ratio", 0.1);
    s.setStringForKey("\xe4\xb8\xad\xe6\x96\x87", "\xe5\x80\xbc");
  }
  EXPECT_EQ(readAll(again.file("UserDefault.kv")), upgraded);
}

// A damaged store whose previous generation is of the older version: the
// store goes back to it and writes its values back as the current version.
TEST_F(KeyValueStoreTest, AnOlderPreviousGenerationIsUpgradedWhenTheStoreFallsBackToIt) {
  const std::string older = readAll(MIRTHWICK_SOURCE_DIR "/tests/store/data/written-before.kv");
  ASSERT_EQ(older.compare(0, 7, "MWKV 1\n"), 0);
  storetest::writeAll(storePath() + ".prev", older);
  storetest::writeAll(storePath(), "MWKV 2\nhalf a");
  LogCapture logs;
  {
    auto s = open();
    EXPECT_EQ(s->getIntegerForKey("AVAILABEL_LEVELS"), 7);
  }
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find("went back to the previous generation"), std::string::npos) << logs.lines()[0];
  const std::string written = readAll(storePath());
  EXPECT_EQ(written.compare(0, 7, "MWKV 2\n"), 0) << written;
  EXPECT_EQ(open()->getIntegerForKey("AVAILABEL_LEVELS"), 7);
  EXPECT_EQ(readAll(storePath()), written);
  EXPECT_EQ(logs.lines().size(), 1u) << "read as the current version from then on";
}

// A file of a newer format version, written by a later program, is never
// moved aside or written over: its values are read when it still has this
// version's layout (defaults otherwise), writes live in memory only, and one
// line says so. The same holds for a newer previous generation that a
// damaged store falls back to.
TEST_F(KeyValueStoreTest, ANewerVersionFileIsReadWhenItCanBeAndNeverWritten) {
  std::string current;
  {
    auto s = open();
    ASSERT_TRUE(s->setIntegerForKey("coins", 140));
    ASSERT_TRUE(s->setIntegerForKey("AVAILABEL_LEVELS", 6));
    current = readAll(storePath());
  }
  // The same layout under version 3, sealed with its own END line.
  std::string body = "MWKV 3\n" + current.substr(7, current.rfind("END ") - 7);
  const std::string layoutKept = body + mw::storefile::endLine(2, body.size(), mw::storefile::crc(body.data(), body.size()));
  const struct {
    const char* name;
    std::string file;
    bool previousOnly;  // the newer file is the previous generation of a damaged store
    int coins;          // as read
    const char* says;
  } cases[] = {
      {"same layout", layoutKept, false, 140, "read its values"},
      {"another layout", "MWKV 3\n{\"coins\": 140}\n", false, 100, "cannot read it (truncated (no END line))"},
      {"far newer", "MWKV 123456789\nwhatever\n", false, 100, "started on defaults"},
      {"newer previous", layoutKept, true, 140, "damaged (checksum mismatch); moved it aside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir here;
    const std::string path = here.file("UserDefault.kv");
    const std::string written = c.previousOnly ? path + ".prev" : path;
    storetest::writeAll(written, c.file);
    if (c.previousOnly) storetest::writeAll(path, "MWKV 2\ncoins\tint\t7\nEND 1 19 00000000\n");
    LogCapture logs;
    KeyValueStore s(path);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("is format version"), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find("nothing is saved"), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find(c.says), std::string::npos) << logs.lines()[0];
    EXPECT_TRUE(s.isReadOnly());
    EXPECT_EQ(s.getIntegerForKey("coins", 100), c.coins);
    EXPECT_FALSE(s.setIntegerForKey("coins", 90));
    EXPECT_EQ(s.getIntegerForKey("coins"), 90) << "kept in memory";
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(logs.lines().size(), 1u) << "said once";
    EXPECT_EQ(readAll(written), c.file) << "byte for byte as it was";
    std::vector<std::string> expected = {c.previousOnly ? "UserDefault.kv.damaged-1" : "UserDefault.kv"};
    if (c.previousOnly) expected.push_back("UserDefault.kv.prev");
    EXPECT_EQ(here.list(), expected);
  }
}

// Large values of arbitrary bytes come back exactly, however the bytes that
// need escaping fall among the others.
TEST_F(KeyValueStoreTest, LargeValuesOfEveryByteRoundTrip) {
  std::mt19937 rng(7);
  std::vector<std::string> values;
  for (size_t size : {1u, 7u, 8u, 9u, 100u, 5000u, 100000u, 1u << 20}) {
    std::string v(size, '\0');
    for (char& c : v) c = static_cast<char>(rng());
    values.push_back(v);
  }
  std::string dense;  // every byte value next to every other, at every offset
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; b += 17) dense += {static_cast<char>(a), static_cast<char>(b)};
  values.push_back(dense);
  values.push_back(std::string(100003, '\\'));
  {
    auto s = open();
    for (size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(s->setStringForKey(("v" + std::to_string(i)).c_str(), values[i]));
  }
  LogCapture logs;
  auto s = open();
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(s->getStringForKey(("v" + std::to_string(i)).c_str()), values[i]) << i;
  EXPECT_TRUE(logs.lines().empty());
}

// A tail edit (a queue's closing bracket replaced by a record and the bracket)
// builds only the new bytes again: after any run of edits the file must be
// byte for byte the one a whole rewrite of the same values makes, and read back.
TEST_F(KeyValueStoreTest, TailEditsWriteTheSameFileAsWholeWrites) {
  const std::string longPlain(9000, 'p'), longEscaped = std::string(5000, 'e') + "\\q\t" + std::string(5000, 'f');
  struct Case {
    const char* what;
    std::string start;                      // the text before the edits
    std::vector<std::string> tails;         // each replaces the last 2 bytes
  };
  const Case cases[] = {
      {"short, plain", "[1]\n", {",2]\n", ",3]\n"}},
      {"long, plain", "[" + longPlain + "]\n", {",{\"a\":1}]\n", ",{\"a\":2}]\n", ",{\"a\":3}]\n"}},
      {"long, plain, then a tail to escape", "[" + longPlain + "]\n", {",\"x\\\"y\"]\n", ",\"tab\there\"]\n", ",4]\n"}},
      {"long, escaped already", "[" + longEscaped + "]\n", {",5]\n", ",\"\x01\"]\n", ",6]\n"}},
      {"tails longer than the margin", "[" + longPlain + "]\n", {"," + std::string(200, 'r') + "]\n", ",7]\n"}},
      {"from empty", "", {"[8]\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir edited, whole;
    std::string expected = c.start;
    {
      KeyValueStore s(edited.file("UserDefault.kv"));
      ASSERT_TRUE(s.setIntegerForKey("AVAILABEL_LEVELS", 3));
      ASSERT_TRUE(s.setStringForKey("z_small", "after"));
      if (!c.start.empty()) {
        ASSERT_TRUE(s.setStringForKey("queue", c.start));
      }
      for (const std::string& tail : c.tails) {
        const size_t keep = expected.size() >= 2 ? expected.size() - 2 : 0;
        expected = expected.substr(0, keep) + tail;
        const uint64_t before = s.getRevision("queue");
        ASSERT_TRUE(s.replaceStringTail("queue", keep, tail));
        EXPECT_NE(s.getRevision("queue"), before);
        ASSERT_NE(s.peekString("queue"), nullptr);
        EXPECT_EQ(*s.peekString("queue"), expected);
      }
    }
    {
      KeyValueStore s(whole.file("UserDefault.kv"));
      ASSERT_TRUE(s.setIntegerForKey("AVAILABEL_LEVELS", 3));
      ASSERT_TRUE(s.setStringForKey("z_small", "after"));
      ASSERT_TRUE(s.setStringForKey("queue", expected));
    }
    EXPECT_EQ(readAll(edited.file("UserDefault.kv")), readAll(whole.file("UserDefault.kv")));
    LogCapture logs;
    KeyValueStore reopened(edited.file("UserDefault.kv"));
    EXPECT_EQ(reopened.getStringForKey("queue"), expected);
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
  }
}

// What a write keeps of each entry (its line's plain part, the escaping of
// the rest, the CRCs) must after every kind of edit give the file a store
// that holds the same values and built nothing before writes: each step of
// each case is checked against such a freshly written file.
TEST_F(KeyValueStoreTest, KeptLinesWriteTheSameFileAsAFreshStoreAfterEveryEdit) {
  const std::string plain(5000, 'p');
  struct Step {
    enum { kSet, kTail, kSetInt, kReopen } what;
    std::string text;  // kSet: the text; kTail: the tail
    size_t keep;       // kTail: bytes kept (npos: all but the last 2)
  };
  const size_t npos = std::string::npos;
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"an escape early, tails after it",
       {{Step::kSet, "\t" + plain + "]\n", 0}, {Step::kTail, ",1]\n", npos}, {Step::kTail, ",\"\\\"]\n", npos}}},
      {"the only escape near the end, then a tail without one",
       {{Step::kSet, plain + "\x01]", 0}, {Step::kTail, "2]", npos}, {Step::kTail, "\r\n", npos}}},
      {"plain, then tails that escape, then plain again",
       {{Step::kSet, "[" + plain + "]", 0}, {Step::kTail, "\\]", 1}, {Step::kTail, "x]", 2}, {Step::kTail, "]", 1}}},
      {"a tail from before the kept mark",
       {{Step::kSet, "[" + plain + "\n]\n", 0}, {Step::kTail, "\tz]\n", 100}, {Step::kTail, "q", 4000}}},
      {"a line that grows past and shrinks below the gathered size",
       {{Step::kSet, std::string(4080, 'g') + "]\n", 0},
        {Step::kTail, std::string(40, '\n'), npos},
        {Step::kTail, "]", 10},
        {Step::kTail, std::string(5000, '\\'), 9}}},
      {"another type and back",
       {{Step::kSet, plain + "\n", 0}, {Step::kSetInt, "", 0}, {Step::kTail, "7\n", 0}, {Step::kTail, "\n", npos}}},
      {"reopened, then tails",
       {{Step::kSet, "[" + plain + "\x7f]\n", 0},
        {Step::kReopen, "", 0},
        {Step::kTail, ",3]\n", npos},
        {Step::kReopen, "", 0},
        {Step::kTail, ",\x1b]\n", npos}}},
      {"the same text set again after a tail",
       {{Step::kSet, plain + "]\n", 0}, {Step::kTail, ",4]\n", npos}, {Step::kSet, plain + ",4]\n", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir edited;
    auto s = std::make_unique<KeyValueStore>(edited.file("UserDefault.kv"));
    ASSERT_TRUE(s->setIntegerForKey("AVAILABEL_LEVELS", 3));
    ASSERT_TRUE(s->setStringForKey("z_small", "after\tit"));
    std::string expected;
    bool isInt = false;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      switch (step.what) {
        case Step::kSet:
          ASSERT_TRUE(s->setStringForKey("queue", step.text));
          expected = step.text;
          isInt = false;
          break;
        case Step::kTail: {
          const size_t keep = step.keep == npos ? expected.size() - 2 : step.keep;
          ASSERT_TRUE(s->replaceStringTail("queue", keep, step.text));
          expected = expected.substr(0, std::min(keep, expected.size())) + step.text;
          isInt = false;
          break;
        }
        case Step::kSetInt:
          ASSERT_TRUE(s->setIntegerForKey("queue", 12));
          expected = "12";
          isInt = true;
          break;
        case Step::kReopen:
          s.reset();
          s = std::make_unique<KeyValueStore>(edited.file("UserDefault.kv"));
          break;
      }
      ASSERT_EQ(s->getStringForKey("queue"), expected);
      TempDir fresh;
      {
        KeyValueStore f(fresh.file("UserDefault.kv"));
        ASSERT_TRUE(f.setIntegerForKey("AVAILABEL_LEVELS", 3));
        ASSERT_TRUE(f.setStringForKey("z_small", "after\tit"));
        ASSERT_TRUE(isInt ? f.setIntegerForKey("queue", 12) : f.setStringForKey("queue", expected));
      }
      ASSERT_EQ(readAll(edited.file("UserDefault.kv")), readAll(fresh.file("UserDefault.kv")));
    }
    s.reset();
    LogCapture logs;
    KeyValueStore reopened(edited.file("UserDefault.kv"));
    EXPECT_EQ(reopened.getStringForKey("queue"), expected);
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
  }
}

// The store file and its previous generation are the player's alone.
TEST_F(KeyValueStoreTest, TheFileIsWrittenForItsOwnerOnly) {
  const mode_t old = ::umask(022);
  storetest::writeAll(storePath(), "");
  ::chmod(storePath().c_str(), 0644);
  {
    auto s = open();  // the empty file is damage: moved aside
    ASSERT_TRUE(s->setIntegerForKey("a", 1));
    ASSERT_TRUE(s->setIntegerForKey("a", 2));
  }
  ::umask(old);
  for (const char* name : {"UserDefault.kv", "UserDefault.kv.prev"}) {
    struct stat st;
    ASSERT_EQ(::stat(dir.file(name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 07777, 0600u) << name;
  }
}

// Something other than a regular file at the store's path (a FIFO would
// block the opening read for ever) is refused as damage, without blocking.
TEST_F(KeyValueStoreTest, OnlyARegularFileIsRead) {
  ASSERT_EQ(::mkfifo(storePath().c_str(), 0600), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<std::string> lines;
    mw::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    KeyValueStore s(storePath());
    if (lines.size() != 1 || lines[0].find("not a regular file") == std::string::npos) _exit(10);
    if (!s.setIntegerForKey("n", 4)) _exit(11);
    _exit(0);
  }
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 500 && done == 0; ++i) {
    done = ::waitpid(child, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "opening the store blocked on the FIFO";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "child check failed";
  struct stat st;
  ASSERT_EQ(::stat(dir.file("UserDefault.kv.damaged-1").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "moved aside as it was";
  EXPECT_EQ(open()->getIntegerForKey("n"), 4);
}

TEST_F(KeyValueStoreTest, StaleTempFileFromKilledWriterIsIgnoredAndRemoved) {
  {
    auto s = open();
    ASSERT_TRUE(s->setIntegerForKey("coins", 10));
  }
  storetest::writeAll(storePath() + ".tmp", "MWKV 1\ncoins\tint\t99");  // half a write
  LogCapture logs;
  auto s = open();
  EXPECT_EQ(s->getIntegerForKey("coins"), 10);
  EXPECT_EQ(dir.list(), std::vector<std::string>{"UserDefault.kv"});
  EXPECT_TRUE(logs.lines().empty());
}

// Damaged files: each is moved aside untouched, reported once, and the store
// goes back to the previous generation (the file before the last write) and
// keeps working.
struct Damage {
  const char* name;
  std::string (*damage)(const std::string& good);
  const char* fault;  // a word the log line names
};

const Damage kDamages[] = {
    {"Empty", [](const std::string&) { return std::string(); }, "empty"},
    {"CutInEntry", [](const std::string& g) { return g.substr(0, 20); }, "truncated"},
    {"CutBeforeEnd", [](const std::string& g) { return g.substr(0, g.rfind("END")); }, "truncated"},
    {"CutInEndLine", [](const std::string& g) { return g.substr(0, g.size() - 3); }, "truncated"},
    {"Garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n garbage \xff\xfe", 17); }, "header"},
    {"FlippedBodyByte",
     [](const std::string& g) {
       std::string d = g;
       d[d.find("1234")] = '9';
       return d;
     },
     "checksum"},
    {"EntryDropped",
     [](const std::string& g) {
       std::string d = g;
       size_t at = d.find("b\t");
       return d.erase(at, d.find('\n', at) + 1 - at);
     },
     "length"},
    {"VersionZero",
     [](const std::string& g) {
       std::string d = g;
       d[5] = '0';
       return d;
     },
     "unsupported version '0'"},
};

class KeyValueStoreDamageTest : public KeyValueStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(KeyValueStoreDamageTest, DamagedFileIsMovedAsideAndThePreviousGenerationIsUsed) {
  {
    auto s = open();
    ASSERT_TRUE(s->setIntegerForKey("a", 1234));
    ASSERT_TRUE(s->setStringForKey("b", "second entry"));  // the last write: lost with the damage
  }
  const std::string damaged = GetParam().damage(readAll(storePath()));
  storetest::writeAll(storePath(), damaged);
  // An earlier damaged file already holds the first free name.
  storetest::writeAll(storePath() + ".damaged-1", "older");

  LogCapture logs;
  auto s = open();
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find(storePath()), std::string::npos) << logs.lines()[0];
  EXPECT_NE(logs.lines()[0].find(GetParam().fault), std::string::npos) << logs.lines()[0];
  EXPECT_NE(logs.lines()[0].find("previous generation"), std::string::npos) << logs.lines()[0];
  EXPECT_EQ(s->getIntegerForKey("a", -1), 1234);
  EXPECT_EQ(s->getStringForKey("b", "none"), "none");
  EXPECT_FALSE(s->isFileExist());

  EXPECT_TRUE(s->setIntegerForKey("a", 5));
  s = open();
  EXPECT_EQ(s->getIntegerForKey("a"), 5);
  EXPECT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(readAll(storePath() + ".damaged-2"), damaged);
  EXPECT_EQ(readAll(storePath() + ".damaged-1"), "older");
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"UserDefault.kv", "UserDefault.kv.damaged-1",
                                                  "UserDefault.kv.damaged-2", "UserDefault.kv.prev"}));
}

INSTANTIATE_TEST_SUITE_P(Faults, KeyValueStoreDamageTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A store file past the size limit (a sparse file claims any size and takes
// no disk) is damage told by its size: moved aside unread, and the previous
// generation used, or the store starts empty when that is huge as well.
TEST_F(KeyValueStoreTest, AFileLargerThanTheLimitIsDamageFoundWithoutReadingIt) {
  for (const bool hugePrevious : {false, true}) {
    TempDir here;
    const std::string path = here.file("UserDefault.kv");
    {
      KeyValueStore s(path);
      ASSERT_TRUE(s.setIntegerForKey("coins", 7));
      ASSERT_TRUE(s.setIntegerForKey("coins", 9));
    }
    ASSERT_EQ(::truncate(path.c_str(), 30LL << 30), 0);
    if (hugePrevious) {
      ASSERT_EQ(::truncate((path + ".prev").c_str(), KeyValueStore::kMaxFileBytes + 1), 0);
    }
    struct rusage before, after;
    ::getrusage(RUSAGE_SELF, &before);
    LogCapture logs;
    KeyValueStore s(path);
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB more at peak";
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("larger than 268435456 bytes"), std::string::npos) << logs.lines()[0];
    EXPECT_EQ(s.getIntegerForKey("coins", -1), hugePrevious ? -1 : 7);
    struct stat st;
    ASSERT_EQ(::stat((path + ".damaged-1").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 30LL << 30) << "moved aside as it was";
    EXPECT_EQ(existsAt(path + ".prev.damaged-1"), hugePrevious);
    ASSERT_TRUE(s.setIntegerForKey("coins", 11));
    EXPECT_EQ(KeyValueStore(path).getIntegerForKey("coins"), 11);
  }
}

// Without a whole previous generation a damaged store starts empty; a
// damaged previous generation is moved aside too, never written over.
TEST_F(KeyValueStoreTest, WithoutAWholePreviousGenerationADamagedStoreStartsEmpty) {
  const struct {
    const char* name;
    const char* previous;  // nullptr: none
    const char* says;
  } cases[] = {
      {"no previous generation", nullptr, "no previous generation"},
      {"a damaged previous generation", "MWKV 1\nhalf", "damaged too"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir here;
    const std::string path = here.file("UserDefault.kv");
    storetest::writeAll(path, "MWKV 1\nbroken");
    if (c.previous) storetest::writeAll(path + ".prev", c.previous);
    LogCapture logs;
    KeyValueStore s(path);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find(c.says), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find("started empty"), std::string::npos) << logs.lines()[0];
    EXPECT_EQ(s.getIntegerForKey("a", -1), -1);
    ASSERT_TRUE(s.setIntegerForKey("a", 1));
    ASSERT_TRUE(s.setIntegerForKey("a", 2));
    EXPECT_EQ(readAll(path + ".damaged-1"), "MWKV 1\nbroken");
    if (c.previous) {
      EXPECT_EQ(readAll(path + ".prev.damaged-1"), c.previous);
    }
    EXPECT_EQ(KeyValueStore(path + ".prev").getIntegerForKey("a"), 1);
  }
}

// A store file gone missing while its previous generation is there (a write
// on a platform without hard links cut short, or the file removed by hand)
// goes back to that generation, saying so.
TEST_F(KeyValueStoreTest, AMissingFileWithAPreviousGenerationGoesBackToIt) {
  {
    auto s = open();
    ASSERT_TRUE(s->setIntegerForKey("a", 1));
    ASSERT_TRUE(s->setIntegerForKey("a", 2));
  }
  ASSERT_EQ(::unlink(storePath().c_str()), 0);
  LogCapture logs;
  auto s = open();
  EXPECT_EQ(s->getIntegerForKey("a"), 1);
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find("missing"), std::string::npos) << logs.lines()[0];
}

// Sets or clears the immutable flag of a folder (nothing in it can be
// renamed or created); false where the file system or rights refuse it.
bool setImmutable(const std::string& dir, bool on) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// A damaged file that cannot be moved aside is never written over: writes
// fail until it can be moved, then it is moved and the write goes through.
TEST_F(KeyValueStoreTest, DamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
  storetest::writeAll(storePath(), "MWKV 1\nhalf a");
  if (!setImmutable(dir.path(), true)) GTEST_SKIP() << "no immutable folders here";
  struct Unlock {
    std::string dir;
    ~Unlock() { setImmutable(dir, false); }
  } unlock{dir.path()};

  LogCapture logs;
  auto s = open();
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find("could not be moved aside"), std::string::npos) << logs.lines()[0];
  EXPECT_FALSE(s->setIntegerForKey("n", 1));
  EXPECT_EQ(s->getIntegerForKey("n"), 1);
  EXPECT_EQ(readAll(storePath()), "MWKV 1\nhalf a");

  ASSERT_TRUE(setImmutable(dir.path(), false));
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(readAll(storePath() + ".damaged-1"), "MWKV 1\nhalf a");
  EXPECT_EQ(open()->getIntegerForKey("n"), 1);
}

// A write the disk refuses (here: a file size limit, as a full disk would)
// reports false with one log line, keeps the value in memory and leaves the
// old file whole; a later flush once there is room writes it.
TEST_F(KeyValueStoreTest, RefusedWriteKeepsOldFileAndValueInMemory) {
  {
    auto s = open();
    ASSERT_TRUE(s->setStringForKey("small", "old"));
  }
  const std::string before = readAll(storePath());
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child must not run gtest code: report through the exit status.
    std::vector<std::string> lines;
    mw::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = {4096, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(10);
    KeyValueStore s(storePath());
    if (s.setStringForKey("big", std::string(100000, 'z'))) _exit(11);
    if (lines.size() != 1 || lines[0].find(storePath()) == std::string::npos) _exit(12);
    if (s.getStringForKey("big").size() != 100000) _exit(13);
    if (s.setStringForKey("small", "new")) _exit(14);  // still too big as a whole
    if (readAll(storePath()) != before) _exit(15);
    if (mw::FileUtils::fileExists(s.tempFilePath())) _exit(16);
    lim.rlim_cur = RLIM_INFINITY;
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(17);
    if (!s.flush()) _exit(18);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "child check failed";
  auto s = open();
  EXPECT_EQ(s->getStringForKey("small"), "new");
  EXPECT_EQ(s->getStringForKey("big"), std::string(100000, 'z'));
}

TEST_F(KeyValueStoreTest, WriteIntoMissingFolderFailsWithOneLogLine) {
  KeyValueStore s(dir.file("gone/UserDefault.kv"));
  LogCapture logs;
  EXPECT_FALSE(s.setIntegerForKey("n", 3));
  EXPECT_EQ(s.getIntegerForKey("n"), 3);
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find("gone/UserDefault.kv"), std::string::npos);
  EXPECT_NE(logs.lines()[0].find("\"n\""), std::string::npos) << logs.lines()[0];
  EXPECT_FALSE(s.setStringForKey(nullptr, "x"));
}

TEST_F(KeyValueStoreTest, EveryWriteReachesTheTraceWithItsTypedValue) {
  std::vector<mw::TraceEvent> events;
  mw::Trace::setListener([&events](const mw::TraceEvent& e) {
    if (e.kind == "store") events.push_back(e);
  });
  auto s = open();
  s->setStringForKey("t", "v");
  s->setIntegerForKey("i", 4);
  s->setIntegerForKey("i", 4);  // unchanged, still a write the caller made
  s->setBoolForKey("b", true);
  s->setDoubleForKey("d", 0.5);
  mw::Trace::setListener(nullptr);
  ASSERT_EQ(events.size(), 5u);
  const char* types[] = {"string", "int", "int", "bool", "double"};
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].text("type"), types[i]);
  EXPECT_EQ(events[0].text("key"), "t");
  EXPECT_EQ(std::get<std::string>(events[0].fields[2].second), "v");
  EXPECT_EQ(std::get<int64_t>(events[1].fields[2].second), 4);
  EXPECT_EQ(std::get<bool>(events[3].fields[2].second), true);
  EXPECT_EQ(std::get<double>(events[4].fields[2].second), 0.5);
}

TEST_F(KeyValueStoreTest, SharedStoreLivesInWritableFolder) {
  mw::FileUtils::shared().setWritablePath(dir.path());
  KeyValueStore* s = KeyValueStore::shared();
  EXPECT_EQ(s, KeyValueStore::shared());
  EXPECT_EQ(s->getFilePath(), storePath());
  ASSERT_TRUE(s->setIntegerForKey("AVAILABEL_LEVELS", 3));
  KeyValueStore::purgeShared();
  EXPECT_EQ(KeyValueStore::shared()->getIntegerForKey("AVAILABEL_LEVELS"), 3);
  KeyValueStore::purgeShared();
}

}  // namespace
