// The real window under a virtual X server: the title's start button, clicked
// with a synthetic mouse event, starts the prologue; SIGTERM ends the program
// cleanly. Hiding the window (what a window manager does when it minimises
// one) or taking its focus sends the game to the background, and showing or
// focusing it again brings it back; the close button and the exit
// confirmation's ok end the program cleanly. Click points are found by
// running the same game headless in this process and mapping a bone's centre
// to window pixels; the same probe finds level 1 for windows of other shapes,
// whose F12 screenshots show its sun with the shape it has at 16:9.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/CommandRun.h"
#include "GameSession.h"
#include "SceneQuery.h"
#include "core/Director.h"
#include "desktop/XClient.h"
#include "render/SunBox.h"
#include "support/SceneTour.h"
#include <SDL_image.h>
#include "input/TouchDispatcher.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;

// The window program's environment. Its leak check is off: Mesa's software
// GL driver, which SDL loads for the window, leaks a few hundred bytes and is
// unloaded before the check runs, so no suppression can name it. (The same
// game runs leak-checked headless in every playthrough test.)
std::vector<std::string> windowEnv(const std::string& display) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
          std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& x : extraEnv) replaced = replaced || entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Runs a command to its end; its standard output.
std::string run(const std::string& command) { return runCommand(command).output; }

