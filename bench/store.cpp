// Costs of the key-value store (every write is a durable whole-file rewrite)
// and of the encodings the settings store and analytics client use.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Base64.h"
#include "MD5.h"
#include "UserDefaultEncrypt.h"
#include "platform/FileUtils.h"
#include "store/KeyValueStore.h"

namespace {

// A private folder for one benchmark run, removed afterwards.
struct BenchDir {
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mwbench-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
  }
  ~BenchDir() {
    std::error_code ec;
    if (path != ".") std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// One durable write into a store already holding `entries` values, plus one
// value of `valueBytes` (an analytics queue text).
void BM_StoreWrite(benchmark::State& state) {
  BenchDir dir;
  mw::KeyValueStore store(dir.path + "/UserDefault.kv");
  const int entries = static_cast<int>(state.range(0));
  for (int i = 0; i < entries; ++i) store.setIntegerForKey(("key" + std::to_string(i)).c_str(), i);
  store.setStringForKey("queue", std::string(static_cast<size_t>(state.range(1)), 'j'));
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.setIntegerForKey("counter", ++n));
}
BENCHMARK(BM_StoreWrite)->Args({4, 0})->Args({4, 100000})->Args({200, 1000})->Unit(benchmark::kMicrosecond);

// Opening (reading and checking) a store file of `entries` values.
void BM_StoreOpen(benchmark::State& state) {
  BenchDir dir;
  const std::string path = dir.path + "/UserDefault.kv";
  {
    mw::KeyValueStore store(path);
    for (int i = 0; i < state.range(0); ++i)
      store.setStringForKey(("key" + std::to_string(i)).c_str(), std::string(200, 'v'));
  }
  for (auto _ : state) {
    mw::KeyValueStore store(path);
    benchmark::DoNotOptimize(store.getStringForKey("key0"));
  }
}
BENCHMARK(BM_StoreOpen)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A settings read: MD5 of the key, double Base64 of the default and the answer.
void BM_EncryptedRead(benchmark::State& state) {
  BenchDir dir;
  mw::FileUtils::shared().setWritablePath(dir.path);
  UserDefaultEncrypt* ud = UserDefaultEncrypt::sharedUserDefault();
  ud->setIntegerForKey("M_NUMCOINS", 60);
  for (auto _ : state) benchmark::DoNotOptimize(ud->getIntegerForKey("M_NUMCOINS", 100));
  UserDefaultEncrypt::purgeSharedUserDefault();
  mw::KeyValueStore::purgeShared();
}
BENCHMARK(BM_EncryptedRead);

void BM_MD5(benchmark::State& state) {
  const std::string data(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(MD5Hex(data));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MD5)->Arg(16)->Arg(65536);

void BM_Base64RoundTrip(benchmark::State& state) {
  const std::string data(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(Base64Decode(Base64Encode(data)));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64RoundTrip)->Arg(16)->Arg(65536);

}  // namespace
