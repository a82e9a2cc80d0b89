#pragma once
// A small reader for XML property lists (the sprite frame lists): a tree of
// dictionaries, arrays and scalar values. Scalars keep their text; numbers,
// booleans and the "{x,y}" / "{{x,y},{w,h}}" forms are read on demand.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace mw {

struct PlistValue {
  enum class Kind { String, Number, Bool, Dict, Array };
  Kind kind = Kind::String;
  std::string text;                                        // String, Number ("3.5"), Bool ("true"/"false")
  std::map<std::string, std::shared_ptr<PlistValue>> dict;  // Dict
  std::vector<std::shared_ptr<PlistValue>> array;          // Array

  // The member of a dictionary, or nullptr.
  const PlistValue* get(const std::string& key) const;
  bool isDict() const { return kind == Kind::Dict; }
};

// Parses the text of a plist. On failure returns nullptr and sets `error` to what was wrong.
std::shared_ptr<PlistValue> parsePlist(const std::string& text, std::string& error);

// Readers of scalar members; false when the member is absent or does not hold that form.
bool plistNumber(const PlistValue* v, float& out);
bool plistBool(const PlistValue* v, bool& out);
// "{x,y}" (also plain numbers separated by a comma).
bool parsePointText(const std::string& text, Vec2& out);
// "{{x,y},{w,h}}".
bool parseRectText(const std::string& text, Rect& out);

}  // namespace mw