bool waitFor(const std::function<bool()>& condition, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// How often `what` occurs in `text`.
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The trace line of the title's movement starting to play on the stage.
const char* const kTitleMoving =
    "\"kind\":\"movement\",\"armature\":\"preload\",\"movement\":\"preload_wait\",\"event\":\"start\"";

// The trace line of the game taking a frame of `width` x `height` pixels.
std::string frameTaken(int width, int height) {
  return "\"kind\":\"view\",\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height);
}

bool hasExecutable(const char* name) { return !run(std::string("command -v ") + name).empty(); }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!hasExecutable("Xvfb") || !hasExecutable("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing";
    dir_ = fs::temp_directory_path() / ("mirthwick-window-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Xvfb picks a free display number itself and writes it to the pipe
    // (-displayfd), so window tests running side by side never share a server.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen_, "-nolisten", "tcp"},
                  {});
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (xvfb_ > 0 && poll(&ready, 1, 15000) == 1) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    ASSERT_GT(xvfb_, 0);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
  }

  void TearDown() override {
    if (game_ > 0) {
      kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string xdotool(const std::string& args) {
    return run("DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null");
  }

  // Starts the program in a window, waits for the title and its window; the window's id.
  std::string launch(const std::string& size = "1280x720", const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{MIRTHWICK_PROGRAM, "--size", size, "--lang", "en", "--fresh-data", "--data-dir",
                                  (dir_ / "data").string(), "--trace", trace().string()};
    args.insert(args.end(), more.begin(), more.end());
    game_ = spawn(args, windowEnv(display_));
    if (game_ <= 0) return "";
    if (!waitFor([&] { return readFile(trace()).find("\"class\":\"PreloaderLayer\"") != std::string::npos; }, 30)) {
      return "";
    }
    std::string window;
    waitFor([&] {
      window = xdotool("search --name '^Mirthwick$'");
      return !window.empty();
    }, 15);
    return window.substr(0, window.find('\n'));
  }
  fs::path trace() const { return dir_ / "trace.jsonl"; }
  // Waits until the X server gives the keyboard focus to `window`.
  bool hasFocus(const std::string& window, double seconds) {
    return waitFor([&] {
      const std::string focused = xdotool("getwindowfocus -f");
      return std::strtoul(focused.c_str(), nullptr, 10) == std::strtoul(window.c_str(), nullptr, 10);
    }, seconds);
  }
  bool traceHas(const std::string& what, size_t times, double seconds) {
    return waitFor([&] { return count(readFile(trace()), what) >= times; }, seconds);
  }
  // Waits until `later` is in the trace after the last `earlier`, which must be there.
  bool traceHasAfter(const std::string& earlier, const std::string& later, double seconds) {
    return waitFor([&] {
      const std::string text = readFile(trace());
      const size_t at = text.rfind(earlier);
      return at != std::string::npos && text.find(later, at) != std::string::npos;
    }, seconds);
  }
  // Waits for the program to end by itself; its exit status, or -1.
  int exitStatus(double seconds) {
    int status = 0;
    if (!waitFor([&] { return waitpid(game_, &status, WNOHANG) == game_; }, seconds)) return -1;
    game_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The test server's screen (WIDTHxHEIGHTxDEPTH).
  std::string screen_ = "1440x900x24";
  fs::path dir_;
  std::string display_;
  pid_t xvfb_ = -1, game_ = -1;
};

// Where bone `bone` shows in a 1280x720 frame after `prepare` ran on the game,
// found by running the game headless in this process.
bool bonePixel(const fs::path& dataDir, const std::string& bone, const std::function<void(mw::Director*)>& prepare,
               int& x, int& y) {
  mw::SessionSettings settings;
  settings.assetsDir = MIRTHWICK_SOURCE_DIR "/assets/data";
  settings.dataDir = dataDir.string();
  settings.language = "en";
  settings.frameWidth = kWidth;
  settings.frameHeight = kHeight;
  mw::GameSession session(settings);
  if (!session.start()) return false;
  mw::Director* director = mw::Director::getInstance();
  for (int i = 0; i < 30; ++i) director->step(1.0f / 60);
  if (prepare) prepare(director);
  mw::Vec2 centre;
  if (!mw::findBoneCentre(director->getRunningScene(), bone, "", centre)) return false;
  const mw::Vec2 pixel = director->getOpenGLView()->designToFrame(centre);
  x = static_cast<int>(pixel.x);
  y = static_cast<int>(pixel.y);
  session.stop();
  return true;
}

bool startButtonPixel(const fs::path& dataDir, int& x, int& y) { return bonePixel(dataDir, "start", nullptr, x, y); }

TEST_F(WindowTest, ClickOnStartOpensThePrologueAndSigtermEndsCleanly) {
  int x = 0, y = 0;
  ASSERT_TRUE(startButtonPixel(dir_ / "probe-data", x, y));
  ASSERT_TRUE(x > 0 && x < kWidth && y > 0 && y < kHeight) << x << "," << y;

  const fs::path trace = dir_ / "trace.jsonl";
  game_ = spawn({MIRTHWICK_PROGRAM, "--size", "1280x720", "--lang", "en", "--fresh-data", "--data-dir",
                 (dir_ / "data").string(), "--trace", trace.string()},
                windowEnv(display_));
  ASSERT_GT(game_, 0);
  ASSERT_TRUE(waitFor([&] { return readFile(trace).find("\"class\":\"PreloaderLayer\"") != std::string::npos; }, 30))
      << "the title never ran:\n" << readFile(trace);
  std::string window;
  ASSERT_TRUE(waitFor([&] {
    window = xdotool("search --name '^Mirthwick$'");
    return !window.empty();
  }, 15)) << "no window titled Mirthwick";
  window = window.substr(0, window.find('\n'));
  // The title's movement has started: its buttons stand where the probe found them.
  ASSERT_TRUE(waitFor([&] { return readFile(trace).find(kTitleMoving) != std::string::npos; }, 20))
      << "the title's movement never started:\n" << readFile(trace);
  xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
          " mousedown 1 sleep 0.1 mouseup 1");
  EXPECT_TRUE(waitFor([&] {
    return readFile(trace).find("\"kind\":\"scene\",\"action\":\"replace\",\"class\":\"Level0Layer\"") !=
           std::string::npos;
  }, 20)) << "the prologue did not start after a click at " << x << "," << y << ":\n" << readFile(trace);

  // SDL turns SIGTERM into a quit request: the game ends through its own shutdown.
  kill(game_, SIGTERM);
  int status = 0;
  ASSERT_TRUE(waitFor([&] { return waitpid(game_, &status, WNOHANG) == game_; }, 20));
  game_ = -1;
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The running scene left the stage on the way out: its music was stopped.
  const std::string text = readFile(trace);
  EXPECT_NE(text.rfind("\"kind\":\"music\",\"action\":\"stop\""), std::string::npos);
}

TEST_F(WindowTest, HiddenOrUnfocusedWindowGoesToTheBackgroundAndTheCloseButtonEndsCleanly) {
  const std::string window = launch();
  ASSERT_FALSE(window.empty()) << "no window:\n" << readFile(trace());
  const unsigned long id = std::stoul(window);
  const std::string pause = "\"kind\":\"music\",\"action\":\"pause\"";
  const std::string resume = "\"kind\":\"music\",\"action\":\"resume\"";
  std::string error;
  // Hidden (a window manager unmaps a window it minimises) and shown again.
  xdotool("windowunmap " + window);
  EXPECT_TRUE(traceHas(pause, 1, 10)) << "hiding the window did not pause the game:\n" << readFile(trace());
  EXPECT_TRUE(traceHas("\"kind\":\"effect\",\"action\":\"pauseAll\"", 1, 1));
  xdotool("windowmap " + window);
  EXPECT_TRUE(traceHas(resume, 1, 10)) << "showing the window did not resume the game:\n" << readFile(trace());
  // The keyboard focus taken away, and given back.
  ASSERT_TRUE(mwtest::setInputFocus(display_, id, error)) << error;
  ASSERT_TRUE(hasFocus(window, 10)) << "the window never took the focus";
  const size_t pausesBefore = count(readFile(trace()), pause);
  ASSERT_TRUE(mwtest::setInputFocus(display_, 0, error)) << error;
  EXPECT_TRUE(traceHas(pause, pausesBefore + 1, 10)) << "losing the focus did not pause the game:\n"
                                                     << readFile(trace());
  const size_t resumesBefore = count(readFile(trace()), resume);
  ASSERT_TRUE(mwtest::setInputFocus(display_, id, error)) << error;
  EXPECT_TRUE(traceHas(resume, resumesBefore + 1, 10)) << "regaining the focus did not resume the game";
  EXPECT_NE(readFile(trace()).find("\"kind\":\"scene\",\"action\":\"run\",\"class\":\"PreloaderLayer\""),
            std::string::npos);

  // The title bar's close button: the program ends through its own shutdown.
  ASSERT_TRUE(mwtest::sendWindowClose(display_, id, error)) << error;
  EXPECT_EQ(exitStatus(20), 0);
  EXPECT_NE(readFile(trace()).rfind("\"kind\":\"music\",\"action\":\"stop\""), std::string::npos);
}

// The window's size in pixels, as the X server reports it ("WIDTHxHEIGHT").
std::string windowSize(const std::string& geometry) {
  const size_t at = geometry.find("Geometry: ");
  if (at == std::string::npos) return "";
  const size_t end = geometry.find('\n', at);
  return geometry.substr(at + 10, end == std::string::npos ? std::string::npos : end - at - 10);
}

TEST_F(WindowTest, ResizedWindowShowsTheWholeFrameBetweenBarsAndClicksStillHit) {
  int x = 0, y = 0;
  ASSERT_TRUE(startButtonPixel(dir_ / "probe-data", x, y));
  const std::string window = launch();
  ASSERT_FALSE(window.empty()) << "no window:\n" << readFile(trace());
  // Taller than 16:9: the 1280x720 frame keeps its scale and proportions,
  // centred with 140-pixel bars above and below.
  xdotool("windowsize " + window + " 1280 1000");
  ASSERT_TRUE(waitFor([&] { return windowSize(xdotool("getwindowgeometry " + window)) == "1280x1000"; }, 10));
  ASSERT_TRUE(traceHas(frameTaken(1280, 1000), 1, 10)) << "the game did not take the new size:\n" << readFile(trace());
  // The title takes taps once its waiting movement runs; the new size is taken
  // from SDL's queue before the click queued behind it is mapped.
  ASSERT_TRUE(waitFor([&] { return readFile(trace()).find(kTitleMoving) != std::string::npos; }, 20));
  xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y + 140) +
          " mousedown 1 sleep 0.1 mouseup 1");
  EXPECT_TRUE(traceHas("\"kind\":\"scene\",\"action\":\"replace\",\"class\":\"Level0Layer\"", 1, 20))
      << "a click on the start button shown between bars did not start the prologue:\n" << readFile(trace());
}

