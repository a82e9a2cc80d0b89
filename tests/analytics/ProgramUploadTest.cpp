// The desktop program as the embedding application: each launch with
// --analytics-config sends one upload, and the server's answer decides what
// the next launch still carries.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "analytics/AnalyticsTestSupport.h"
#include "net/LoopbackServer.h"
#include "store/StoreTestSupport.h"

namespace antest {
namespace {

// Runs the program with these arguments and no display; its exit status, or
// -1 when it had to be killed after `timeoutSeconds`.
int runProgram(const std::vector<std::string>& args, int timeoutSeconds = 40) {
  // Everything the child needs is built before fork(): the test process runs
  // the loopback server's threads, and a child that allocated or touched the
  // environment before exec could block on a lock one of them held.
  std::string program = MIRTHWICK_PROGRAM;
  std::vector<std::string> copies(args);
  std::vector<char*> argv;
  argv.push_back(program.data());
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) {
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) envp.push_back(*e);
  }
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST(ProgramUploadTest, EachLaunchUploadsWhatIsStillQueued) {
  if (access(MIRTHWICK_PROGRAM, X_OK) != 0) GTEST_SKIP() << "no program at " << MIRTHWICK_PROGRAM;
  nettest::LoopbackServer server;
  storetest::TempDir work;
  const std::string settings = work.file("analytics.json");
  storetest::writeAll(settings, "{\"url\":\"" + server.url("/collect/") + "\",\"password\":\"" + kPassword +
                                    "\",\"separator\":\"" + kSeparator + "\"}");
  const std::string script = work.file("launch.mws");
  storetest::writeAll(script, "# one launch: let the analytics upload finish\nwait-http 20\n");
  const std::string data = work.file("data");
  auto launch = [&] {
    return runProgram({"--headless", "--analytics-config", settings, "--script", script, "--data-dir", data});
  };
  auto startTimes = [&](size_t upload) {
    std::vector<std::string> times;
    auto received = server.received();
    if (upload >= received.size()) return times;
    Upload u = decodeUpload(received[upload].body, false);
    EXPECT_TRUE(u.signatureOk) << received[upload].body;
    for (const auto& r : u.queue("game_start")) times.push_back(r["start_time"].asString());
    return times;
  };

  server.queueReply({nettest::Reply::kText, "1"});
  ASSERT_EQ(launch(), 0);
  ASSERT_EQ(server.receivedCount(), 1u);
  const auto first = startTimes(0);
  ASSERT_EQ(first.size(), 1u);

  server.queueReply({nettest::Reply::kText, "0"});
  ASSERT_EQ(launch(), 0);
  ASSERT_EQ(server.receivedCount(), 2u);
  const auto second = startTimes(1);
  ASSERT_EQ(second.size(), 2u) << "the unconfirmed record travels again";
  EXPECT_EQ(second[0], first[0]);

  server.queueReply({nettest::Reply::kText, "0"});
  ASSERT_EQ(launch(), 0);
  ASSERT_EQ(server.receivedCount(), 3u);
  const auto third = startTimes(2);
  ASSERT_EQ(third.size(), 1u) << "the confirmed records are gone";
  EXPECT_GE(std::stol(third[0]), std::stol(second[1]));
}

}  // namespace
}  // namespace antest
