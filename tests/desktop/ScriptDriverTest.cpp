// The script driver against a hand-built scene: what input reaches the front
// layer and when, how await counts frames, what the failure messages say, and
// what the driver learns from the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script.h"
#include "ScriptDriver.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "core/Scene.h"
#include "core/Trace.h"
#include "input/Touch.h"
#include "net/HttpClient.h"
#include "net/LoopbackServer.h"

using namespace mw;

// A scene layer that writes down every touch with its location and frame.
class ScriptTestLayer : public Layer {
 public:
  // The layer keeps only the pointer, so the journal must outlive it. In the fixture it does, as
  // TearDown takes the stage down before the members are destroyed.
  static ScriptTestLayer* create(std::vector<std::string>* journal) {
    auto* l = new ScriptTestLayer(journal);
    l->init();
    l->autorelease();
    return l;
  }
  void onEnter() override {
    Layer::onEnter();
    setTouchEnabled(true);
  }
  void onTouchesBegan(const TouchList& t) override { note("began", t); }
  void onTouchesMoved(const TouchList& t) override { note("moved", t); }
  void onTouchesEnded(const TouchList& t) override { note("ended", t); }

 private:
  explicit ScriptTestLayer(std::vector<std::string>* journal) : journal_(journal) {}
  // Notes the first touch only, so the list must not be empty. Coordinates are cut to whole
  // numbers, and the frame count tells in which frame the touch came: a tap at 100 200 in the
  // first frame gives "began 100,200 @1".
  void note(const char* what, const TouchList& t) {
    const Vec2 p = t.front()->getLocation();
    journal_->push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " @" +
                        std::to_string(Director::getInstance()->getFrameCount()));
  }
  std::vector<std::string>* journal_;
};

// An empty layer that the tests add to the scene's layer with order 100; the driver then reports
// it as a dialog under its class name.
class ScriptTestDialog : public Layer {
 public:
  static ScriptTestDialog* create() {
    auto* l = new ScriptTestDialog();
    l->init();
    l->autorelease();
    return l;
  }
};

namespace {

// Stands in for the program around the driver: it steps the real director but only writes down
// screenshots and restarts, so a test can check what the driver asked for.
class FakeHost : public ScriptHost {
 public:
  void stepFrame() override {
    ++frames;
    // The step is fixed, so script time turns into a known number of frames: 60 a second, whatever
    // the speed of the machine.
    Director::getInstance()->step(1.0f / 60);
  }
  bool screenshot(const std::string& path, std::string& error) override {
    shots.push_back(path);
    // The error text is filled in on success too, so a driver that looked at it instead of the
    // returned value would fail the first screenshots.
    error = "disk full";
    return screenshotWorks;
  }
  // Only counts: the director and its scene stay as they are.
  bool restart(std::string& error) override {
    ++restarts;
    (void)error;
    return true;
  }
  int frames = 0, restarts = 0;
  bool screenshotWorks = true;
  std::vector<std::string> shots;
};

// One driver serves the whole test, so the effects and host calls it has observed carry over from
// one run() to the next, and host.frames keeps adding up as well.
class ScriptDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene* scene = Scene::create();
    layer = ScriptTestLayer::create(&journal);
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
  }
  // Destroying the director gives the next test a fresh frame count. The pool is drained after it,
  // while the journal that the layer points to still exists.
  void TearDown() override {
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
  }
  // Runs script text; 0/1 as the driver says, -1 when it does not parse.
  int run(const std::string& text) {
    Script script;
    std::string error;
    // The name given here begins every failure message, followed by the line in the script, as in
    // "t.mws:3:".
    if (!parseScript(text, "t.mws", script, error)) {
      // A script that does not parse fails the test here, and -1 keeps it apart from the 1 of a
      // failed expectation.
      ADD_FAILURE() << error;
      return -1;
    }
    return driver.run(script);
  }
  FakeHost host;
  // The driver holds on to the host, so host is declared before it. The last argument is the
  // folder that relative screenshot names are put under.
  ScriptDriver driver{host, nullptr, "shots"};
  std::vector<std::string> journal;
  ScriptTestLayer* layer = nullptr;
};

}  // namespace

// The drag of 30,60 in 3 steps moves 10,20 a frame. The tap takes 2 frames and the drag 1 + 3 + 1,
// which makes the 7 frames checked at the end.
TEST_F(ScriptDriverTest, TapAndDragReachTheLayerOneStepAFrame) {
  ASSERT_EQ(run("tap 100 200\ndrag 0 0 30 60 3\n"), 0) << driver.message();
  const std::vector<std::string> expected = {
      "began 100,200 @1", "ended 100,200 @2",                                  // tap: one frame apart
      "began 0,0 @3",     "moved 10,20 @4",  "moved 20,40 @5", "moved 30,60 @6",  // drag: a move a frame
      "ended 30,60 @7",
  };
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(host.frames, 7);
}

