#pragma once
// Named notifications to observers (e.g. "event_come_to_foreground").
#include <functional>
#include <string>
#include <vector>

namespace mw {

class Ref;

class NotificationCenter {
 public:
  static NotificationCenter& shared();
  // `observer` identifies the registration (not retained); `callback` receives the posted object.
  // The same observer and name are registered once; a second call is ignored.
  void addObserver(const void* observer, const std::string& name, std::function<void(Ref*)> callback);
  void removeObserver(const void* observer, const std::string& name);
  void removeAllObservers(const void* observer);
  // Calls every observer of `name`, in registration order; safe if a callback adds or removes observers.
  void postNotification(const std::string& name, Ref* object = nullptr);

 private:
  struct Entry { const void* observer; std::string name; std::function<void(Ref*)> callback; bool removed; };
  void compact();
  std::vector<Entry> entries_;
  int posting_ = 0;
};

}  // namespace mw