TEST_F(WindowTest, SizeLargerThanTheScreenShrinksToItKeepingItsShape) {
  // The test server's screen is 1440x900; 3000x2000 is 3:2.
  const std::string window = launch("3000x2000");
  ASSERT_FALSE(window.empty()) << "no window:\n" << readFile(trace());
  const std::string size = windowSize(xdotool("getwindowgeometry " + window));
  const size_t cross = size.find('x');
  ASSERT_NE(cross, std::string::npos) << size;
  const int w = std::stoi(size.substr(0, cross)), h = std::stoi(size.substr(cross + 1));
  EXPECT_LE(w, 1440) << size;
  EXPECT_LE(h, 900) << size;
  EXPECT_NEAR(static_cast<double>(w) / h, 1.5, 0.01) << size << " lost the shape asked for";
}

// The title in a window, the start button's pixel in its 1280x720 frame, then
// F11 made it fill the test server's 1440x900 screen.
class FullScreenWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(startButtonPixel(dir_ / "probe-data", x_, y_));
    window_ = launch();
    ASSERT_FALSE(window_.empty()) << "no window:\n" << readFile(trace());
    ASSERT_TRUE(waitFor([&] { return readFile(trace()).find(kTitleMoving) != std::string::npos; }, 20));
    std::string error;
    // No window manager runs on the test server: F11 goes to the window itself.
    ASSERT_TRUE(mwtest::setInputFocus(display_, std::stoul(window_), error)) << error;
    ASSERT_TRUE(hasFocus(window_, 10));
    xdotool("key F11");
    ASSERT_TRUE(waitFor([&] { return windowSize(xdotool("getwindowgeometry " + window_)) == "1440x900"; }, 10))
        << "F11 did not make the window full screen: " << xdotool("getwindowgeometry " + window_);
  }
  int x_ = 0, y_ = 0;
  std::string window_;
};

