#include "qvUtf8.h"

#include <utf8.h>

#include <iterator>

std::string qvUtf8::makeValid(const std::string& text) {
  if (utf8::find_invalid(text.begin(), text.end()) == text.end()) return text;  // the common case: no copy
  std::string out;
  out.reserve(text.size() + 8);
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out));
  return out;
}

bool qvUtf8::makeValid(Json::Value& value) {
  bool changed = false;
  if (value.isString()) {
    const char* begin = nullptr;
    const char* end = nullptr;
    value.getString(&begin, &end);
    if (utf8::find_invalid(begin, end) != end) {
      value = Json::Value(makeValid(std::string(begin, end)));
      changed = true;
    }
  } else if (value.isArray()) {
    for (Json::Value& element : value) changed = makeValid(element) || changed;
  } else if (value.isObject()) {
    // Members are cleaned where they are; the object is built anew only when
    // a name itself is not valid (rare), as names cannot be renamed in place.
    bool badName = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
      const char* end = nullptr;
      const char* begin = it.memberName(&end);
      badName = badName || utf8::find_invalid(begin, end) != end;
      changed = makeValid(*it) || changed;
    }
    if (badName) {
      Json::Value renamed(Json::objectValue);
      for (const std::string& name : value.getMemberNames()) renamed[makeValid(name)] = std::move(value[name]);
      value = std::move(renamed);
      changed = true;
    }
  }
  return changed;
}
