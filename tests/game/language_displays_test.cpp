// The language-dependent button bones of the title, the level select and every
// dialog: each named bone holds the Chinese image at display 0 and the plain
// one at display 1, and shows display 0 only for the language code "zh". The
// dialogs come from their list (DialogLayer::declarations()), each opened
// from its own declaration.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BaseLayer.h"
#include "DialogLayer.h"
#include "LanguageCode.h"
#include "MenuLayer.h"
#include "PreloaderLayer.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "core/Director.h"
#include "game/GameTestFixture.h"
#include "platform/Device.h"

namespace {

// A dialog made from a declaration alone: what DialogLayer does with it is
// what every dialog class does with its own.
class DeclaredDialog : public DialogLayer {
 public:
  static DeclaredDialog* create(const Declaration& declaration) {
    return initAndAutorelease(new DeclaredDialog(declaration));
  }

 private:
  explicit DeclaredDialog(const Declaration& declaration) : DialogLayer(declaration) {}
};

struct Screen {
  const char* name;
  // Makes the layer; `asDialog` layers are opened over the title, the others run as the scene.
  std::function<BaseLayer*()> make;
  bool asDialog;
  std::vector<const char*> bones;
};

struct Language {
  const char* name;
  const char* code;  // the device's
  int shown;  // the display index every named bone shows
};

class LanguageDisplaysTest : public GameTestFixture, public ::testing::WithParamInterface<Language> {
 protected:
  LanguageDisplaysTest() : GameTestFixture(Options().noRecording()) {}
  void beforeDirector() override { mw::Device::setLanguageCode(GetParam().code); }
  void TearDown() override {
    GameTestFixture::TearDown();
    mw::Device::setLanguageCode(mw::Device::languageFromEnvironment());
  }
};

TEST_P(LanguageDisplaysTest, EveryButtonBoneShowsTheImageOfTheLanguage) {
  std::vector<Screen> screens = {
      {"title", [] { return PreloaderLayer::create(); }, false, {"preload_title", "start", "select", "more"}},
      {"level select", [] { return MenuLayer::create(); }, false, {"Clear", "Main"}},
  };
  for (const DialogLayer::Declaration* d : DialogLayer::declarations()) {
    screens.push_back({d->armature, [d] { return DeclaredDialog::create(*d); }, true, d->languageBones});
  }
  // Every dialog but the tip board has language bones.
  ASSERT_GE(screens.size(), 2u + 8u);
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    BaseLayer* layer = screen.make();
    ASSERT_NE(layer, nullptr);
    if (screen.asDialog) {
      PreloaderLayer* title = PreloaderLayer::create();
      run(title);
      title->addChild(layer, BaseLayer::kDialogZOrder, BaseLayer::kDialogTag);
    } else {
      run(layer);
    }
    // Through the first movement and into the waiting one: no movement changes the language.
    for (int i = 0; i < 180; ++i) mw::Director::getInstance()->step(1.0f / 60);
    mw::Armature* armature = layer->getArmatureList()->at(0);
    ASSERT_NE(armature, nullptr);
    for (const char* name : screen.bones) {
      mw::Bone* bone = armature->getBone(name);
      ASSERT_NE(bone, nullptr) << name;
      EXPECT_EQ(bone->getDisplayCount(), LanguageCode::all().size()) << name;
      EXPECT_EQ(bone->getDisplayIndex(), GetParam().shown) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageDisplaysTest,
                         ::testing::Values(Language{"Chinese", "zh", 0}, Language{"English", "en", 1},
                                           Language{"AnyOther", "qaa", 1}, Language{"NoneKnown", "", 1}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
