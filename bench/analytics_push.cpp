// One analytics push onto a queue of 10, 100, 1,000, 10,000 and 100,000
// records, against the least a push needs: the record appended to the stored
// text and the store file written durably (the file's bytes before the
// record, the record, the bytes after it, written as they are: write + fsync
// + rename + folder fsync), with nothing parsed, copied or checked. Both sides
// write the file once more untimed, without the record, to start the next push
// from the same queue.
#include <benchmark/benchmark.h>

#include <string>

#include "BareDurableWrite.h"
#include "platform/FileUtils.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "store/KeyValueStore.h"

namespace {

Json::Value heroRecord(int i) {
  Json::Value r(Json::objectValue);
  r["id"] = "h" + std::to_string(i);
  r["level"] = std::to_string(i % 20);
  r["state"] = "win";
  r["time"] = std::to_string(1700000000 + i);
  return r;
}

// The stored text of a hero queue of `records` records.
std::string storedQueue(int records) {
  Json::Value queue(Json::arrayValue);
  for (int i = 0; i < records; ++i) queue.append(heroRecord(i));
  return qvDataVector::writeStoredText(queue);
}

// The analytics client over a store in `folder` whose hero queue holds `records` records.
void startClient(const std::string& folder, int records) {
  mw::FileUtils::shared().setWritablePath(folder);
  mw::KeyValueStore::purgeShared();
  mw::KeyValueStore::shared()->setStringForKey("hero_info", storedQueue(records));
  qvAnalysis::qvConfig();
}

void stopClient() {
  qvAnalysis::purgeqvAnalysis();
  qvDataVector::purgeqvDataVector();
  mw::KeyValueStore::purgeShared();
}

void BM_Push_Mirthwick(benchmark::State& state) {
  bench::BenchFolder folder;
  const int records = static_cast<int>(state.range(0));
  startClient(folder.path, records);
  qvAnalysis* client = qvAnalysis::sharedqvAnalysis();
  qvDataVector* queues = qvDataVector::sharedqvDataVector();
  int i = records;
  for (auto _ : state) {
    client->hero_info_push("h" + std::to_string(i), i % 20, "win", 1700000000ul + static_cast<unsigned long>(i));
    ++i;
    // Back to `records` records for the next push, untimed.
    state.PauseTiming();
    queues->removeRecords(qvDataVector::kHeroInfo, {queues->getRecordIds(qvDataVector::kHeroInfo).back()});
    state.ResumeTiming();
  }
  stopClient();
}

void BM_Push_Baseline(benchmark::State& state) {
  bench::BenchFolder folder;
  const int records = static_cast<int>(state.range(0));
  const std::string stored = storedQueue(records);
  // The store file a push writes: the same bytes Mirthwick's store writes.
  std::string file;
  {
    bench::BenchFolder scratch;
    startClient(scratch.path, records);
    qvAnalysis::sharedqvAnalysis()->hero_info_push("h" + std::to_string(records), records % 20, "win",
                                                   1700000000ul + static_cast<unsigned long>(records));
    std::FILE* f = std::fopen((scratch.path + "/UserDefault.kv").c_str(), "rb");
    char buf[65536];
    while (f && !std::feof(f)) file.append(buf, std::fread(buf, 1, sizeof buf, f));
    if (f) std::fclose(f);
    stopClient();
  }
  // The pushed record, as it sits before the queue's closing bracket.
  const std::string record = "," + qvDataVector::writeStoredText(heroRecord(records));
  const size_t at = file.rfind(record.substr(0, record.size() - 1) + "]");
  if (at == std::string::npos) {
    state.SkipWithError("the record is not in the store file");
    return;
  }
  const std::string before = file.substr(0, at), added = record.substr(0, record.size() - 1),
                    after = file.substr(at + added.size());
  for (auto _ : state) {
    if (!bench::bareDurableWrite(folder.path, "UserDefault.kv", {&before, &added, &after}))
      state.SkipWithError("write failed");
    // The file without the record, untimed, as the client's case writes it
    // when it takes the record out again: the same churn of files (and so of
    // the disk's free inodes) on both sides.
    state.PauseTiming();
    bench::bareDurableWrite(folder.path, "UserDefault.kv", std::vector<const std::string*>{&before, &after});
    state.ResumeTiming();
  }
}

BENCHMARK(BM_Push_Mirthwick)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Push_Baseline)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
