// Analytics costs: one push with N records already queued (each push re-reads,
// re-parses and rewrites the whole stored queue), and building one upload body.
#include <benchmark/benchmark.h>
#include <json/value.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/FileUtils.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "store/KeyValueStore.h"

namespace {

// A private data folder and a configured client (no Java host, nothing sent).
class World {
 public:
  World() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mwbench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    mw::FileUtils::shared().setWritablePath(dir_);
    mw::KeyValueStore::purgeShared();
    qvAnalysis::clearDeploymentSettings();
    qvAnalysis::qvConfig();
    qvAnalysis::sharedqvAnalysis()->setQvDeviceID("bench-device");
    qvAnalysis::sharedqvAnalysis()->setQvAppPackageName("com.example.bench");
  }
  ~World() {
    qvAnalysis::purgeqvAnalysis();
    qvDataVector::purgeqvDataVector();
    mw::KeyValueStore::purgeShared();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

// The stored text of a hero queue of `count` records.
std::string heroQueueText(int count) {
  Json::Value queue(Json::arrayValue);
  for (int i = 0; i < count; ++i) {
    Json::Value record(Json::objectValue);
    record["id"] = "hero-" + std::to_string(i);
    record["level"] = std::to_string(i % 20);
    record["state"] = i % 2 ? "win" : "lose";
    record["time"] = std::to_string(1700000000 + i);
    queue.append(record);
  }
  return qvDataVector::writeStoredText(queue);
}

void BM_PushWithQueued(benchmark::State& state) {
  World world;
  const std::string base = heroQueueText(static_cast<int>(state.range(0)));
  mw::KeyValueStore* store = mw::KeyValueStore::shared();
  qvAnalysis* client = qvAnalysis::sharedqvAnalysis();
  for (auto _ : state) {
    state.PauseTiming();
    store->setStringForKey("hero_info", base);  // back to N records
    state.ResumeTiming();
    client->hero_info_push("hero-new", 7, "win", 1700009999);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PushWithQueued)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BuildUploadBody1000(benchmark::State& state) {
  World world;
  mw::KeyValueStore::shared()->setStringForKey("hero_info", heroQueueText(1000));
  qvDataVector::purgeqvDataVector();  // loads the 1,000 records on next use
  qvAnalysis* client = qvAnalysis::sharedqvAnalysis();
  size_t bytes = 0;
  for (auto _ : state) {
    const int32_t time = qvAnalysis::getTime_stamp();
    Json::Value envelope(Json::objectValue);
    envelope[client->qvMD5Encode("POST_INFO")] = client->get_post_info(time);
    envelope[client->qvMD5Encode("POST_DATA")] = client->get_post_data();
    std::string body = qvAnalysis::writeBody(envelope);
    bytes = body.size();
    benchmark::DoNotOptimize(body);
  }
  state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildUploadBody1000)->Unit(benchmark::kMicrosecond);

}  // namespace
