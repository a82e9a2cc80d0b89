#include "platform/HostServices.h"

#include "core/Log.h"
#include "core/Trace.h"

namespace mw {
namespace {

class SilentHostServices : public HostServices {
 protected:
  bool has(const HostMethod&) override {
    if (!logged_) log("HostServices: no host; host calls are skipped");
    logged_ = true;
    return false;
  }
  void runVoid(const HostMethod&) override {}
  void runWithText(const HostMethod&, const std::string&) override {}
  void runForText(const HostMethod&, std::string&) override {}
  void runForInt(const HostMethod&, int&) override {}

 private:
  bool logged_ = false;
};

// Never destroyed: a host call made while the process exits still finds its
// host, and no host's destructor runs after the statics it uses are gone.
std::unique_ptr<HostServices>& installed() {
  static auto* services = new std::unique_ptr<HostServices>;
  return *services;
}

}  // namespace

std::unique_ptr<HostServices> makeSilentHostServices() { return std::make_unique<SilentHostServices>(); }

HostServices& HostServices::current() {
  std::unique_ptr<HostServices>& services = installed();
  if (!services) services = makeSilentHostServices();
  return *services;
}

std::unique_ptr<HostServices> HostServices::install(std::unique_ptr<HostServices> services) {
  std::unique_ptr<HostServices> previous = std::move(installed());
  installed() = services ? std::move(services) : makeSilentHostServices();
  return previous;
}

namespace {
// The lookup, traced before the host runs the method (what a call of the
// host traces in turn comes after it).
bool traced(bool found, const HostMethod& method) {
  if (Trace::active()) {
    Trace::emit(TraceEvent("host")
                    .add("class", method.classPath)
                    .add("method", method.name)
                    .add("signature", method.signature)
                    .add("found", found));
  }
  return found;
}
}  // namespace

bool HostServices::call(const HostMethod& method) {
  HostServices& host = current();
  if (!traced(host.has(method), method)) return false;
  host.runVoid(method);
  return true;
}

bool HostServices::callWithText(const HostMethod& method, const std::string& argument) {
  HostServices& host = current();
  if (!traced(host.has(method), method)) return false;
  host.runWithText(method, argument);
  return true;
}

bool HostServices::callForText(const HostMethod& method, std::string& answer) {
  HostServices& host = current();
  if (!traced(host.has(method), method)) return false;
  host.runForText(method, answer);
  return true;
}

bool HostServices::callForInt(const HostMethod& method, int& answer) {
  HostServices& host = current();
  if (!traced(host.has(method), method)) return false;
  host.runForInt(method, answer);
  return true;
}

}  // namespace mw
