// A queue of 1,000,000 records (a long life of pushes never uploaded): the
// memory its load takes at a launch and the time that takes, the memory
// building its upload body takes (the body uploadRequest sends), and how much
// later the first frame comes for it. Memory figures are the rise of the
// process's peak resident size over what it held before (after the stored
// text was made), paired with what they are measured against: the stored
// size for the load (QueueLoadPeak_Baseline), the body's size for the upload
// (UploadBuildPeak_Baseline). The first frame's delay is what the analytics
// start-up before it (the store opened, the client configured, gameLanched:
// its game_start record pushed and its upload built and handed to the HTTP
// client) takes with the queue over what it takes with an empty store, the
// median of three launches of each.
#include <benchmark/benchmark.h>
#include <json/value.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "net/HttpClient.h"
#include "platform/FileUtils.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "store/KeyValueStore.h"
#include "support/ResidentMemory.h"

namespace {

constexpr int kRecords = 1000000;
// A collection endpoint that takes no connection (the discard port on loopback).
const char kEndpoint[] = "http://127.0.0.1:9/collect/";
const char kPassword[] = "Pw7#kQ2z";
const char kSeparator[] = "~s3p:~";

// Resets the peak resident size to what is resident now (Linux: /proc/self/clear_refs).
void resetPeak() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

struct Figures {
  double storedMB = 0, loadPeakMB = 0, loadSeconds = 0, bodyMB = 0, uploadPeakMB = 0;
  double delayCpuSeconds = 0, delayWallSeconds = 0;
};

void stopClient() {
  mw::HttpClient::destroyInstance();
  qvAnalysis::purgeqvAnalysis();
  qvDataVector::purgeqvDataVector();
  mw::KeyValueStore::purgeShared();
}

double cpuSeconds() {
  std::timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the analytics start-up before the first frame takes over the store in
// `folder` (CPU and wall seconds): the store opened, the client configured with
// a collection endpoint, gameLanched. The endpoint takes no connection: the
// upload fails on the HTTP worker, after the time taken here.
std::pair<double, double> launch(const std::string& folder) {
  mw::FileUtils::shared().setWritablePath(folder);
  const double cpu = cpuSeconds();
  const auto wall = std::chrono::steady_clock::now();
  qvAnalysis::setDeploymentSettings(kEndpoint, kPassword, kSeparator);
  qvAnalysis::qvConfig();
  qvAnalysis::sharedqvAnalysis()->gameLanched();
  const std::pair<double, double> taken = {cpuSeconds() - cpu,
                                           std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count()};
  stopClient();
  qvAnalysis::clearDeploymentSettings();
  return taken;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mwbench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

Figures measure() {
  Figures f;
  const std::string pattern = makeFolder(), empty = makeFolder();
  if (pattern.empty() || empty.empty()) return f;
  mw::FileUtils::shared().setWritablePath(pattern);
  {
    // The stored text, as a million pushes leave it.
    std::string text = "[";
    for (int i = 0; i < kRecords; ++i) {
      if (i) text += ',';
      text += "{\"id\":\"h" + std::to_string(i) + "\",\"level\":\"" + std::to_string(i % 20) +
              "\",\"state\":\"win\",\"time\":\"" + std::to_string(1700000000 + i) + "\"}";
    }
    text += "]\n";
    mw::KeyValueStore::purgeShared();
    mw::KeyValueStore::shared()->setStringForKey("hero_info", std::move(text));
    mw::KeyValueStore::purgeShared();
  }
  f.storedMB = static_cast<double>(std::filesystem::file_size(pattern + "/UserDefault.kv")) / mwbench::kMB;
  // A launch: the store opened, the client configured and its queues loaded.
  resetPeak();
  const double before = mwbench::residentBytes();
  const auto start = std::chrono::steady_clock::now();
  qvAnalysis::qvConfig();
  qvDataVector::sharedqvDataVector();
  f.loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.loadPeakMB = (mwbench::peakResidentBytes() - before) / mwbench::kMB;
  // The upload of the whole queue: its body built and handed to the HTTP
  // client, as uploadRequest does (the endpoint takes no connection, so the
  // transfer ends at once on the HTTP worker).
  qvAnalysis::setDeploymentSettings(kEndpoint, kPassword, kSeparator);
  qvAnalysis::qvConfig();
  resetPeak();
  const double beforeUpload = mwbench::residentBytes();
  qvAnalysis::sharedqvAnalysis()->uploadRequest();
  f.uploadPeakMB = (mwbench::peakResidentBytes() - beforeUpload) / mwbench::kMB;
  f.bodyMB = static_cast<double>(qvAnalysis::sharedqvAnalysis()->get_post_body(0).size()) / mwbench::kMB;
  stopClient();
  qvAnalysis::clearDeploymentSettings();
  // Launches with the queue and with nothing stored, taken in turn.
  std::vector<double> cpu, wall;
  for (int i = 0; i < 3; ++i) {
    const auto withQueue = launch(pattern);
    const auto without = launch(empty);
    cpu.push_back(withQueue.first - without.first);
    wall.push_back(withQueue.second - without.second);
  }
  f.delayCpuSeconds = median(cpu);
  f.delayWallSeconds = median(wall);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  std::filesystem::remove_all(empty, ec);
  return f;
}

Figures figures;

void figure(benchmark::State& state, double value) {
  for (auto _ : state) {
  }
  state.counters["MB"] = value;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  figures = measure();
  benchmark::RegisterBenchmark("QueueLoadPeak_Mirthwick", [](benchmark::State& s) { figure(s, figures.loadPeakMB); })
      ->Iterations(1);
  benchmark::RegisterBenchmark("QueueLoadPeak_Baseline", [](benchmark::State& s) { figure(s, figures.storedMB); })
      ->Iterations(1);
  benchmark::RegisterBenchmark("UploadBuildPeak_Mirthwick", [](benchmark::State& s) { figure(s, figures.uploadPeakMB); })
      ->Iterations(1);
  benchmark::RegisterBenchmark("UploadBuildPeak_Baseline", [](benchmark::State& s) { figure(s, figures.bodyMB); })
      ->Iterations(1);
  benchmark::RegisterBenchmark("QueueLoadTime_Mirthwick", [](benchmark::State& s) {
    for (auto _ : s) s.SetIterationTime(figures.loadSeconds);
    s.counters["cpu_seconds"] = figures.loadSeconds;
    s.counters["wall_seconds"] = figures.loadSeconds;
  })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FirstFrameDelay_Mirthwick", [](benchmark::State& s) {
    for (auto _ : s) s.SetIterationTime(figures.delayWallSeconds);
    s.counters["cpu_seconds"] = figures.delayCpuSeconds;
    s.counters["wall_seconds"] = figures.delayWallSeconds;
  })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
