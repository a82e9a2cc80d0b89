#pragma once
// Shared pieces of the engine core tests: a fixture that gives every test a
// fresh director and collects trace events, and a layer that records what
// reaches it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/Layer.h"
#include "core/Ref.h"
#include "core/Scene.h"
#include "core/Trace.h"
#include "input/Touch.h"

namespace mwtest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::Trace::setListener([this](const mw::TraceEvent& e) { trace.push_back(e); });
  }
  void TearDown() override {
    mw::Director::destroyInstance();
    mw::AutoreleasePool::shared().drain();
    mw::Trace::setListener(nullptr);
  }
  mw::Director* director() { return mw::Director::getInstance(); }
  // Steps `n` frames of 1/60 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) director()->step(1.0f / 60);
  }
  // Trace events of `kind`, as "action:class" texts.
  std::vector<std::string> traced(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& e : trace)
      if (e.kind == kind) out.push_back(e.text("action") + ":" + e.text("class"));
    return out;
  }
  std::vector<mw::TraceEvent> trace;
};

// Writes "<name>.<event>" into a shared journal for every stage, touch and back-key call.
class RecordingLayer : public mw::Layer {
 public:
  static RecordingLayer* create(std::string name, std::vector<std::string>* journal) {
    auto* l = new RecordingLayer(std::move(name), journal);
    l->init();
    l->autorelease();
    return l;
  }
  void onEnter() override {
    mw::Layer::onEnter();
    note("enter");
  }
  void onExit() override {
    mw::Layer::onExit();
    note("exit");
  }
  void onTouchesBegan(const mw::TouchList& t) override { touch("began", t); }
  void onTouchesMoved(const mw::TouchList& t) override { touch("moved", t); }
  void onTouchesEnded(const mw::TouchList& t) override { touch("ended", t); }
  void onTouchesCancelled(const mw::TouchList& t) override { touch("cancelled", t); }
  void onBackKey() override {
    note("back");
    if (onBack) onBack();
  }
  int touchPriority() const override { return priority; }
  bool claimsTouchAt(const mw::Vec2& p) const override { return claimArea.containsPoint(p); }

  int priority = 0;
  mw::Rect claimArea{0, 0, 0, 0};
  std::function<void()> onBack;
  std::function<void(const std::string& what)> onTouch;  // runs after the journal line

 private:
  RecordingLayer(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
  void note(const std::string& what) {
    if (journal_) journal_->push_back(name_ + "." + what);
  }
  void touch(const std::string& what, const mw::TouchList& t) {
    note(what);
    if (onTouch) onTouch(what);
    (void)t;
  }
  std::string name_;
  std::vector<std::string>* journal_;
};

}  // namespace mwtest
