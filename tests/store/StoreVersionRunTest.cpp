// The real program on a store file of a newer format version, written by a
// later release: it shows the progress the file holds when it can read it,
// plays on (coins spent and won live in memory), says once why nothing is
// saved, and leaves the file byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop/CommandRun.h"
#include "store/StoreFileFormat.h"
#include "store/StoreTestSupport.h"

namespace {

CommandRun play(const storetest::TempDir& dir, const std::string& script) {
  storetest::writeAll(dir.file("run.mws"), script);
  return runCommand("env -u DISPLAY " MIRTHWICK_PROGRAM " --headless --data-dir '" + dir.file("data") +
                    "' --script '" + dir.file("run.mws") + "' 2>&1");
}

// The same entries under another version number, with an END line that matches.
std::string asVersion(const std::string& file, int version) {
  const std::string body =
      mw::storefile::header(version) + file.substr(file.find('\n') + 1, file.rfind("END ") - file.find('\n') - 1);
  const size_t entries = static_cast<size_t>(std::count(body.begin(), body.end(), '\n')) - 1;
  return body + mw::storefile::endLine(entries, body.size(), mw::storefile::crc(body.data(), body.size()));
}

TEST(StoreVersionRun, ANewerVersionStoreIsShownWhenReadableAndNeverWritten) {
  storetest::TempDir dir;
  const CommandRun made = play(dir, "await scene PreloaderLayer within 1\nset available 5\nset coins 55\n");
  ASSERT_EQ(made.status, 0) << made.output;
  const std::string store = dir.file("data/UserDefault.kv");
  const std::string readable = asVersion(storetest::readAll(store), 3);
  const struct {
    const char* name;
    std::string file;
    const char* shown;  // the expectations of what the game shows at the title
  } cases[] = {
      {"readable", readable, "expect available 5\nexpect coins 55\n"},
      {"another layout", "MWKV 3\n[\"coins\", 55]\n", "expect available 1\nexpect coins 100\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    storetest::writeAll(store, c.file);
    const CommandRun run = play(dir, std::string("await scene PreloaderLayer within 1\n") + c.shown +
                                         "set coins 30\nexpect coins 30\nset available 9\ntap-bone select\n"
                                         "await scene MenuLayer within 1\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string line = "is format version 3, newer than this program's 2";
    const size_t at = run.output.find(line);
    EXPECT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << "said once:\n" << run.output;
    EXPECT_EQ(storetest::readAll(store), c.file) << "byte for byte as it was";
    EXPECT_FALSE(storetest::readAll(dir.file("data/UserDefault.kv.damaged-1")).size()) << "never moved aside";
  }
}

}  // namespace
