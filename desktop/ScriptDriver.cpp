/*
 * Plays a parsed script against the running game and stops at the first step that fails. Commands
 * run in order: touches and the back key are queued through ScriptHost and followed by stepped
 * frames, while conditions go to `evaluate`, which reads the scene, the game manager and the audio
 * engine as they are at that moment. Played effects and host lookups leave nothing there to read,
 * so a trace observer collects them in two records guarded by seenMutex_. A failing step leaves
 * its text in message_ and makes `run` return 1.
 */
#include "ScriptDriver.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "GameManager.h"
#include "LevelBaseLayer.h"
#include "SceneQuery.h"
#include "TraceRecorder.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "core/Scene.h"
#include "core/Trace.h"
#include "input/TouchDispatcher.h"
#include "net/HttpClient.h"
#include "platform/Application.h"
#include "ui/Menu.h"

namespace mw {
namespace {

// Asked again for each use and not cached, because a stepped frame or a restart may replace the
// scene. Null when there is no director or it has no scene.
Scene* runningScene() {
  Director* director = Director::getInstanceIfExists();
  return director ? director->getRunningScene() : nullptr;
}

// Two names become "A", "B" with the quotes. An empty item still adds its quotes, so the test on
// `out` picks the right separator even then.
std::string joinQuoted(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "\"" : ", \"") + s + "\"";
  return out;
}

std::string onOff(bool on) { return on ? "on" : "off"; }

// Rounds to the nearest frame: at 60 a second, 0.5 s is 30 frames and 0.01 s is 1, but 0.008 s is
// 0. The parser's limit of one day keeps the result within a long.
long framesFor(double seconds) { return std::lround(seconds * ScriptDriver::kFramesPerSecond); }

}  // namespace

// Only puts the touch in the dispatcher's queue, so callers step a frame after each phase. Needs a
// live director.
void ScriptHost::touch(TouchPhase phase, int id, Vec2 point) {
  TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
  switch (phase) {
    case TouchPhase::Began: touches->queueTouchBegan(id, point); break;
    case TouchPhase::Moved: touches->queueTouchMoved(id, point); break;
    case TouchPhase::Ended: touches->queueTouchEnded(id, point); break;
  }
}

void ScriptHost::backKey() { Director::getInstance()->getTouchDispatcher()->queueBackKey(); }

