#pragma once
// Intrusive reference counting with an autorelease pool.
//   - An object starts with one reference, owned by whoever called `new`.
//   - create() factories call autorelease(): the pool drops that reference at
//     the end of the frame, so an object nobody retained by then is deleted.
//   - Containers (node children, Array) retain what they hold.
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace mw {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++refCount_; }
  // Drops one reference; deletes the object when none is left.
  void release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
  }
  // Hands one reference to the current autorelease pool; returns this.
  Ref* autorelease();
  unsigned getReferenceCount() const { return refCount_; }

 protected:
  Ref() = default;

 private:
  unsigned refCount_ = 1;
};

// The pool drained once per frame by the director (and by tests by hand).
class AutoreleasePool {
 public:
  static AutoreleasePool& shared();
  void add(Ref* object) { objects_.push_back(object); }
  // Releases every object added so far (objects added while draining wait for the next drain).
  void drain();
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

inline Ref* Ref::autorelease() {
  AutoreleasePool::shared().add(this);
  return this;
}

// A retaining pointer for C++ members that must keep an engine object alive.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

// An ordered array that holds one reference to each element (the engine
// array of the game: armature lists, bone hit lists).
template <class T>
class Array : public Ref {
 public:
  // Returns an autoreleased empty array.
  static Array* create() {
    auto* a = new Array();
    a->autorelease();
    return a;
  }
  ~Array() override { removeAll(); }

  void add(T* object) {
    if (!object) return;
    object->retain();
    items_.push_back(object);
  }
  void addAll(const Array* other) {
    if (!other) return;
    for (T* o : other->items_) add(o);
  }
  // Element at index, or nullptr when out of range.
  T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
  size_t count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  bool contains(const T* object) const {
    for (T* o : items_) if (o == object) return true;
    return false;
  }
  void removeAll() {
    std::vector<T*> old;
    old.swap(items_);
    for (T* o : old) o->release();
  }
  typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T*>::const_iterator end() const { return items_.end(); }

 private:
  Array() = default;
  std::vector<T*> items_;
};

}  // namespace mw