TEST_F(FullScreenWindowTest, AndBackWithoutAWindowManagerFitTheFrameToTheRealSize) {
  const std::string& window = window_;
  const int x = x_, y = y_;
  xdotool("key F11");
  ASSERT_TRUE(waitFor([&] { return windowSize(xdotool("getwindowgeometry " + window)) == "1280x720"; }, 10))
      << "F11 again did not bring the window back: " << xdotool("getwindowgeometry " + window);
  // The game has taken the windowed size again, after the full-screen one: clicks map into that frame.
  ASSERT_TRUE(traceHasAfter(frameTaken(1440, 900), frameTaken(1280, 720), 10))
      << "the game did not take the window's sizes:\n" << readFile(trace());
  xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
          " mousedown 1 sleep 0.1 mouseup 1");
  EXPECT_TRUE(traceHas("\"kind\":\"scene\",\"action\":\"replace\",\"class\":\"Level0Layer\"", 1, 20))
      << "back from full screen, a click on the start button did not start the prologue:\n" << readFile(trace());
}

TEST_F(FullScreenWindowTest, ShowsTheFrameBetweenBarsAndClicksStillHit) {
  const std::string& window = window_;
  const int x = x_, y = y_;
  ASSERT_TRUE(traceHas(frameTaken(1440, 900), 1, 10)) << "the game did not take the full-screen size:\n"
                                                       << readFile(trace());
  // 1440x900 is 16:10: the frame is 1440x810, 45-pixel bars above and below, 1.125 times the 1280x720 one.
  const int fx = static_cast<int>(x * 1.125), fy = 45 + static_cast<int>(y * 1.125);
  xdotool("mousemove --window " + window + " " + std::to_string(fx) + " " + std::to_string(fy) +
          " mousedown 1 sleep 0.1 mouseup 1");
  EXPECT_TRUE(traceHas("\"kind\":\"scene\",\"action\":\"replace\",\"class\":\"Level0Layer\"", 1, 20))
      << "full screen, a click on the start button at " << fx << "," << fy << " did not start the prologue:\n"
      << readFile(trace());
}

