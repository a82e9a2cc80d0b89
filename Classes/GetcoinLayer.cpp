#include "GetcoinLayer.h"

#include "CoinCounter.h"
#include "GameManager.h"
#include "PlatformInfo.h"
#include "armature/Armature.h"
#include "core/Director.h"

namespace {
const int kGrantedCoins = 100;
// Where the counter sits, in the armature's points: the panel's top right corner, inside it.
const float kCounterX = 180;
const float kCounterY = 132;
// The counter's height as a share of the visible height, as the level's buttons' plates.
const float kCounterHeightShare = 1.0f / 12;

// The coins are granted whether or not the advertisement is shown or watched.
void grantCoins(DialogLayer& dialog) {
  PlatformInfo::showAwardAd();
  // The balance is read afresh from the store before adding, so 30 coins become 130.
  if (GameManager* manager = GameManager::sharedGameManager()) manager->setNumCoins(manager->getNumCoins() + kGrantedCoins);
  // Comes last because close removes the dialog this action is working on.
  DialogLayer::close(dialog);
}

const DialogLayer::Declaration kGetcoin{
    "getcoin", "getcoin_show", "getcoin_wait",
    {"getcoin_content", "ok", "cancel"},
    "audio/win.mp3", DialogLayer::Stretch::Large, /*dressBeforePlaying=*/true,
    {{"cancel", DialogLayer::close}, {"ok", grantCoins}},
};
}  // namespace

GetcoinLayer::GetcoinLayer() : DialogLayer(kGetcoin) {}

GetcoinLayer* GetcoinLayer::create() { return initAndAutorelease(new GetcoinLayer()); }

GetcoinLayer::~GetcoinLayer() { coinCounter = nullptr; }

void GetcoinLayer::addExtras() {
  mw::Armature* armature = armatureList->at(0);
  CoinCounter* counter = armature ? CoinCounter::create() : nullptr;
  if (!counter) return;
  const float h = counter->getContentSize().height;
  if (h > 0) counter->setScale(mw::Director::getInstance()->getVisibleSize().height * kCounterHeightShare / h);
  // Through the armature's stretch, so the counter keeps its place on the panel on every screen shape.
  counter->setPosition(armature->nodeToParentTransform().apply(mw::Vec2(kCounterX, kCounterY)));
  counter->setVisible(false);
  addChild(counter);
  coinCounter = counter;
}

void GetcoinLayer::firstMovementCompleted(mw::Armature* armature) {
  (void)armature;
  if (coinCounter) coinCounter->setVisible(true);
}
