// The audio engine's state and trace over a recording backend: every call is
// traced once with its fields, state moves as the game expects, missing files
// log one line and play nothing, and the silent backend keeps the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/AudioEngine.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "platform/FileUtils.h"

using namespace mw;

namespace {

// Stands in for a sound device: each call except name() appends one line to a vector owned by the
// fixture, so tests can compare what reached the backend and in which order. The vector must
// outlive the backend, which TearDown ensures by destroying the engine first.
class RecordingBackend : public AudioBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>* calls) : calls_(calls) {}
  bool playMusic(const std::string& path, bool loop) override {
    // Only the file name is kept, so expected lines do not depend on the temporary folder. The
    // call is recorded even when it then reports failure.
    calls_->push_back("playMusic " + std::filesystem::path(path).filename().string() + (loop ? " loop" : ""));
    return !failDecoding;
  }
  void stopMusic(bool release) override { calls_->push_back(release ? "stopMusic release" : "stopMusic"); }
  void pauseMusic() override { calls_->push_back("pauseMusic"); }
  void resumeMusic() override { calls_->push_back("resumeMusic"); }
  bool playEffect(const std::string& path, bool loop) override {
    calls_->push_back("playEffect " + std::filesystem::path(path).filename().string() + (loop ? " loop" : ""));
    return !failDecoding;
  }
  void stopAllEffects() override { calls_->push_back("stopAllEffects"); }
  void pauseAllEffects() override { calls_->push_back("pauseAllEffects"); }
  void resumeAllEffects() override { calls_->push_back("resumeAllEffects"); }
  void end() override { calls_->push_back("end"); }
  const char* name() const override { return "recording"; }
  // When set, both play calls return false, as for a file that exists but cannot be decoded.
  bool failDecoding = false;

 private:
  std::vector<std::string>* calls_;
};

class AudioEngineTest : public ::testing::Test {
 protected:
  // Builds a small asset folder, listens to the trace, and gives the engine a recording backend,
  // so a test can compare the calls made, the events traced and the lines logged.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("mw-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "audio");
    // One byte is enough: the files have to exist, but the recording backend never opens them.
    for (const char* f : {"audio/a.mp3", "audio/b.mp3", "audio/fx.mp3"}) std::ofstream(dir / f) << "x";
    FileUtils::shared().setAssetsRoot(dir.string());
    // Log lines arrive as trace events too and go to `logs`. Other events are flattened to the
    // kind followed by name=value pairs in field order, such as "music action=pause
    // path=audio/a.mp3".
    Trace::setListener([this](const TraceEvent& e) {
      if (e.kind == "log") {
        logs.push_back(e.text("line"));
        return;
      }
      std::string line = e.kind;
      for (const auto& f : e.fields) line += " " + f.first + "=" + e.text(f.first.c_str());
      traced.push_back(line);
    });
    // Keeps the log lines out of the test output; the tests read them from the trace instead.
    previousSink = setLogSink([](const std::string&) {});
    auto backend = std::make_unique<RecordingBackend>(&calls);
    // The raw pointer is taken before the move, since the engine owns the backend afterwards. It
    // is valid until TearDown destroys the engine.
    recording = backend.get();
    audio()->setBackend(std::move(backend));
    // Drops whatever installing the backend recorded, so a test sees only its own calls.
    calls.clear();
  }
  // The engine goes first, while the vectors its backend and the listener write to still exist.
  // The listener captures the fixture, so it is removed before the fixture dies.
  void TearDown() override {
    AudioEngine::destroyInstance();
    Trace::setListener(nullptr);
    setLogSink(previousSink);
    std::filesystem::remove_all(dir);
  }
  AudioEngine* audio() { return AudioEngine::getInstance(); }

  std::filesystem::path dir;
  std::vector<std::string> calls, traced, logs;
  RecordingBackend* recording = nullptr;
  LogSink previousSink;
};

}  // namespace

TEST_F(AudioEngineTest, EveryCallIsTracedWithItsFields) {
  audio()->playBackgroundMusic("audio/a.mp3", true);
  audio()->pauseBackgroundMusic();
  audio()->resumeBackgroundMusic();
  audio()->stopBackgroundMusic();
  EXPECT_NE(audio()->playEffect("audio/fx.mp3", false), 0u);
  audio()->pauseAllEffects();
  audio()->resumeAllEffects();
  audio()->stopAllEffects();
  audio()->end();
  const std::vector<std::string> expected = {
      "music action=play path=audio/a.mp3 loop=true",
      "music action=pause path=audio/a.mp3",
      "music action=resume path=audio/a.mp3",
      "music action=stop path=audio/a.mp3",
      "effect action=play path=audio/fx.mp3 loop=false",
      "effect action=pauseAll",
      "effect action=resumeAll",
      "effect action=stopAll",
      "effect action=end",
  };
  // The whole list is compared, so an extra, doubled or reordered event fails too. The stop event
  // still carries the path of the music it stopped.
  EXPECT_EQ(traced, expected);
}

