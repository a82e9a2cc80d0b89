#pragma once
// A key -> text dictionary loaded from a plist file (the tip files).
#include <cstddef>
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
  // The largest plist read: 1 MiB. A tip file holds a line of text for each
  // of the twenty-odd levels, about 2 KB today; even a hundred levels in a
  // wordy language stay far below. A larger file is damage.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;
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
