#include "JavaLauncher.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Desktop.h"
#include "DesktopNoticeBinding.h"
#include "GameSession.h"
#include "HostNotice.h"
#include "HostSurface.h"
#include "Options.h"
#include "Script.h"
#include "ScriptDriver.h"
#include "TraceRecorder.h"
#include "audio/AudioBackend.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/JniHelper.h"

namespace mw {
namespace {

constexpr const char* kLauncherClass = "com/quorvane/mirthwick/lib/MirthwickLauncher";
constexpr const char* kHostClass = "com/quorvane/mirthwick/lib/MirthwickHost";
constexpr double kFrameSeconds = 1.0 / 60;

// One launcher run a process, configured once.
struct LauncherRun {
  DesktopOptions options;
  TraceRecorder recorder;
  std::unique_ptr<GameSession> session;
  uint64_t frame = 0;  // frames the script stepped (the trace's clock)
};
LauncherRun* g_run = nullptr;

std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array) {
  std::vector<std::string> out;
  const jsize n = array ? env->GetArrayLength(array) : 0;
  for (jsize i = 0; i < n; ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    out.push_back(JniHelper::jstring2string(s));
    if (s) env->DeleteLocalRef(s);
  }
  return out;
}

jintArray answer(JNIEnv* env, int status, bool headless, int width, int height) {
  const jint values[4] = {status, headless ? 1 : 0, width, height};
  jintArray out = env->NewIntArray(4);
  if (out) env->SetIntArrayRegion(out, 0, 4, values);
  return out;
}

// The script's steps travel through the Java host: a frame is the host's
// stepFrame (queued events, then nativeFrame), a touch is the host's touchDown
// and friends (surface pixels, into the renderer's touch natives), the back key
// and the lifecycle are the host's too. Only what no phone has (restart,
// screenshots of the surface) is done here.
class JavaScriptHost : public ScriptHost {
 public:
  JavaScriptHost(JNIEnv* env, jobject host, LauncherRun& run) : env_(env), host_(host), run_(run) {
    jclass cls = env->GetObjectClass(host);
    stepFrame_ = env->GetMethodID(cls, "stepFrame", "()Z");
    touchDown_ = env->GetMethodID(cls, "touchDown", "(IFF)V");
    touchMove_ = env->GetMethodID(cls, "touchMove", "(IFF)V");
    touchUp_ = env->GetMethodID(cls, "touchUp", "(IFF)V");
    backKey_ = env->GetMethodID(cls, "backKey", "()V");
    pause_ = env->GetMethodID(cls, "pause", "()V");
    resume_ = env->GetMethodID(cls, "resume", "()V");
    surfaceCreated_ = env->GetMethodID(cls, "surfaceCreated", "(II)V");
    env->DeleteLocalRef(cls);
    ok_ = stepFrame_ && touchDown_ && touchMove_ && touchUp_ && backKey_ && pause_ && resume_ && surfaceCreated_;
    if (!ok_) JniHelper::clearException(env);
  }
  bool ok() const { return ok_; }
  uint64_t framesRun() const { return frames_; }

  void stepFrame() override {
    ++frames_;
    ++run_.frame;
    run_.recorder.setClock(run_.frame, static_cast<double>(run_.frame) * kFrameSeconds);
    env_->CallBooleanMethod(host_, stepFrame_);
    JniHelper::clearException(env_);
  }

  void touch(TouchPhase phase, int id, Vec2 point) override {
    Director* director = Director::getInstanceIfExists();
    View* view = director ? director->getOpenGLView() : nullptr;
    if (!view) return;
    const Vec2 pixel = view->designToFrame(point);
    jmethodID method = phase == TouchPhase::Began ? touchDown_ : phase == TouchPhase::Moved ? touchMove_ : touchUp_;
    env_->CallVoidMethod(host_, method, static_cast<jint>(id), static_cast<jfloat>(pixel.x),
                         static_cast<jfloat>(pixel.y));
    JniHelper::clearException(env_);
  }

  void backKey() override {
    env_->CallVoidMethod(host_, backKey_);
    JniHelper::clearException(env_);
  }

  bool setBackground(bool background) override {
    if (!Application::getInstance()) return false;
    env_->CallVoidMethod(host_, background ? pause_ : resume_);
    JniHelper::clearException(env_);
    return true;
  }

