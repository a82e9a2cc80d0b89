#pragma once
// A shared library opened at run time by its soname (dlopen), rather than
// linked, so that a program that never uses it never loads it, and its
// functions looked up by name. It stays loaded for the rest of the process.
#include <dlfcn.h>

#include <string>

namespace mw {

class RuntimeLibrary {
 public:
  // `what` names the library in the failure message ("libcurl").
  RuntimeLibrary(const char* soname, const char* what) : what_(what) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* why = dlerror();
      failure_ = what_ + " could not be loaded: " + (why ? why : soname);
    }
  }

  // Sets `slot` to the library's function `name` (null when the library did
  // not open or has no such function; the first one missing is the failure).
  template <class Function>
  void find(Function*& slot, const char* name) {
    slot = handle_ ? reinterpret_cast<Function*>(dlsym(handle_, name)) : nullptr;
    if (!slot && failure_.empty()) failure_ = what_ + " has no " + name;
  }

  // The library opened and every function asked for was there.
  bool complete() const { return failure_.empty(); }
  // Why not, in one line; "" when complete.
  const std::string& failure() const { return failure_; }

 private:
  std::string what_;
  void* handle_ = nullptr;
  std::string failure_;
};

}  // namespace mw
