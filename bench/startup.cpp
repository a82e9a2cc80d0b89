// Start-up as a player meets it: the whole process of the native program with
// its default host, `mirthwick --headless` (launch, the title scene, its first
// frame run and drawn at 1280x720 in SDL's software renderer, exit), against
// the bare program (bare_startup.cpp) that decodes, uploads and draws only
// the quads that first frame shows. Both are timed from exec to exit: CPU
// seconds of the child (user + system) as the ratio, wall seconds beside it,
// and the child's peak resident size (StartUpPeakResident).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/BenchGame.h"
#include "support/QuadCapture.h"
#include "support/ResidentMemory.h"

namespace {

struct Run {
  bool ok = false;
  double cpu = 0, wall = 0, peakMB = 0;
};

// Runs `args` (stdout and stderr to /dev/null) and waits for it.
Run runProcess(const std::vector<std::string>& args) {
  Run run;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    std::FILE* null = std::fopen("/dev/null", "w");
    if (null) {
      dup2(fileno(null), 1);
      dup2(fileno(null), 2);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.peakMB = static_cast<double>(usage.ru_maxrss) * 1024.0 / mwbench::kMB;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::vector<std::string> mirthwickArgs, bareArgs;

void timeProcess(benchmark::State& state, const std::vector<std::string>& args) {
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const Run run = runProcess(args);
    if (!run.ok) {
      state.SkipWithError((args[0] + " failed").c_str());
      return;
    }
    cpu += run.cpu;
    wall += run.wall;
    state.SetIterationTime(run.wall);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_seconds"] = cpu / n;
  state.counters["wall_seconds"] = wall / n;
}

void peakResident(benchmark::State& state, const std::vector<std::string>& args) {
  double peak = 0;
  for (auto _ : state) {
    const Run run = runProcess(args);
    if (!run.ok) {
      state.SkipWithError((args[0] + " failed").c_str());
      return;
    }
    peak = run.peakMB;
  }
  state.counters["MB"] = peak;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string assets = MIRTHWICK_SOURCE_DIR "/assets/data";
  std::string quadsFile, dataDir;
  {
    // The first title frame's quads, as the game draws them.
    mwbench::BenchGame bench;
    if (!bench.start()) return 1;
    bench.frame();
    const std::vector<mwbench::Quad> quads = mwbench::captureFrame(*bench.renderer);
    quadsFile = bench.dataDir + "-title-quads.txt";
    std::ofstream out(quadsFile);
    for (const mwbench::Quad& q : quads) {
      if (!q.image.empty()) out << mwbench::quadLine(q);  // generated text has no file to decode
    }
    dataDir = bench.dataDir + "-data";
  }
  mirthwickArgs = {MIRTHWICK_PROGRAM, "--headless", "--assets", assets, "--data-dir", dataDir, "--lang", "en",
                   "--size", std::to_string(mwbench::kWidth) + "x" + std::to_string(mwbench::kHeight)};
  bareArgs = {BARE_STARTUP_PROGRAM, quadsFile, assets, std::to_string(mwbench::kWidth), std::to_string(mwbench::kHeight)};
  runProcess(mirthwickArgs);  // the first launch makes the data folder; the timed ones are later launches
  benchmark::RegisterBenchmark("StartUp_Mirthwick", [](benchmark::State& s) { timeProcess(s, mirthwickArgs); })
      ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
  benchmark::RegisterBenchmark("StartUp_Baseline", [](benchmark::State& s) { timeProcess(s, bareArgs); })
      ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
  benchmark::RegisterBenchmark("StartUpPeakResident_Mirthwick", [](benchmark::State& s) { peakResident(s, mirthwickArgs); })
      ->Iterations(1);
  benchmark::RegisterBenchmark("StartUpPeakResident_Baseline", [](benchmark::State& s) { peakResident(s, bareArgs); })
      ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove(quadsFile, ec);
  std::filesystem::remove_all(dataDir, ec);
  return 0;
}
