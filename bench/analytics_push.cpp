// One analytics push onto a queue of 10, 100, 1,000 and 10,000 records,
// against the least a push of that stored form needs: jsoncpp parses the
// stored text, appends the record and writes it, and the store file of the
// same bytes is written durably (write + fsync + rename + folder fsync).
#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <sstream>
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
  Json::CharReaderBuilder readerBuilder;
  readerBuilder["allowComments"] = true;
  readerBuilder["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(readerBuilder.newCharReader());
  Json::StreamWriterBuilder writerBuilder;
  writerBuilder["indentation"] = "";
  writerBuilder["emitUTF8"] = true;
  std::unique_ptr<Json::StreamWriter> writer(writerBuilder.newStreamWriter());
  for (auto _ : state) {
    Json::Value queue;
    std::string errors;
    reader->parse(stored.data(), stored.data() + stored.size(), &queue, &errors);
    queue.append(heroRecord(records));
    std::ostringstream out;
    writer->write(queue, &out);
    out << '\n';
    benchmark::DoNotOptimize(out.str());
    if (!bench::bareDurableWrite(folder.path, "UserDefault.kv", file)) state.SkipWithError("write failed");
  }
}

BENCHMARK(BM_Push_Mirthwick)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Push_Baseline)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