  bool screenshot(const std::string& path, std::string& error) override {
    RenderSurface* surface = HostSurface::current();
    if (!surface || !HostSurface::drawNow()) {
      error = "no surface";
      return false;
    }
    if (!surface->savePng(path)) {
      error = "the file could not be written";
      return false;
    }
    return true;
  }

  // As a new process would: the game ends, the engine is purged, and the host
  // makes its surface again, which is that process's first.
  bool restart(std::string& error) override {
    run_.session->stop();
    HostSurface::release();
    if (!run_.session->prepare()) {
      error = "the game did not start again";
      return false;
    }
    return firstSurface(error);
  }

  // The host makes its first surface (nativeInit launches the game). False with `error`.
  bool firstSurface(std::string& error) {
    env_->CallVoidMethod(host_, surfaceCreated_, static_cast<jint>(run_.options.width),
                         static_cast<jint>(run_.options.height));
    if (JniHelper::clearException(env_) || !Application::getInstance()) {
      error = "the host made no surface";
      return false;
    }
    run_.session->launched();
    return true;
  }

 private:
  JNIEnv* env_;
  jobject host_;
  LauncherRun& run_;
  jmethodID stepFrame_ = nullptr, touchDown_ = nullptr, touchMove_ = nullptr, touchUp_ = nullptr;
  jmethodID backKey_ = nullptr, pause_ = nullptr, resume_ = nullptr, surfaceCreated_ = nullptr;
  bool ok_ = false;
  uint64_t frames_ = 0;
};

// int[] nativeConfigure(String[] args): {exit status or -1 to go on, headless, width, height}.
jintArray nativeConfigure(JNIEnv* env, jclass, jobjectArray args) {
  if (g_run) {
    std::fprintf(stderr, "mirthwick-java: the launcher is configured already\n");
    return answer(env, 2, true, 0, 0);
  }
  DesktopOptions options;
  std::string error;
  if (!parseDesktopOptions(toStrings(env, args), options, error)) {
    std::fprintf(stderr, "mirthwick-java: %s\n%s", error.c_str(), desktopUsage().c_str());
    return answer(env, 2, true, 0, 0);
  }
  if (options.mode == DesktopOptions::Mode::Help || options.mode == DesktopOptions::Mode::Version) {
    std::printf("%s", (options.mode == DesktopOptions::Mode::Help ? desktopUsage() : desktopVersion()).c_str());
    return answer(env, 0, true, 0, 0);
  }
  if (options.mode == DesktopOptions::Mode::Demo || options.mode == DesktopOptions::Mode::CheckAssets) {
    std::fprintf(stderr, "mirthwick-java: --demo and --check-assets belong to the desktop program (mirthwick)\n");
    return answer(env, 2, true, 0, 0);
  }
  if (!usableAssetsFolder(options.assets, "mirthwick-java")) return answer(env, 1, true, 0, 0);
  const bool headless = options.mode == DesktopOptions::Mode::Headless;
  if (headless && !options.script.empty() && !FileUtils::fileExists(options.script)) {
    std::fprintf(stderr, "%s: no such script\n", options.script.c_str());
    return answer(env, 2, true, 0, 0);
  }
  if (!lockDataFolder(options.dataDir, "mirthwick-java")) return answer(env, 1, true, 0, 0);
  if (options.freshData && !GameSession::emptyFolder(options.dataDir)) return answer(env, 1, true, 0, 0);

  auto run = std::make_unique<LauncherRun>();
  run->options = options;
  if (!options.traceFile.empty() && !run->recorder.openFile(options.traceFile)) return answer(env, 1, true, 0, 0);
  run->recorder.install();
  SessionSettings settings = sessionSettingsFrom(options);
  // This process is the Java host: JNI_OnLoad handed its VM over already.
  settings.attachHost = nullptr;
  if (headless) {
    settings.makeAudio = [] { return createSilentAudioBackend(); };
  } else {
    settings.makeAudio = createSpeakersOrSilence;
  }
  run->session = std::make_unique<GameSession>(settings);
  if (!run->session->prepare()) {
    std::fprintf(stderr, "mirthwick-java: the game did not start (data folder %s)\n", options.dataDir.c_str());
    return answer(env, 1, true, 0, 0);
  }
  // Headless frames step undrawn (screenshots draw); a window shows every one.
  HostSurface::setDrawEveryFrame(!headless);
  HostSurface::setOverlay([](Renderer& renderer) { HostNotice::draw(renderer); });
  g_run = run.release();
  return answer(env, -1, headless, options.width, options.height);
}

// int nativeRunScript(MirthwickHost host, String path): 0, 1 or 2 as the desktop
// program's headless run; "" runs the --script (or the start-only script).
// Called on the host's rendering thread.
jint nativeRunScript(JNIEnv* env, jclass, jobject host, jstring path) {
  if (!g_run || !host) return 2;
  DesktopOptions options = g_run->options;
  const std::string given = JniHelper::jstring2string(path);
  if (!given.empty()) options.script = given;
  Script script;
  std::string error;
  if (!loadHeadlessScript(options, script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  JavaScriptHost scriptHost(env, host, *g_run);
  if (!scriptHost.ok()) {
    std::fprintf(stderr, "mirthwick-java: the host class lacks the methods the script needs\n");
    return 2;
  }
  // The driver watches the trace from before the launch: the title's first
  // effects and host calls count.
  ScriptDriver driver(scriptHost, &g_run->recorder, options.screenshotDir);
  if (!Application::getInstance() && !scriptHost.firstSurface(error)) {
    std::fprintf(stderr, "mirthwick-java: the game did not start: %s\n", error.c_str());
    return 1;
  }
  const int result = driver.run(script);
  std::fflush(stderr);
  const int status = reportScriptResult(options, script, driver, result, scriptHost.framesRun());
  std::fflush(stdout);
  return status;
}

// int nativeStart(MirthwickHost host): the host makes its first surface and the
// game starts (a window); 0, or 1 when it did not start. Rendering thread.
jint nativeStart(JNIEnv* env, jclass, jobject host) {
  if (!g_run || !host) return 1;
  if (Application::getInstance()) return 0;
  JavaScriptHost starter(env, host, *g_run);
  std::string error = "the host class lacks the methods the launcher needs";
  if (!starter.ok() || !starter.firstSurface(error)) {
    std::fprintf(stderr, "mirthwick-java: the game did not start: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// int nativeShutdown(): the game ends and the engine is purged; 0.
jint nativeShutdown(JNIEnv*, jclass) {
  if (!g_run) return 0;
  g_run->session->stop();
  HostSurface::release();
  g_run->recorder.uninstall();
  delete g_run;
  g_run = nullptr;
  std::fflush(stdout);
  std::fflush(stderr);
  return 0;
}

}  // namespace

void registerJavaLauncherNatives(JNIEnv* env) {
  bindDesktopNoticeClass(env);
  jclass launcher = env->FindClass(kLauncherClass);
  if (!launcher) {
    env->ExceptionClear();  // a host without the launcher (a phone): nothing to bind
    return;
  }
  const std::string scriptSignature = std::string("(L") + kHostClass + ";Ljava/lang/String;)I";
  const std::string startSignature = std::string("(L") + kHostClass + ";)I";
  const JNINativeMethod methods[] = {
      {const_cast<char*>("nativeConfigure"), const_cast<char*>("([Ljava/lang/String;)[I"),
       reinterpret_cast<void*>(&nativeConfigure)},
      {const_cast<char*>("nativeRunScript"), const_cast<char*>(scriptSignature.c_str()),
       reinterpret_cast<void*>(&nativeRunScript)},
      {const_cast<char*>("nativeStart"), const_cast<char*>(startSignature.c_str()),
       reinterpret_cast<void*>(&nativeStart)},
      {const_cast<char*>("nativeShutdown"), const_cast<char*>("()I"), reinterpret_cast<void*>(&nativeShutdown)},
  };
  if (env->RegisterNatives(launcher, methods, sizeof methods / sizeof methods[0]) != JNI_OK) {
    JniHelper::clearException(env);
    log("JavaLauncher: the launcher's natives could not be bound");
  }
  env->DeleteLocalRef(launcher);
}

namespace {
const bool g_hooked = (JniHelper::addLoadHook(&registerJavaLauncherNatives), true);
}  // namespace

}  // namespace mw
