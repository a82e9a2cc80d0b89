// A save the disk refuses is shown on screen in the player's language until a
// later save succeeds, and the game goes on with the value in memory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "GameManager.h"
#include "MenuLayer.h"
#include "SaveNotice.h"
#include "game/GameTestFixture.h"
#include "platform/Device.h"
#include "store/KeyValueStore.h"
#include "ui/Label.h"

namespace {

struct Language {
  const char* name;
  const char* code;  // the device's
  const char* text;
};

class SaveNoticeTest : public GameTestFixture, public ::testing::WithParamInterface<Language> {
 protected:
  SaveNoticeTest() : GameTestFixture(Options().noRecording()) {}
  void beforeDirector() override { mw::Device::setLanguageCode(GetParam().code); }
  void TearDown() override {
    ::rmdir(blocker().c_str());
    GameTestFixture::TearDown();
    mw::Device::setLanguageCode(mw::Device::languageFromEnvironment());
  }
  // A folder where the store builds its temporary file makes every write fail, as a full disk would.
  static std::string blocker() { return mw::KeyValueStore::shared()->tempFilePath(); }
  static SaveNotice* notice(mw::Node* layer) { return dynamic_cast<SaveNotice*>(layer->getChildByTag(BaseLayer::kSaveNoticeTag)); }
};

TEST_P(SaveNoticeTest, AFailedSaveIsShownUntilASaveSucceedsAndTheGameGoesOn) {
  MenuLayer* menu = run(MenuLayer::create());
  SaveNotice* shown = notice(menu);
  ASSERT_NE(shown, nullptr);
  step();
  EXPECT_FALSE(shown->isVisible());
  EXPECT_EQ(shown->getLabel(), nullptr) << "no text is set before a save fails";

  ASSERT_EQ(::mkdir(blocker().c_str(), 0700), 0);
  gm->setNumCoins(60);
  gm->setAvailableLevel(5);
  step();
  EXPECT_TRUE(shown->isVisible());
  ASSERT_NE(shown->getLabel(), nullptr);
  EXPECT_EQ(shown->getLabel()->getString(), GetParam().text);
  // The game keeps what it could not store.
  EXPECT_EQ(gm->getNumCoins(), 60);
  EXPECT_EQ(gm->getAvailableLevel(), 5);

  // The next scene shows it too while nothing could be saved.
  MenuLayer* next = run(MenuLayer::create());
  step();
  ASSERT_NE(notice(next), nullptr);
  EXPECT_TRUE(notice(next)->isVisible());

  // Room again: the next save writes everything, and the notice goes.
  ASSERT_EQ(::rmdir(blocker().c_str()), 0);
  gm->setNumCoins(50);
  step();
  EXPECT_FALSE(notice(next)->isVisible());
  mw::KeyValueStore reread(mw::KeyValueStore::shared()->getFilePath());
  EXPECT_EQ(reread.getIntegerForKey("AVAILABEL_LEVELS"), 5);
}

INSTANTIATE_TEST_SUITE_P(Languages, SaveNoticeTest,
                         ::testing::Values(Language{"Chinese", "zh", "进度未能保存"},
                                           Language{"English", "en", "Progress could not be saved"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

// Chinese for "zh", English for every other language.
TEST(SaveNoticeText, IsInThePlayersLanguage) {
  EXPECT_STREQ(SaveNotice::text("zh"), "进度未能保存");
  EXPECT_STREQ(SaveNotice::text("en"), "Progress could not be saved");
  EXPECT_STREQ(SaveNotice::text("fr"), "Progress could not be saved");
}

}  // namespace