// Without a sound device the sound libraries' own complaints stay out of the
// terminal; the game's log says once that sound is off.
TEST_F(WindowTest, NoSoundDeviceIsOneLineOfOursAndNoLibraryNoise) {
  const std::string output =
      run("DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=alsa timeout -s TERM 3 " MIRTHWICK_PROGRAM " --fresh-data --data-dir " + (dir_ / "data").string() + " 2>&1");
  EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
  EXPECT_LE(count(output, "sound is off"), 1u) << output;
  EXPECT_NE(output.find("first frame shown"), std::string::npos) << output;
}

TEST_F(WindowTest, ExitConfirmationOkEndsTheProgramCleanly) {
  // The confirmation's ok button once its show movement is over.
  const auto openExitDialog = [](mw::Director* director) {
    director->getTouchDispatcher()->queueBackKey();
    for (int i = 0; i < 120; ++i) director->step(1.0f / 60);
  };
  int x = 0, y = 0;
  ASSERT_TRUE(bonePixel(dir_ / "probe-data", "ok", openExitDialog, x, y));
  const std::string window = launch();
  ASSERT_FALSE(window.empty()) << "no window:\n" << readFile(trace());
  std::string error;
  ASSERT_TRUE(mwtest::setInputFocus(display_, std::stoul(window), error)) << error;
  ASSERT_TRUE(hasFocus(window, 10)) << "the window never took the focus";
  xdotool("key Escape");
  ASSERT_TRUE(traceHas("\"kind\":\"dialog\",\"action\":\"open\",\"class\":\"ExitLayer\"", 1, 10))
      << "Escape did not open the exit confirmation:\n" << readFile(trace());
  // The ok button is in place once the show movement is over.
  ASSERT_TRUE(traceHas("\"armature\":\"exit\",\"movement\":\"exit_show\",\"event\":\"complete\"", 1, 10))
      << "the exit confirmation's show movement never ended:\n" << readFile(trace());
  xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
          " mousedown 1 sleep 0.1 mouseup 1");
  EXPECT_EQ(exitStatus(20), 0) << "the program did not end after ok at " << x << "," << y << ":\n"
                               << readFile(trace());
  const std::string text = readFile(trace());
  EXPECT_NE(text.find("\"kind\":\"dialog\",\"action\":\"close\",\"class\":\"ExitLayer\""), std::string::npos);
  EXPECT_NE(text.rfind("\"kind\":\"effect\",\"action\":\"end\""), std::string::npos) << "the title left the stage";
}

// Where a window of width x height shows the title's "select", level 1's
// bone on the level select, the game's frame and level 1's sun, found by
// running the game headless in this process at that size.
struct LevelOnePoints {
  mw::Vec2 select, levelOne, sun;
  mw::Rect frame;
};

bool levelOnePoints(const fs::path& dataDir, int width, int height, LevelOnePoints& points) {
  mw::SessionSettings settings;
  settings.assetsDir = MIRTHWICK_SOURCE_DIR "/assets/data";
  settings.dataDir = dataDir.string();
  settings.language = "en";
  settings.frameWidth = width;
  settings.frameHeight = height;
  mw::GameSession session(settings);
  if (!session.start()) return false;
  mw::Director* director = mw::Director::getInstance();
  mwbench::runFrames(30);
  const mw::View* view = director->getOpenGLView();
  mw::Vec2 centre;
  if (!mw::findBoneCentre(director->getRunningScene(), "select", "", centre)) return false;
  points.select = view->designToFrame(centre);
  if (!mwbench::goTo({"level_select", 0, ""})) return false;
  mwbench::runFrames(120);
  if (!mw::findBoneCentre(director->getRunningScene(), "pc1", "", centre)) return false;
  points.levelOne = view->designToFrame(centre);
  points.frame = view->getFrameRect();
  points.sun = view->designToFrame(mwtest::sunMiddle());
  session.stop();
  return true;
}

