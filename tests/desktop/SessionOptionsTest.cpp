// What two of the program's options do to a running game: --lang picks the
// device language (display 0, Chinese, or 1 of the language-dependent
// buttons), and --show-bones outlines and names exactly the bones a tap can
// hit, at their boxes on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BaseLayer.h"
#include "BoneOverlay.h"
#include "GameSession.h"
#include "SceneQuery.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "platform/Device.h"
#include "render/Renderer.h"

namespace {

namespace fs = std::filesystem;
using namespace mw;

struct OverlayRecorder : Renderer {
  void drawImage(Image&, const Rect&, const Size&, const AffineTransform&, float, Color3B) override {}
  void drawRectOutline(const Rect& world, Color4B) override { outlines.push_back(world); }
  void drawDebugText(const std::string& text, const Vec2&, Color4B) override { names[text]++; }
  std::vector<Rect> outlines;
  std::map<std::string, int> names;
};

class SessionOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthwick-session-" + std::to_string(getpid()));
    fs::remove_all(dir);
    previousSink = setLogSink([](const std::string&) {});
  }
  void TearDown() override {
    session.reset();
    setLogSink(previousSink);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Starts the game in `language` and lets the title settle.
  Armature* title(const std::string& language) {
    SessionSettings settings;
    settings.assetsDir = MIRTHWICK_SOURCE_DIR "/assets/data";
    settings.dataDir = (dir / language).string();
    settings.language = language;
    session = std::make_unique<GameSession>(settings);
    EXPECT_TRUE(session->start());
    for (int i = 0; i < 120; ++i) Director::getInstance()->step(1.0f / 60);
    return findArmatureNamed(Director::getInstance()->getRunningScene(), "preload");
  }
  fs::path dir;
  std::unique_ptr<GameSession> session;
  LogSink previousSink;
};

TEST_F(SessionOptionsTest, LanguageChoosesTheButtonDisplays) {
  for (const auto& [language, display] : {std::pair<std::string, int>{"zh", 0}, {"en", 1}, {"zh", 0}}) {
    SCOPED_TRACE(language);
    Armature* armature = title(language);
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(Device::getCurrentLanguage(), language == "zh" ? LanguageType::Chinese : LanguageType::English);
    for (const char* bone : {"start", "select", "more"}) EXPECT_EQ(armature->getBone(bone)->getDisplayIndex(), display);
    session->stop();
  }
}

TEST_F(SessionOptionsTest, ShowBonesOutlinesEveryTappableBoneAtItsScreenBox) {
  Armature* armature = title("en");
  ASSERT_NE(armature, nullptr);
  Scene* scene = Director::getInstance()->getRunningScene();
  // A top-level bone that shows nothing is not tappable: not outlined either.
  Bone* hidden = armature->getBone("more");
  ASSERT_NE(hidden, nullptr);
  hidden->changeDisplayWithIndex(-1);

  OverlayRecorder overlay;
  drawBoneOverlay(overlay, scene);
  std::vector<std::string> expected;
  std::vector<Rect> boxes;
  for (Bone* bone : armature->getTopBones()) {
    if (!bone->isShowingDisplay()) continue;
    expected.push_back(bone->getName());
    boxes.push_back(boneWorldBox(*armature, *bone));
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(overlay.outlines.size(), expected.size());
  for (size_t i = 0; i < boxes.size() && i < overlay.outlines.size(); ++i) {
    EXPECT_EQ(overlay.outlines[i], boxes[i]) << expected[i];
  }
  for (const std::string& name : expected) EXPECT_EQ(overlay.names[name], 2) << name << " (a shadow and the name)";
  EXPECT_EQ(overlay.names.count("more"), 0u);
  // The outline is where a tap hits: its centre hits the bone.
  Vec2 centre;
  ASSERT_TRUE(findBoneCentre(scene, "start", "", centre));
  auto* layer = dynamic_cast<BaseLayer*>(sceneLayer(scene));
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(BaseLayer::containBone(BaseLayer::getBoneArray(armature, layer->convertToNodeSpace(centre)), "start"));
  EXPECT_FALSE(findBoneCentre(scene, "more", "", centre)) << "tap-bone finds no hidden bone";
}

}  // namespace