// Blocks the calling thread and steps no frame.
void ScriptHost::waitRealTime(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// False means that there is no application object, which runCommand reports as a failed step.
bool ScriptHost::setBackground(bool background) {
  Application* app = Application::getInstance();
  if (!app) return false;
  if (background) {
    app->enterBackground();
  } else {
    app->enterForeground();
  }
  return true;
}

// The callback captures `this`, so the driver must stay at its address while subscribed, and the
// recorder must outlive it. With a null recorder nothing is subscribed and no effect or host
// lookup gets recorded this way.
ScriptDriver::ScriptDriver(ScriptHost& host, TraceRecorder* recorder, std::string screenshotDir)
    : host_(host), recorder_(recorder), screenshotDir_(std::move(screenshotDir)) {
  if (recorder_) observerId_ = recorder_->addObserver([this](const TraceEvent& e) { observe(e); });
}

// Without this the recorder would go on calling into a destroyed driver.
ScriptDriver::~ScriptDriver() {
  if (recorder_) recorder_->removeObserver(observerId_);
}

void ScriptDriver::observe(const TraceEvent& event) {
  // Other kinds return before the lock, so frequent unrelated events do not contend for it.
  if (event.kind != "scene" && event.kind != "effect" && event.kind != "host") return;
  std::lock_guard<std::mutex> lock(seenMutex_);
  if (event.kind == "scene") {
    // Only the effects start over with a scene. hostCalls_ is left alone, which is what lets
    // `host` count from the beginning of the script.
    effectsSinceScene_.clear();
  } else if (event.kind == "effect") {
    if (event.text("action") == "play") effectsSinceScene_.insert(event.text("path"));
  } else {
    ++hostCalls_[event.text("method")];
  }
}

// The hook runs only after a command that succeeded. Its index counts commands and not script
// lines: one `start-level` line accounts for six of them.
int ScriptDriver::run(const Script& script) {
  for (size_t i = 0; i < script.commands.size(); ++i) {
    if (!runCommand(script, script.commands[i])) return 1;
    if (after_) after_(script.commands[i], i);
  }
  return 0;
}

bool ScriptDriver::fail(const Script& script, const ScriptCommand& command, const std::string& expected,
                        const std::string& got) {
  message_ = script.file + ":" + std::to_string(command.line) + ": expected " + expected + ", got " + got;
  return false;
}

void ScriptDriver::frames(long count) {
  for (long i = 0; i < count; ++i) host_.stepFrame();
}

// Began and Ended are queued in separate frames, so the game sees the finger down for a frame
// before it lifts. Costs 2 frames in total.
void ScriptDriver::tapAt(Vec2 point) {
  host_.touch(ScriptHost::TouchPhase::Began, kTouchId, point);
  host_.stepFrame();
  host_.touch(ScriptHost::TouchPhase::Ended, kTouchId, point);
  host_.stepFrame();
}

// Costs steps + 2 frames. From x 100 to x 200 in 10 steps the moves land on 110, 120 and so on to
// 200, so the last move is already at the end point when Ended is queued there.
void ScriptDriver::dragFrom(Vec2 from, Vec2 to, int steps) {
  host_.touch(ScriptHost::TouchPhase::Began, kTouchId, from);
  host_.stepFrame();
  for (int i = 1; i <= steps; ++i) {
    // The casts are needed: integer division would give 0 for each step but the last.
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    host_.touch(ScriptHost::TouchPhase::Moved, kTouchId, from + (to - from) * f);
    host_.stepFrame();
  }
  host_.touch(ScriptHost::TouchPhase::Ended, kTouchId, to);
  host_.stepFrame();
}

bool ScriptDriver::insideVisibleArea(const Script& script, const ScriptCommand& command, Vec2 point) {
  // A finger can only touch the screen: a point off the visible area is a
  // move no player can make, so the script fails there instead of passing by it.
  const View* view = Director::getInstance()->getOpenGLView();
  // With no view there is nothing to measure against, so the point is accepted.
  if (!view) return true;
  const Vec2 origin = view->getVisibleOrigin();
  const Size size = view->getVisibleSize();
  // The edges count as inside: with origin (0, 0) and size 1280 by 720, the point (1280, 720)
  // passes.
  if (point.x >= origin.x && point.x <= origin.x + size.width && point.y >= origin.y &&
      point.y <= origin.y + size.height) {
    return true;
  }
  char expected[96], got[64];
  std::snprintf(expected, sizeof expected, "a point inside the visible area (x %.0f..%.0f, y %.0f..%.0f)", origin.x,
                origin.x + size.width, origin.y, origin.y + size.height);
  std::snprintf(got, sizeof got, "(%.1f, %.1f)", point.x, point.y);
  return fail(script, command, expected, got);
}

// Writes either `centre` or `got`, depending on the result.
bool ScriptDriver::buttonCentre(const std::string& button, Vec2& centre, std::string& got) const {
  Layer* layer = sceneLayer(runningScene());
  // A dynamic_cast of null is null, so a missing scene and a scene that is not a level both end in
  // the branch below, where `layer` tells them apart.
  auto* level = dynamic_cast<LevelBaseLayer*>(layer);
  Menu* menu = level ? level->getButtonMenu() : nullptr;
  if (!menu) {
    got = layer ? layer->getClassName() + " without buttons" : "no scene";
    return false;
  }
  // The level's menu holds the main-menu, tip and music items in that order.
  const int wanted = button == "menu" ? 0 : button == "tip" ? 1 : 2;
  // Counts menu items only, so other children of the menu do not shift the positions. For tip,
  // wanted is 1: the first item is compared as 0 and passed over, the second matches.
  int index = 0;
  for (Node* child : menu->getChildren()) {
    auto* item = dynamic_cast<MenuItem*>(child);
    if (!item) continue;
    if (index++ == wanted) {
      const Rect r = item->worldRect();
      centre = Vec2(r.getMidX(), r.getMidY());
      return true;
    }
  }
  // After a full loop `index` is the number of items found, so asking for music in a menu with two
  // of them reports "a button menu of 2 items".
  got = "a button menu of " + std::to_string(index) + " items";
  return false;
}

bool ScriptDriver::runCommand(const Script& script, const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::Wait:
      frames(framesFor(c.seconds));
      return true;
    case K::Frames:
      frames(c.count);
      return true;
    case K::Expect: {
      // Judged once, without stepping a frame.
      const Evaluation e = evaluate(c.expectation);
      return e.holds || fail(script, c, describeExpectation(c.expectation), e.got);
    }
    case K::Await: {
      // The check comes before the step, so a condition that already holds costs no frames. With
      // `within 1` there are at most 60 steps but 61 checks, the last one after the final frame.
      const long limit = framesFor(c.seconds);
      for (long waited = 0;; ++waited) {
        const Evaluation e = evaluate(c.expectation);
        if (e.holds) return true;
        if (waited >= limit) {
          char within[32];
          std::snprintf(within, sizeof within, " within %g s", c.seconds);
          return fail(script, c, describeExpectation(c.expectation) + within, e.got);
        }
        host_.stepFrame();
      }
    }
    case K::WaitHttp: {
      // Real time: the exchanges run on the HTTP worker. Responses are handled
      // here, on the main thread, without moving the game clock.
      HttpClient* http = HttpClient::getInstance();
      // A steady clock, so that a change of the system time neither cuts the wait short nor
      // stretches it.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(c.seconds);
      for (;;) {
        // Dispatching comes first, so even `wait-http 0` hands over what has already arrived. The
        // count is read afterwards, so a request started by a response handler is waited for as
        // well.
        http->dispatchResponses();
        if (http->pendingCount() == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
          char expected[64];
          std::snprintf(expected, sizeof expected, "every HTTP request answered within %g s", c.seconds);
          return fail(script, c, expected, std::to_string(http->pendingCount()) + " still in flight");
        }
        // A short pause between polls, so the loop does not keep a processor busy while it waits.
        host_.waitRealTime(0.002);
      }
    }
    case K::Tap:
      if (!insideVisibleArea(script, c, Vec2(c.x1, c.y1))) return false;
      tapAt(Vec2(c.x1, c.y1));
      return true;
    case K::TapBone:
    case K::DragBone: {
      Vec2 centre;
      // The centre is looked up once, before the first touch. A drag then follows a fixed line
      // even if the bone moves meanwhile.
      if (!findBoneCentre(runningScene(), c.name, c.armature, centre)) {
        return fail(script, c, "a shown armature with top-level bone " + c.name + (c.armature.empty() ? "" : " in " + c.armature),
                    "none");
      }
      if (!insideVisibleArea(script, c, centre)) return false;
      if (c.kind == K::TapBone) {
        tapAt(centre);
      } else {
        // The visible area is a rectangle: a straight drag between two points inside it stays inside.
        if (!insideVisibleArea(script, c, centre + Vec2(c.x2, c.y2))) return false;
        dragFrom(centre, centre + Vec2(c.x2, c.y2), c.count);
      }
      return true;
    }
    case K::Drag:
      // Both ends are checked before any touch is queued, so a refused drag does not leave a
      // finger down. The first bad end is the one reported.
      if (!insideVisibleArea(script, c, Vec2(c.x1, c.y1)) || !insideVisibleArea(script, c, Vec2(c.x2, c.y2))) {
        return false;
      }
      dragFrom(Vec2(c.x1, c.y1), Vec2(c.x2, c.y2), c.count);
      return true;
    case K::Press: {
      Vec2 centre;
      std::string got;
      if (!buttonCentre(c.name, centre, got)) return fail(script, c, "a level with its " + c.name + " button", got);
      tapAt(centre);
      return true;
    }
    case K::Back:
      host_.backKey();
      host_.stepFrame();
      return true;
    case K::Background:
    case K::Foreground:
      // `fail` runs only when the left side is false, so a successful step leaves message_
      // untouched. The cases below use the same form.
      return host_.setBackground(c.kind == K::Background) || fail(script, c, "a running application", "none");
    case K::Restart: {
      std::string error;
      return host_.restart(error) || fail(script, c, "the game to start again", error);
    }
    case K::SetAvailable:
    case K::SetCoins:
    case K::SetSound: {
      GameManager* manager = GameManager::sharedGameManager();
      if (!manager) return fail(script, c, "a game manager", "none");
      if (c.kind == K::SetAvailable) manager->setAvailableLevel(c.count);
      if (c.kind == K::SetCoins) manager->setNumCoins(c.count);
      if (c.kind == K::SetSound) manager->setSoundEnable(c.on);
      return true;
    }
    case K::Screenshot: {
      const bool absolute = !c.name.empty() && c.name[0] == '/';
      // With the folder "out", a.png goes to "out/a.png". Without a folder the name is used as it
      // is, relative to the working directory.
      const std::string path = absolute || screenshotDir_.empty() ? c.name : screenshotDir_ + "/" + c.name;
      std::string error;
      return host_.screenshot(path, error) || fail(script, c, "a screenshot written to " + path, error);
    }
  }
  // Every kind returns from its own case, so this is reached only by a value outside the enum.
  return true;
}

