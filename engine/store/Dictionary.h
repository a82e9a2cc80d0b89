#pragma once
// A key -> text dictionary loaded from a plist file (the tip files).
#include <map>
#include <string>

#include "core/Ref.h"

namespace mw {

class Dictionary : public Ref {
 public:
  // Loads a packaged plist (relative to the assets root, or absolute). A
  // missing or damaged file gives an empty dictionary and one log line.
  // Returns an autoreleased dictionary, never null.
  static Dictionary* createWithContentsOfFile(const std::string& file);
  // An empty autoreleased dictionary, never null.
  static Dictionary* create();

  // The text under key, or nullptr when absent.
  const std::string* valueForKey(const std::string& key) const;
  void setValueForKey(const std::string& key, const std::string& value) { values_[key] = value; }
  size_t count() const { return values_.size(); }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  Dictionary() = default;
  std::map<std::string, std::string> values_;
};

}  // namespace mw
