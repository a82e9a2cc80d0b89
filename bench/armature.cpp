// Time to register all 22 armature definition triples (sprite frame lists and
// armature descriptions; atlases are decoded lazily, so not here), as the game
// does at start, and to create every armature they describe.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "platform/FileUtils.h"

namespace {

// Base names without extensions: registerAll adds the three endings, so "level3" stands for
// level3.png, level3.plist and level3.xml.
std::vector<std::string> triples() {
  std::vector<std::string> names = {"back_exit_clear", "menu"};
  for (int i = 1; i <= 20; ++i) names.push_back("level" + std::to_string(i));
  return names;
}

void registerAll() {
  for (const std::string& t : triples()) {
    mw::ArmatureDataManager::shared().addArmatureFileInfo(t + ".png", t + ".plist", t + ".xml");
  }
}

// The assets root has to be set before registerAll, which passes bare file names. Root, log sink
// and manager are shared by the whole process, so each benchmark here sets them up itself and does
// not rely on the other having run.
void BM_RegisterAllTriples(benchmark::State& state) {
  mw::FileUtils::shared().setAssetsRoot(std::string(MIRTHWICK_SOURCE_DIR) + "/assets/data");
  mw::setLogSink([](const std::string&) {});
  for (auto _ : state) {
    // Each pass registers into an emptied manager; the purge is therefore part of the measured
    // time.
    mw::ArmatureDataManager::shared().purge();
    registerAll();
    benchmark::DoNotOptimize(mw::ArmatureDataManager::shared().allArmatures().size());
  }
  // Read before the purge below, while the last pass's registrations are still there.
  state.counters["armatures"] = static_cast<double>(mw::ArmatureDataManager::shared().allArmatures().size());
  mw::ArmatureDataManager::shared().purge();
  mw::setLogSink(nullptr);
}
BENCHMARK(BM_RegisterAllTriples)->Unit(benchmark::kMillisecond);

void BM_CreateEveryArmature(benchmark::State& state) {
  mw::FileUtils::shared().setAssetsRoot(std::string(MIRTHWICK_SOURCE_DIR) + "/assets/data");
  mw::setLogSink([](const std::string&) {});
  mw::ArmatureDataManager::shared().purge();
  registerAll();
  std::vector<std::string> names;
  for (const auto& entry : mw::ArmatureDataManager::shared().allArmatures()) names.push_back(entry.first);
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(mw::Armature::create(name));
    // Empties the autorelease pool after each pass so armatures do not pile up between passes;
    // this cost is timed too.
    mw::AutoreleasePool::shared().drain();
  }
  state.counters["armatures"] = static_cast<double>(names.size());
  mw::ArmatureDataManager::shared().purge();
  mw::setLogSink(nullptr);
}
BENCHMARK(BM_CreateEveryArmature)->Unit(benchmark::kMillisecond);

}  // namespace