// Fills `got` with what was found, whether or not the condition holds, because `fail` and the
// await loop print it. Early returns and the `r.holds ||` loops rely on a new Evaluation starting
// out as not holding.
Evaluation ScriptDriver::evaluate(const Expectation& x) const {
  using K = Expectation::Kind;
  Evaluation r;
  Scene* scene = runningScene();
  switch (x.kind) {
    case K::Scene: {
      Layer* layer = sceneLayer(scene);
      const Director* director = Director::getInstanceIfExists();
      // Changes the message only: it tells a game that has ended from one that has no scene for
      // another reason.
      const bool ended = director && director->isEndRequested();
      r.got = layer ? layer->getClassName() : ended ? "no scene (the game ended)" : "no scene";
      r.holds = layer && r.got == x.name;
      return r;
    }
    case K::Dialog:
    case K::NoDialog: {
      std::vector<std::string> names;
      for (Layer* dialog : openDialogs(scene)) names.push_back(dialog->getClassName());
      r.got = names.empty() ? "no dialog" : "dialog " + joinQuoted(names);
      if (x.kind == K::NoDialog) {
        r.holds = names.empty();
      } else {
        // One match among the open dialogs is enough, whatever its place in the drawing order.
        for (const std::string& n : names) r.holds = r.holds || n == x.name;
      }
      return r;
    }
    case K::Movement: {
      Armature* armature = findArmatureNamed(scene, x.name);
      if (!armature) {
        r.got = "no armature " + x.name;
        return r;
      }
      const ArmatureAnimation* animation = armature->getAnimation();
      const std::string& id = animation->getCurrentMovementID();
      // A movement that ran to its end still shows its last frame: it counts.
      const bool stopped = !animation->isPlaying() && !animation->isComplete();
      // The name alone does not decide, since a stopped animation can still carry the ID of its
      // movement.
      r.holds = id == x.name2 && !stopped;
      r.got = id.empty() ? "no movement" : "movement " + id + (stopped ? " (stopped)" : "");
      return r;
    }
    case K::Touch: {
      Layer* layer = sceneLayer(scene);
      if (!layer) {
        r.got = "no scene";
        return r;
      }
      r.got = "touch " + onOff(layer->isTouchEnabled());
      r.holds = layer->isTouchEnabled() == x.on;
      return r;
    }
    case K::Coins:
    case K::Available:
    case K::Current:
    case K::Next:
    case K::Sound: {
      GameManager* manager = GameManager::sharedGameManager();
      if (!manager) {
        r.got = "no game manager";
        return r;
      }
      if (x.kind == K::Sound) {
        r.got = "sound " + onOff(manager->getSoundEnable());
        r.holds = manager->getSoundEnable() == x.on;
        return r;
      }
      // Sound has returned above, so four kinds are left and the final branch stands for Next.
      const int value = x.kind == K::Coins       ? manager->getNumCoins()
                        : x.kind == K::Available ? manager->getAvailableLevel()
                        : x.kind == K::Current   ? manager->getCurrentLevel()
                                                 : manager->getNextLevel();
      r.got = std::to_string(value);
      r.holds = value == x.number;
      return r;
    }
    case K::Music:
    case K::NoMusic: {
      AudioEngine* audio = AudioEngine::getInstance();
      const std::string& current = audio->getCurrentMusic();
      const bool playing = audio->isBackgroundMusicPlaying();
      r.got = current.empty() ? "no music" : "music " + current + (playing ? "" : " (paused)");
      // A paused track satisfies `no-music` and fails `music`, even when the path is the right
      // one.
      r.holds = x.kind == K::NoMusic ? !playing : playing && current == x.name;
      return r;
    }
    case K::Effect: {
      // Held for the lookup and for the copy, so the verdict and the printed list describe the
      // same moment.
      std::lock_guard<std::mutex> lock(seenMutex_);
      r.holds = effectsSinceScene_.count(x.name) > 0;
      std::vector<std::string> played(effectsSinceScene_.begin(), effectsSinceScene_.end());
      r.got = played.empty() ? "no effect since the scene began" : "effects " + joinQuoted(played);
      return r;
    }
    case K::Host: {
      std::lock_guard<std::mutex> lock(seenMutex_);
      auto it = hostCalls_.find(x.name);
      // Uses find because operator[] would insert an entry, which a const method may not do; a
      // method that was not seen counts as 0.
      const int calls = it == hostCalls_.end() ? 0 : it->second;
      // A written number must match exactly, so `host foo 0` holds as long as foo has not been
      // looked up.
      r.holds = x.hasNumber ? calls == x.number : calls > 0;
      r.got = std::to_string(calls) + (calls == 1 ? " call" : " calls");
      return r;
    }
    case K::Label: {
      const std::vector<std::string> texts = labelTexts(scene);
      // The whole text has to be equal; a part of a label does not match.
      for (const std::string& t : texts) r.holds = r.holds || t == x.name;
      r.got = texts.empty() ? "no label" : "labels " + joinQuoted(texts);
      return r;
    }
    case K::Tip: {
      // The tip text in the game's language, so one script checks both languages.
      GameManager* manager = GameManager::sharedGameManager();
      const std::string tip = manager ? manager->getTip(x.name) : std::string();
      const std::vector<std::string> texts = labelTexts(scene);
      // An empty tip stands for a missing key or manager. It must not match, or a label with no
      // text would satisfy the check.
      for (const std::string& t : texts) r.holds = r.holds || (!tip.empty() && t == tip);
      r.got = tip.empty() ? "no tip " + x.name : texts.empty() ? "no label" : "labels " + joinQuoted(texts);
      return r;
    }
    case K::Opacity: {
      Bone* bone = findShownBone(scene, x.name);
      if (!bone) {
        r.got = "no shown bone " + x.name;
        return r;
      }
      // The displayed value is compared exactly, so during a fade `await` has to hit a frame that
      // shows precisely this number.
      const int opacity = bone->getDisplayedOpacity();
      r.got = std::to_string(opacity);
      r.holds = opacity == x.number;
      return r;
    }
  }
  return r;
}

}  // namespace mw
