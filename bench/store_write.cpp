// The store's share of an analytics push, without the analytics client: a
// record put before the closing bracket of a stored queue of 10 to 100,000
// records (replaceStringTail + flush), against the push's bare write: the
// file's bytes before the record, the record and the bytes after it, written
// as they are (write + fsync + rename + folder fsync).
//
// One durable store write of a value of 100 B, 5 KB, 100 KB, 1 MB and 10 MB
// (an analytics queue's text) handed to the store (moved, as a caller that
// builds a text for the store hands it over; the copy is made untimed),
// against a bare write + fsync + rename + folder fsync of the same file bytes.
//
// The ratios are the store's own cost: building the file (escaping, CRC-32)
// and keeping the previous generation.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BareDurableWrite.h"
#include "store/KeyValueStore.h"

namespace {

// Queue-like text of `bytes` bytes; `variant` changes one digit, so each
// write stores a new value.
std::string queueText(size_t bytes, int variant) {
  static const std::string record = "{\"id\":\"h1\",\"level\":\"2\",\"state\":\"win\",\"time\":\"7\"},";
  std::string text = "[";
  while (text.size() < bytes) text += record;
  text.resize(bytes);
  text[text.size() / 2] = static_cast<char>('0' + variant);
  return text;
}

// A queue's record as the analytics client stores it.
std::string queueRecord(int i) {
  return "{\"id\":\"h" + std::to_string(i) + "\",\"level\":\"" + std::to_string(i % 20) +
         "\",\"state\":\"win\",\"time\":\"" + std::to_string(1700000000 + i) + "\"}";
}

// The stored text of a queue of `records` records: "[r,r,...]" and a line feed.
std::string storedQueue(int records) {
  std::string text = "[";
  for (int i = 0; i < records; ++i) text += (i ? "," : "") + queueRecord(i);
  return text + "]\n";
}

std::string readFile(const std::string& path) {
  std::string data;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  char buf[65536];
  while (f && !std::feof(f)) data.append(buf, std::fread(buf, 1, sizeof buf, f));
  if (f) std::fclose(f);
  return data;
}

// A store as the game's: the player's values and the queue.
void fillStore(mw::KeyValueStore& store, int records) {
  store.setIntegerForKey("AVAILABEL_LEVELS", 3);
  store.setIntegerForKey("M_NUMCOINS", 60);
  store.setStringForKey("hero_info", storedQueue(records));
}

void BM_StoreWrite_Mirthwick(benchmark::State& state) {
  bench::BenchFolder folder;
  mw::KeyValueStore store(folder.path + "/UserDefault.kv");
  store.setIntegerForKey("AVAILABEL_LEVELS", 3);
  const std::string values[2] = {queueText(static_cast<size_t>(state.range(0)), 1),
                                 queueText(static_cast<size_t>(state.range(0)), 2)};
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string value = values[n++ & 1];
    state.ResumeTiming();
    if (!store.setStringForKey("levels_info", std::move(value))) state.SkipWithError("the store refused a write");
  }
}

void BM_StoreWrite_Baseline(benchmark::State& state) {
  bench::BenchFolder folder;
  // The very bytes the store writes for each of the two values.
  std::string files[2];
  {
    bench::BenchFolder scratch;
    mw::KeyValueStore store(scratch.path + "/UserDefault.kv");
    store.setIntegerForKey("AVAILABEL_LEVELS", 3);
    for (int i = 0; i < 2; ++i) {
      store.setStringForKey("levels_info", queueText(static_cast<size_t>(state.range(0)), i + 1));
      files[i] = readFile(scratch.path + "/UserDefault.kv");
    }
  }
  int n = 0;
  for (auto _ : state) {
    if (!bench::bareDurableWrite(folder.path, "UserDefault.kv", files[n++ & 1])) state.SkipWithError("write failed");
  }
}

void BM_StoreTail_Mirthwick(benchmark::State& state) {
  bench::BenchFolder folder;
  const int records = static_cast<int>(state.range(0));
  mw::KeyValueStore store(folder.path + "/UserDefault.kv");
  fillStore(store, records);
  const size_t size = store.peekString("hero_info")->size();
  const std::string tail = "," + queueRecord(records) + "]\n";
  for (auto _ : state) {
    if (!store.replaceStringTail("hero_info", size - 2, tail) || !store.flush())
      state.SkipWithError("the store refused a write");
    // Back to `records` records for the next one, untimed.
    state.PauseTiming();
    store.replaceStringTail("hero_info", size - 2, "]\n");
    state.ResumeTiming();
  }
}

void BM_StoreTail_Baseline(benchmark::State& state) {
  bench::BenchFolder folder;
  const int records = static_cast<int>(state.range(0));
  // The files the store writes with the record in and without it, from a store
  // that was given the whole text.
  std::string file, without;
  {
    bench::BenchFolder scratch;
    mw::KeyValueStore store(scratch.path + "/UserDefault.kv");
    fillStore(store, records);
    without = readFile(scratch.path + "/UserDefault.kv");
    std::string text = storedQueue(records);
    text.insert(text.size() - 2, "," + queueRecord(records));
    store.setStringForKey("hero_info", text);
    file = readFile(scratch.path + "/UserDefault.kv");
  }
  const std::string added = "," + queueRecord(records);
  const size_t at = file.find(added + "]\\n");
  if (at == std::string::npos) {
    state.SkipWithError("the record is not in the store file");
    return;
  }
  const std::string before = file.substr(0, at), after = file.substr(at + added.size());
  for (auto _ : state) {
    if (!bench::bareDurableWrite(folder.path, "UserDefault.kv", {&before, &added, &after}))
      state.SkipWithError("write failed");
    // The file without the record, untimed, as the store's case writes it: the
    // same churn of files (and so of the disk's free inodes) on both sides.
    state.PauseTiming();
    bench::bareDurableWrite(folder.path, "UserDefault.kv", without);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_StoreTail_Mirthwick)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreTail_Baseline)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_StoreWrite_Mirthwick)->Arg(100)->Arg(5000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreWrite_Baseline)->Arg(100)->Arg(5000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);

}  // namespace
