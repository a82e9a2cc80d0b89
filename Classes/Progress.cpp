/*
 * Keeps the unlocked level in memory and writes it through to the plain store, while coins and the
 * first-start flag are read from the encrypted settings on each call. load() has to run before
 * availableLevel() reflects the stored value; until then it is 1. Without a settings store, reads
 * give the defaults and writes are dropped.
 */
#include "Progress.h"

#include "UserDefaultEncrypt.h"
#include "store/KeyValueStore.h"

namespace {
const char* const kAvailableLevelKey = "AVAILABEL_LEVELS";  // spelled so in every stored file
const char* const kNumCoinsKey = "M_NUMCOINS";
const char* const kFirstStartKey = "FIRST_START";
}  // namespace

void Progress::load() {
  availableLevel_ = mw::KeyValueStore::shared()->getIntegerForKey(kAvailableLevelKey, kDefaultAvailableLevel);
  // A stored -5 becomes 1 in memory only; the store keeps its value until the next save().
  if (availableLevel_ < kFirstLevel) availableLevel_ = kFirstLevel;
}

void Progress::setAvailableLevel(int level) {
  availableLevel_ = level;
  save();
}

bool Progress::unlock(int level) {
  // An equal level counts as no change: holding 5, unlock(5) writes nothing, while unlock(6)
  // stores 6.
  if (level <= availableLevel_) return false;
  setAvailableLevel(level);
  return true;
}

void Progress::save() const {
  mw::KeyValueStore* store = mw::KeyValueStore::shared();
  store->setIntegerForKey(kAvailableLevelKey, availableLevel_);
  store->flush();
}

int Progress::coins() const {
  UserDefaultEncrypt* settings = UserDefaultEncrypt::sharedUserDefault();
  return settings ? settings->getIntegerForKey(kNumCoinsKey, kDefaultCoins) : kDefaultCoins;
}

void Progress::setCoins(int coins) {
  if (UserDefaultEncrypt* settings = UserDefaultEncrypt::sharedUserDefault()) settings->setIntegerForKey(kNumCoinsKey, coins);
}

bool Progress::firstStart() const {
  UserDefaultEncrypt* settings = UserDefaultEncrypt::sharedUserDefault();
  return settings ? settings->getBoolForKey(kFirstStartKey, false) : false;
}

void Progress::setFirstStart(bool flag) {
  if (UserDefaultEncrypt* settings = UserDefaultEncrypt::sharedUserDefault()) settings->setBoolForKey(kFirstStartKey, flag);
}
