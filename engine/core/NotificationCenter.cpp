/*
 * Keeps observer entries in one list and calls those whose name matches a post; removal marks
 * entries, which are erased only when no post is running, so callbacks may change the list.
 */
#include "core/NotificationCenter.h"

#include <algorithm>

#include "core/Engine.h"

namespace mw {

NotificationCenter& NotificationCenter::shared() { return Engine::current().notifications(); }

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     std::function<void(Ref*)> callback) {
  if (!callback) return;
  // A marked entry is no duplicate, so a callback can remove its observer and register it again
  // during a post; the new entry goes last.
  for (const auto& e : entries_)
    if (!e.removed && e.observer == observer && e.name == name) return;  // registered once
  entries_.push_back({observer, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
  for (auto& e : entries_)
    if (e.observer == observer && e.name == name) e.removed = true;
  if (posting_ == 0) compact();
}

void NotificationCenter::removeAllObservers(const void* observer) {
  for (auto& e : entries_)
    if (e.observer == observer) e.removed = true;
  if (posting_ == 0) compact();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  ++posting_;
  // Observers added while posting hear the next notification, not this one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].removed || entries_[i].name != name) continue;
    // Called through a copy: a callback that adds observers may move the vector.
    std::function<void(Ref*)> callback = entries_[i].callback;
    callback(object);
  }
  // Posts can nest: an inner one brings posting_ from 2 to 1 and leaves the erasing to the outer
  // loop, whose indices would otherwise shift.
  if (--posting_ == 0) compact();
}

void NotificationCenter::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                 entries_.end());
}

}  // namespace mw