// Checks the engine's own state after each step, then the backend calls at the end, which show the
// requests the engine did not pass on.
TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeStop) {
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  audio()->playBackgroundMusic("audio/a.mp3", true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(audio()->getCurrentMusic(), "audio/a.mp3");
  audio()->pauseBackgroundMusic();
  audio()->pauseBackgroundMusic();  // a second pause changes nothing
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(audio()->getCurrentMusic(), "audio/a.mp3");
  audio()->resumeBackgroundMusic();
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  // A new play replaces the old music, also while paused.
  audio()->pauseBackgroundMusic();
  audio()->playBackgroundMusic("audio/b.mp3", false);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(audio()->getCurrentMusic(), "audio/b.mp3");
  audio()->stopBackgroundMusic(true);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(audio()->getCurrentMusic(), "");
  // Resuming with nothing paused reaches the trace but not the backend.
  audio()->resumeBackgroundMusic();
  // Each play is preceded by a stopMusic, even the first, when nothing was playing. The doubled
  // pause appears once, and the last resume not at all.
  const std::vector<std::string> expected = {"stopMusic", "playMusic a.mp3 loop", "pauseMusic", "resumeMusic",
                                             "pauseMusic", "stopMusic", "playMusic b.mp3", "stopMusic release"};
  EXPECT_EQ(calls, expected);
}

// end() clears the state but leaves the engine usable: the same instance plays again without a new
// backend.
TEST_F(AudioEngineTest, EndSilencesEverythingAndLaterPlaysWork) {
  audio()->playBackgroundMusic("audio/a.mp3", true);
  audio()->end();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_EQ(audio()->getCurrentMusic(), "");
  audio()->playBackgroundMusic("audio/a.mp3", true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MissingOrUndecodableFilesPlayNothing) {
  audio()->playBackgroundMusic("audio/a.mp3", true);
  audio()->playBackgroundMusic("audio/none.mp3", true);
  EXPECT_EQ(audio()->getCurrentMusic(), "") << "the request replaced the old music";
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  // 0 is the id for an effect that did not start; real ids begin at 1.
  EXPECT_EQ(audio()->playEffect("audio/none.mp3"), 0u);
  EXPECT_EQ(audio()->playEffect(""), 0u);
  // One line for the music and one for each of the two effects. The third comes from the empty
  // path, and its text is not compared.
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_EQ(logs[0], "AudioEngine: music file audio/none.mp3 not found");
  EXPECT_EQ(logs[1], "AudioEngine: effect file audio/none.mp3 not found");
  // Both requests still reached the trace.
  EXPECT_EQ(traced[1], "music action=play path=audio/none.mp3 loop=true");

  // From here the files exist but the backend refuses them; the result is the same as for a
  // missing file, no current music and id 0.
  recording->failDecoding = true;
  audio()->playBackgroundMusic("audio/b.mp3", true);
  EXPECT_EQ(audio()->getCurrentMusic(), "");
  EXPECT_EQ(audio()->playEffect("audio/fx.mp3"), 0u);
}

TEST_F(AudioEngineTest, EffectIdsCountUpFromOne) {
  EXPECT_EQ(audio()->playEffect("audio/fx.mp3"), 1u);
  EXPECT_EQ(audio()->playEffect("audio/fx.mp3", true), 2u);
  // No stop comes between the two: a new effect does not end the earlier one, unlike music.
  EXPECT_EQ(calls, (std::vector<std::string>{"playEffect fx.mp3", "playEffect fx.mp3 loop"}));
}

// The playing and paused state and the effect ids do not depend on real sound: the file is plain
// text, yet it counts as playing. The first id is 1 because the engine instance is new, the
// fixture's tests having destroyed theirs.
TEST(SilentAudio, KeepsTheSameStateWithoutADevice) {
  const auto dir = std::filesystem::temp_directory_path() / ("mw-silent-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "audio");
  std::ofstream(dir / "audio/a.mp3") << "not even an mp3";
  FileUtils::shared().setAssetsRoot(dir.string());
  AudioEngine* audio = AudioEngine::getInstance();
  audio->setBackend(createSilentAudioBackend());
  audio->playBackgroundMusic("audio/a.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->playEffect("audio/a.mp3"), 1u);
  AudioEngine::destroyInstance();
  std::filesystem::remove_all(dir);
}

// SDL2_mixer, opened when the backend is made (the program does not link it),
// plays the packaged music and effects on SDL's dummy device; a file it
// cannot decode is one log line and no sound.
TEST(SdlMixerAudio, OpensTheLibraryAndPlaysThePackagedSounds) {
  // The value is copied into `saved` because setenv may invalidate the pointer that getenv
  // returned. After that `previous` only tells whether the variable was set. The dummy driver has
  // to be chosen before the backend opens the audio device.
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = previous ? previous : "";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  FileUtils::shared().setAssetsRoot(MIRTHWICK_SOURCE_DIR "/assets/data");
  {
    // The inner block ends the backend's life before the variable is restored below. `lines` is
    // declared before the backend, so it is destroyed after it.
    std::vector<std::string> lines;
    const LogSink before = setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    std::unique_ptr<AudioBackend> backend = createSdlMixerAudioBackend();
    ASSERT_NE(backend, nullptr) << (lines.empty() ? "" : lines.back());
    EXPECT_STREQ(backend->name(), "sdl_mixer");
    EXPECT_TRUE(backend->playMusic("audio/bg/bg0.mp3", true));
    EXPECT_TRUE(backend->playEffect("audio/preloader.mp3", false));
    EXPECT_TRUE(lines.empty()) << lines.front();
    // A file that is present in the data but holds no sound, so the failure comes from decoding
    // and not from a missing file. No line was logged before it, which makes this one lines[0].
    EXPECT_FALSE(backend->playEffect("info_en.plist", false));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot decode effect info_en.plist"), std::string::npos) << lines[0];
    backend->end();
    // The sink holds `lines` by reference, so the earlier sink goes back while the vector still
    // exists.
    setLogSink(before);
  }
  // An unset variable is removed again rather than set to an empty string, which would be a
  // different state.
  if (previous) {
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
}
