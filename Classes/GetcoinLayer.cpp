/*
 * Builds the coin offer from its declaration and one action of its own, which pays the coins and
 * then uses the shared close step.
 */
#include "GetcoinLayer.h"

#include "GameManager.h"
#include "PlatformInfo.h"

namespace {
const int kGrantedCoins = 100;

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
