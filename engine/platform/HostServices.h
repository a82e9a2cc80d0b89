#pragma once
// The services the game asks of the program that hosts it: advertisements and
// the banner, addresses (web pages, the store page, mail), network state, and
// the device facts the analytics client records. Each is a static method of
// a host class, named the way a Java host declares it, so a Java host answers
// it by class, name and signature, and every other host by class and name.
//
// One implementation a host: JNI (a Java host: the phone, mirthwick-java,
// mirthwick --java-host), the desktop's own, the page's JavaScript bridge, and
// silent (no host). A method the host lacks is skipped: a void call does
// nothing, a text call gives "", a number call gives -1 (the caller's default).
// Every call, found or not, reaches the trace as kind "host" (class, method,
// signature, found) before the host runs it. Main thread.
#include <memory>
#include <string>

namespace mw {

// A host method: the host class's path ("a/b/C"), the method's name and its
// JNI signature: "()V", "(Ljava/lang/String;)V", "()Ljava/lang/String;" or "()I".
struct HostMethod {
  std::string classPath;
  std::string name;
  std::string signature;
};

class HostServices {
 public:
  virtual ~HostServices() = default;

  // The calls the game makes. Each returns false when the host lacks the
  // method (nothing ran, `answer` is left alone).
  static bool call(const HostMethod& method);
  static bool callWithText(const HostMethod& method, const std::string& argument);
  static bool callForText(const HostMethod& method, std::string& answer);
  static bool callForInt(const HostMethod& method, int& answer);

  // Makes `services` the process's host (nullptr: the silent one) and returns the one it replaces.
  static std::unique_ptr<HostServices> install(std::unique_ptr<HostServices> services);
  // The installed host; the silent one when none was installed.
  static HostServices& current();

 protected:
  // True when this host has `method`. A host that lacks it logs that once.
  virtual bool has(const HostMethod& method) = 0;
  // Run a method has() found. A failure inside the host is the host's to
  // report; the call then counts as done, and a text or number answer keeps
  // the caller's default.
  virtual void runVoid(const HostMethod& method) = 0;
  virtual void runWithText(const HostMethod& method, const std::string& argument) = 0;
  virtual void runForText(const HostMethod& method, std::string& answer) = 0;
  virtual void runForInt(const HostMethod& method, int& answer) = 0;
};

// No host at all: every method is missing (one log line the first time).
std::unique_ptr<HostServices> makeSilentHostServices();

}  // namespace mw
