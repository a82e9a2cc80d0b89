// One durable store write of a value of 100 B, 5 KB, 100 KB, 1 MB and 10 MB
// (an analytics queue's text) handed to the store (moved, as a caller that
// builds a text for the store hands it over; the copy is made untimed), against a bare write + fsync + rename + folder fsync of the
// same file bytes. The ratio is the store's own cost: building the file
// (escaping, CRC-32) and keeping the previous generation.
#include <benchmark/benchmark.h>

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
      std::string data;
      std::FILE* f = std::fopen((scratch.path + "/UserDefault.kv").c_str(), "rb");
      char buf[65536];
      while (f && !std::feof(f)) data.append(buf, std::fread(buf, 1, sizeof buf, f));
      if (f) std::fclose(f);
      files[i] = data;
    }
  }
  int n = 0;
  for (auto _ : state) {
    if (!bench::bareDurableWrite(folder.path, "UserDefault.kv", files[n++ & 1])) state.SkipWithError("write failed");
  }
}

BENCHMARK(BM_StoreWrite_Mirthwick)->Arg(100)->Arg(5000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreWrite_Baseline)->Arg(100)->Arg(5000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);

}  // namespace
