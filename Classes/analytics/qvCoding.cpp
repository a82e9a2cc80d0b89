#include "qvCoding.h"

#include "Base64.h"
#include "MD5.h"
#include "simpleEncode.h"
#include "store/KeyValueStore.h"

void qvCoding::savedataToLocal(const std::string& key, const std::string& text) {
  if (!flag) {
    mw::KeyValueStore* store = mw::KeyValueStore::shared();
    store->setStringForKey(key.c_str(), text);
    store->flush();
    return;
  }
  saveDataByKeyValue(MD5Hex(key), simple_encode(text));
}

std::string qvCoding::loadDataFromLocal(const std::string& key) {
  if (!flag) return mw::KeyValueStore::shared()->getStringForKey(key.c_str());
  return simple_decode(loadDataByKey(MD5Hex(key)));
}

std::string qvCoding::qvToEncode(const std::string& text) const {
  if (!flag) return text;
  return Base64Encode(simple_encode(text));
}

std::string qvCoding::qvMD5Encode(const std::string& text) const {
  if (!flag) return text;
  return Base64Encode(MD5Hex(simple_encode(text)));
}
