#include "KespIO.h"

#include "Base64.h"
#include "store/KeyValueStore.h"

namespace {
const char kSaveFileMark[] = "icon@2x";
}

void KespIO::saveDataByKeyValue(const std::string& key, const std::string& value) {
  mw::KeyValueStore* store = mw::KeyValueStore::shared();
  store->setStringForKey(key.c_str(),
                         kespSaveData(reinterpret_cast<const unsigned char*>(value.data()), value.size()));
  store->flush();
}

std::string KespIO::loadDataByKey(const std::string& key) {
  // Every decoded byte is kept. The scrambled analytics text holds a zero
  // byte wherever the plain text holds the mask character, so cutting at the
  // first zero byte would drop the rest of a stored queue.
  return kespParseData(mw::KeyValueStore::shared()->getStringForKey(key.c_str()));
}

bool KespIO::isHaveSaveFile() {
  mw::KeyValueStore* store = mw::KeyValueStore::shared();
  if (store->getBoolForKey(kSaveFileMark, false)) return true;
  store->setBoolForKey(kSaveFileMark, true);
  store->flush();
  return false;
}
