// Fuzz target: the property-list readers, both the tree reader the sprite
// frame lists use (with its number, point and rectangle forms) and the flat
// key-to-text dictionary the tip files are read with.
#include <cmath>
#include <string>

#include "FuzzTarget.h"
#include "core/Ref.h"
#include "render/Plist.h"
#include "store/Dictionary.h"

namespace {

// Reads every scalar of the tree in every form a reader might ask for.
void readAll(const mw::PlistValue& value, int depth) {
  FUZZ_CHECK(depth <= 65);  // the reader refuses deeper files
  float number = 0;
  if (mw::plistNumber(&value, number)) FUZZ_CHECK(std::isfinite(number));
  bool flag = false;
  mw::plistBool(&value, flag);
  mw::Vec2 point;
  if (mw::parsePointText(value.text, point)) FUZZ_CHECK(std::isfinite(point.x) && std::isfinite(point.y));
  mw::Rect rect;
  mw::parseRectText(value.text, rect);
  for (const auto& member : value.dict) {
    FUZZ_CHECK(member.second != nullptr);
    FUZZ_CHECK(value.get(member.first) == member.second.get());
    readAll(*member.second, depth + 1);
  }
  for (const auto& item : value.array) {
    FUZZ_CHECK(item != nullptr);
    readAll(*item, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mwfuzz::quietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto root = mw::parsePlist(text, error);
  FUZZ_CHECK(!root == !error.empty());
  if (root) readAll(*root, 0);

  const std::string path = mwfuzz::scratchDir() + "/list.plist";
  mwfuzz::writeFileOrDie(path, text);
  mw::Dictionary* tips = mw::Dictionary::createWithContentsOfFile(path);
  FUZZ_CHECK(tips != nullptr);
  for (const auto& entry : tips->values()) FUZZ_CHECK(tips->valueForKey(entry.first) != nullptr);
  mw::AutoreleasePool::shared().drain();
  return 0;
}
