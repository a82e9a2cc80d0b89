// Per-frame cost of the engine core: a frame with many scheduled nodes and
// running actions, and the choice of a touch target in a deep layer tree.
#include <benchmark/benchmark.h>

#include "core/Director.h"
#include "core/Layer.h"
#include "core/Scene.h"
#include "input/TouchDispatcher.h"
#include "scheduler/Action.h"

using namespace mw;

namespace {

// `nodes` nodes on the stage, each with a timer, a per-frame move and a long sequence.
void BM_FrameWithTimersAndActions(benchmark::State& state) {
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  int calls = 0;
  for (int i = 0; i < state.range(0); ++i) {
    Node* n = Node::create();
    scene->addChild(n, i % 7);
    n->schedule([&calls](float) { ++calls; }, "tick", 0);
    n->runAction(Sequence::create({MoveBy::create(1e6f, Vec2(1, 1)), CallFunc::create([] {})}));
  }
  for (auto _ : state) director->step(1.0f / 60);
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Director::destroyInstance();
}
BENCHMARK(BM_FrameWithTimersAndActions)->Arg(100)->Arg(1000);

// A scene with `layers` layers, each holding a few plain nodes, the front-most touch-enabled one at the back.
void BM_TouchTarget(benchmark::State& state) {
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  Node* parent = scene;
  for (int i = 0; i < state.range(0); ++i) {
    Layer* l = Layer::create();
    l->setTouchEnabled(i == 0);
    for (int k = 0; k < 4; ++k) l->addChild(Node::create());
    parent->addChild(l);
    parent = l;
  }
  TouchDispatcher* input = director->getTouchDispatcher();
  for (auto _ : state) benchmark::DoNotOptimize(input->targetForTouchAt(scene, Vec2(10, 10)));
  Director::destroyInstance();
}
BENCHMARK(BM_TouchTarget)->Arg(4)->Arg(64);

}  // namespace
