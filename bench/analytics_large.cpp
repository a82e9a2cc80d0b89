// A queue of 1,000,000 records (a long life of pushes never uploaded): the
// memory its load takes at a launch and the time that takes, and the memory
// building its upload body takes. Memory figures are the rise of the
// process's peak resident size over what it held before (after the stored
// text was made), paired with what they are measured against: the stored
// size for the load (QueueLoadPeak_Baseline), the body's size for the upload
// (UploadBuildPeak_Baseline). Each runs once.
#include <benchmark/benchmark.h>
#include <json/value.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/FileUtils.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "store/KeyValueStore.h"
#include "support/ResidentMemory.h"

namespace {

constexpr int kRecords = 1000000;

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
};

Figures measure() {
  Figures f;
  std::string pattern = (std::filesystem::temp_directory_path() / "mwbench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return f;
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
  // The upload body of the whole queue.
  resetPeak();
  const double beforeUpload = mwbench::residentBytes();
  {
    qvAnalysis* client = qvAnalysis::sharedqvAnalysis();
    const int32_t time = qvAnalysis::getTime_stamp();
    Json::Value envelope(Json::objectValue);
    envelope[client->qvMD5Encode("POST_INFO")] = client->get_post_info(time);
    envelope[client->qvMD5Encode("POST_DATA")] = client->get_post_data();
    const std::string body = qvAnalysis::writeBody(envelope);
    f.bodyMB = static_cast<double>(body.size()) / mwbench::kMB;
  }
  f.uploadPeakMB = (mwbench::peakResidentBytes() - beforeUpload) / mwbench::kMB;
  qvAnalysis::purgeqvAnalysis();
  qvDataVector::purgeqvDataVector();
  mw::KeyValueStore::purgeShared();
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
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
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