// A screen large enough for windows whose sun is over 100 pixels high (a
// pixel more or less of its box is under 1 %).
class WindowShapeTest : public WindowTest {
 protected:
  WindowShapeTest() { screen_ = "2560x1200x24"; }

  void click(const std::string& window, const mw::Vec2& at) {
    xdotool("mousemove --window " + window + " " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) +
            " mousedown 1 sleep 0.1 mouseup 1");
  }
};

// Level 1 reached by clicks in windows of 4:3 and 21:9; its sun in an F12
// screenshot has the box shape it has headless at 16:9.
TEST_F(WindowShapeTest, TheSunOfLevelOneKeepsItsShapeIn4to3And21to9Windows) {
  const double wide = mwtest::headlessSunRatio(1920, 1080);
  ASSERT_GT(wide, 0) << "no sun headless at 1920x1080";
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1600, 1200}, Size{2520, 1080}}) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name);
    LevelOnePoints points;
    ASSERT_TRUE(levelOnePoints(dir_ / ("probe-" + name), size.width, size.height, points));
    const fs::path shots = dir_ / ("shots-" + name);
    fs::create_directories(shots);
    fs::remove(trace());  // each window's trace on its own
    const std::string window = launch(name, {"--screenshots", shots.string()});
    ASSERT_FALSE(window.empty()) << "no window:\n" << readFile(trace());
    ASSERT_EQ(windowSize(xdotool("getwindowgeometry " + window)), name);
    ASSERT_TRUE(traceHas(kTitleMoving, 1, 20)) << readFile(trace());
    click(window, points.select);
    ASSERT_TRUE(traceHas("\"kind\":\"scene\",\"action\":\"replace\",\"class\":\"MenuLayer\"", 1, 20))
        << "select did not open the level select:\n" << readFile(trace());
    // The level select takes clicks once its own movement plays.
    ASSERT_TRUE(traceHas("\"armature\":\"menu\",\"movement\"", 1, 20)) << readFile(trace());
    click(window, points.levelOne);
    ASSERT_TRUE(traceHas("\"kind\":\"scene\",\"action\":\"replace\",\"class\":\"Level1Layer\"", 1, 20))
        << "level 1's bone did not open level 1:\n" << readFile(trace());
    ASSERT_TRUE(traceHas("\"armature\":\"level1\",\"movement\"", 1, 20)) << readFile(trace());
    std::string error;
    ASSERT_TRUE(mwtest::setInputFocus(display_, std::stoul(window), error)) << error;
    ASSERT_TRUE(hasFocus(window, 10));
    xdotool("key F12");
    // The screenshot is whole once it decodes.
    SDL_Surface* shot = nullptr;
    const std::string path = (shots / "mirthwick-001.png").string();
    ASSERT_TRUE(waitFor([&] {
      shot = fs::exists(path) ? IMG_Load(path.c_str()) : nullptr;
      return shot != nullptr;
    }, 20)) << "F12 wrote no screenshot";
    SDL_Surface* argbShot = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(argbShot, nullptr);
    ASSERT_EQ(argbShot->w, size.width);
    ASSERT_EQ(argbShot->h, size.height);
    std::vector<uint32_t> argb(size_t(size.width) * size_t(size.height));
    for (int y = 0; y < size.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argbShot->pixels) +
                                                          size_t(y) * size_t(argbShot->pitch));
      std::copy(row, row + size.width, argb.begin() + ptrdiff_t(size_t(y) * size_t(size.width)));
    }
    SDL_FreeSurface(argbShot);
    const double ratio = mwtest::sunBoxRatio(argb, size.width, size.height, points.frame, points.sun);
    EXPECT_NEAR(ratio / wide, 1.0, 0.02) << name << " window: " << ratio << " against " << wide << " headless";
    kill(game_, SIGTERM);
    EXPECT_EQ(exitStatus(20), 0);
  }
}

}  // namespace