TEST_F(ScriptDriverTest, WaitAndFramesAdvanceTheClock) {
  // 0.5 s is 30 frames, 4 more are asked for by number, and a wait of 0 takes none: 34.
  ASSERT_EQ(run("wait 0.5\nframes 4\nwait 0\n"), 0);
  EXPECT_EQ(host.frames, 34);
}

TEST_F(ScriptDriverTest, AwaitStepsUntilTheConditionHolds) {
  layer->scheduleOnce([this](float) { layer->addChild(ScriptTestDialog::create(), 100); }, "open", 0.5f);
  ASSERT_EQ(run("expect no-dialog\nawait dialog ScriptTestDialog within 1\n"), 0) << driver.message();
  // The callback runs in the frame that reaches 0.5 s; await stops right after it.
  EXPECT_GE(host.frames, 30);
  // Thirty float steps of 1/60 may add up to slightly less than 0.5, which costs one frame more.
  EXPECT_LE(host.frames, 31);
  // Holding already: no frame passes.
  ASSERT_EQ(run("await dialog ScriptTestDialog\n"), 0);
  EXPECT_LE(host.frames, 31);
}

TEST_F(ScriptDriverTest, AwaitGivesUpAfterItsTime) {
  EXPECT_EQ(run("wait 0\nawait dialog ScriptTestDialog within 0.25\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:2: expected dialog ScriptTestDialog within 0.25 s, got no dialog");
  EXPECT_EQ(host.frames, 15);
}

TEST_F(ScriptDriverTest, FirstFailedExpectationStopsTheScript) {
  EXPECT_EQ(run("expect scene ScriptTestLayer\nexpect touch on\nexpect scene MenuLayer\ntap 1 1\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:3: expected scene MenuLayer, got ScriptTestLayer");
  EXPECT_TRUE(journal.empty()) << "commands after the failure ran";

  layer->setTouchEnabled(false);
  EXPECT_EQ(run("expect touch on\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected touch on, got touch off");

  layer->addChild(ScriptTestDialog::create(), 100);
  EXPECT_EQ(run("expect no-dialog\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected no-dialog, got dialog \"ScriptTestDialog\"");
}

TEST_F(ScriptDriverTest, EffectsCountSinceTheLastSceneChange) {
  driver.observe(TraceEvent("effect").add("action", "play").add("path", "audio/a.mp3").add("loop", false));
  // Stopping the sounds does not take them off the list: what counts is that they were played.
  driver.observe(TraceEvent("effect").add("action", "stopAll"));
  EXPECT_EQ(run("expect effect audio/a.mp3\n"), 0);
  EXPECT_EQ(run("expect effect audio/b.mp3\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected effect audio/b.mp3, got effects \"audio/a.mp3\"");
  // A scene change empties the list, so the same expectation that held above now fails.
  driver.observe(TraceEvent("scene").add("action", "replace").add("class", "MenuLayer"));
  EXPECT_EQ(run("expect effect audio/a.mp3\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected effect audio/a.mp3, got no effect since the scene began");
}

// Without a number the expectation needs at least one call; with a number the count must match
// exactly, so 2 calls fail "showFullAd 1". A call counts whether or not the Java method was found.
TEST_F(ScriptDriverTest, HostCallsCountFoundOrNot) {
  for (bool found : {true, false}) {
    driver.observe(TraceEvent("host").add("class", "com/x/H").add("method", "showFullAd").add("found", found));
  }
  EXPECT_EQ(run("expect host showFullAd\nexpect host showFullAd 2\nexpect host openUrl 0\n"), 0) << driver.message();
  EXPECT_EQ(run("expect host showFullAd 1\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected host showFullAd 1, got 2 calls");
  EXPECT_EQ(run("expect host openUrl\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected host openUrl, got 0 calls");
}

TEST_F(ScriptDriverTest, ScreenshotsAndRestartsGoToTheHost) {
  // A relative name goes under the driver's folder, while an absolute path is passed on unchanged.
  ASSERT_EQ(run("screenshot a.png\nscreenshot /abs/b.png\nrestart\n"), 0);
  EXPECT_EQ(host.shots, (std::vector<std::string>{"shots/a.png", "/abs/b.png"}));
  EXPECT_EQ(host.restarts, 1);
  host.screenshotWorks = false;
  EXPECT_EQ(run("screenshot c.png\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected a screenshot written to shots/c.png, got disk full");
}

// The scene holds neither armatures nor buttons, so each command must fail by itself. None may
// step a frame while looking for its target, hence the 0 at the end.
TEST_F(ScriptDriverTest, InputThatFindsNoTargetFails) {
  EXPECT_EQ(run("tap-bone start\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected a shown armature with top-level bone start, got none");
  EXPECT_EQ(run("drag-bone start 10 0\n"), 1);
  EXPECT_EQ(run("tap-bone ok in dialog\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected a shown armature with top-level bone ok in dialog, got none");
  EXPECT_EQ(run("press tip\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected a level with its tip button, got ScriptTestLayer without buttons");
  // No application object in this test: background has nothing to tell.
  EXPECT_EQ(run("background\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected a running application, got none");
  EXPECT_EQ(host.frames, 0);
}

// A finger can only touch the screen: input off the visible area fails the
// script and reaches nothing, instead of passing by a move no player can make.
TEST_F(ScriptDriverTest, InputOffTheVisibleAreaFailsAndReachesNothing) {
  auto* view = new View();
  view->setFrameSize(1280, 720);
  // The height is fixed at 480 and the width follows the window: 480 * 1280 / 720 = 853.3, which
  // the messages show as 853.
  view->setDesignResolutionSize(640, 480, ResolutionPolicy::FixedHeight);  // visible 853.3 x 480
  Director::getInstance()->setOpenGLView(view);
  struct Case {
    const char* text;
    const char* message;
  };
  // Each case crosses a different edge: left, right (860 is past 853.3), top and, at the end of a
  // drag, bottom.
  const Case cases[] = {
      {"tap -1 240\n", "t.mws:1: expected a point inside the visible area (x 0..853, y 0..480), got (-1.0, 240.0)"},
      {"tap 860 240\n", "t.mws:1: expected a point inside the visible area (x 0..853, y 0..480), got (860.0, 240.0)"},
      {"tap 100 481\n", "t.mws:1: expected a point inside the visible area (x 0..853, y 0..480), got (100.0, 481.0)"},
      // A drag is refused when it would end off the screen, before it begins.
      {"drag 100 100 100 -20\n",
       "t.mws:1: expected a point inside the visible area (x 0..853, y 0..480), got (100.0, -20.0)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.text), 1) << c.text;
    EXPECT_EQ(driver.message(), c.message);
  }
  // The journal covers the drag too: its start at 100,100 is on the screen, yet not even a "began"
  // may arrive.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(host.frames, 0);
  // The corners themselves are on the screen.
  EXPECT_EQ(run("tap 0 0\ntap 853 480\n"), 0) << driver.message();
}

TEST_F(ScriptDriverTest, BackKeyTakesOneFrame) {
  ASSERT_EQ(run("back\n"), 0);
  EXPECT_EQ(host.frames, 1);
}

// wait-http hands finished responses to the game in real time, without a frame.
TEST_F(ScriptDriverTest, WaitHttpHandlesEveryResponseWithoutMovingTheClock) {
  nettest::LoopbackServer server;
  nettest::Reply hang;
  hang.kind = nettest::Reply::kHang;
  // One reply is queued for two requests; the second gets the server's default reply, which still
  // answers at this point.
  server.queueReply(nettest::Reply{});
  int answered = 0;
  for (int i = 0; i < 2; ++i) {
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url());
    request->setRequestType(HttpRequest::Type::POST);
    request->setRequestData("x");
    // The callback runs while wait-http is handing out responses, so the count is complete when
    // run() returns.
    request->setResponseCallback(nullptr, [&answered](HttpClient*, HttpResponse*) { ++answered; });
    HttpClient::getInstance()->send(request);
  }
  // The 10 is a limit in real seconds, not a fixed pause: the command ends once both responses are
  // handled.
  ASSERT_EQ(run("wait-http 10\n"), 0) << driver.message();
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(host.frames, 0);

  // From here on the server leaves requests hanging, so the next one is still in flight when the
  // 0.2 s are over.
  server.setDefaultReply(hang);
  HttpRequest* stuck = HttpRequest::create();
  stuck->setUrl(server.url());
  stuck->setRequestType(HttpRequest::Type::POST);
  HttpClient::getInstance()->send(stuck);
  EXPECT_EQ(run("wait-http 0.2\n"), 1);
  EXPECT_EQ(driver.message(), "t.mws:1: expected every HTTP request answered within 0.2 s, got 1 still in flight");
  // Takes the client down with its hanging request while the server still exists, so that neither
  // reaches into a later test.
  HttpClient::destroyInstance();
}
