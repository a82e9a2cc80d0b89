// Kills a writer at random moments and checks that the store file is always
// whole and holds every write the writer saw acknowledged.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "platform/FileUtils.h"
#include "store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

using mw::KeyValueStore;

namespace {

constexpr int kCounters = 3;
constexpr int kBlob = kCounters;  // ack slot of the large value
const char* const kCounterKeys[kCounters] = {"c0", "c1", "c2"};

struct Ack {
  int32_t slot;
  int32_t value;
};

// The large value written for counter n: its own length varies from empty to
// ~256 KB so kills land in short and long writes alike.
std::string blobFor(int n) {
  size_t length = static_cast<size_t>((static_cast<long long>(n) * 7919) % 262144);
  std::string prefix = std::to_string(n) + ":";
  return prefix + std::string(length, static_cast<char>('a' + n % 26));
}

// Returns the counter of a well-formed blob, -1 when it is not one.
int blobCounter(const std::string& blob) {
  size_t colon = blob.find(':');
  if (colon == std::string::npos || colon == 0) return -1;
  int n = std::atoi(blob.substr(0, colon).c_str());
  return blob == blobFor(n) ? n : -1;
}

// The writer: continues each counter from what the store holds and reports
// every write after set*ForKey returned true. Never returns.
[[noreturn]] void runWriter(const std::string& path, int ackFd) {
  KeyValueStore store(path);
  int n = 0;
  for (const char* key : kCounterKeys) n = std::max(n, store.getIntegerForKey(key));
  auto ack = [ackFd](int slot, int value) {
    Ack a{slot, value};
    if (::write(ackFd, &a, sizeof a) != static_cast<ssize_t>(sizeof a)) _exit(3);
  };
  for (++n;; ++n) {
    for (int k = 0; k < kCounters; ++k) {
      if (!store.setIntegerForKey(kCounterKeys[k], n)) _exit(2);
      ack(k, n);
    }
    if (!store.setStringForKey("blob", blobFor(n))) _exit(2);
    ack(kBlob, n);
    if (!store.setDoubleForKey("half", n / 2.0)) _exit(2);
  }
}

TEST(KeyValueStoreCrash, KilledWriterNeverLosesAcknowledgedWrites) {
  storetest::TempDir dir;
  const std::string path = dir.file("UserDefault.kv");
  const int kMaxKills = 200;
  const auto kBudget = std::chrono::seconds(20);

  std::random_device seedSource;
  const unsigned seed = seedSource();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 60000);
  SCOPED_TRACE("seed " + std::to_string(seed));

  int acked[kCounters + 1] = {0, 0, 0, 0};
  int kills = 0, killsWithTempFile = 0;
  long long totalAcks = 0;
  const auto start = std::chrono::steady_clock::now();
  while (kills < kMaxKills && std::chrono::steady_clock::now() - start < kBudget) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      runWriter(path, fds[1]);
    }
    ::close(fds[1]);

    auto readAcks = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) return false;
      Ack buf[256];
      ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) return false;
      // Acks are written whole (far below PIPE_BUF) and read in multiples here.
      EXPECT_EQ(n % static_cast<ssize_t>(sizeof(Ack)), 0);
      for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(Ack)); ++i) {
        acked[buf[i].slot] = std::max(acked[buf[i].slot], buf[i].value);
        ++totalAcks;
      }
      return true;
    };
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng));
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      readAcks(static_cast<int>(left.count()));
    }
    ::kill(child, SIGKILL);
    while (readAcks(1000)) {
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself with status " << WEXITSTATUS(status);
    ++kills;
    if (mw::FileUtils::fileExists(path + ".tmp")) ++killsWithTempFile;

    storetest::LogCapture logs;
    KeyValueStore store(path);
    ASSERT_TRUE(logs.lines().empty()) << "after kill " << kills << ": " << logs.lines()[0];
    for (int k = 0; k < kCounters; ++k) {
      ASSERT_GE(store.getIntegerForKey(kCounterKeys[k]), acked[k]) << kCounterKeys[k] << " after kill " << kills;
    }
    const std::string blob = store.getStringForKey("blob");
    if (acked[kBlob] > 0 || !blob.empty()) {
      int n = blobCounter(blob);
      ASSERT_GE(n, acked[kBlob]) << "blob after kill " << kills;
    }
    for (const std::string& name : dir.list()) {
      ASSERT_EQ(name.find("damaged"), std::string::npos) << name;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("kills %d in %.1f s, %lld acknowledged writes, %d kills left a temporary file, final counter %d\n",
              kills, seconds, totalAcks, killsWithTempFile, acked[0]);
  RecordProperty("kills", kills);
  RecordProperty("acknowledged_writes", static_cast<int>(totalAcks));
  RecordProperty("kills_mid_write", killsWithTempFile);
  EXPECT_GE(kills, 50) << "too few kills within the time budget";
  EXPECT_GT(acked[0], 0) << "the writer never got a write through";
}

}  // namespace
