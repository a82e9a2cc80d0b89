#include "platform/web/BrowserHostServices.h"

#include <emscripten.h>

#include <cstdlib>
#include <set>
#include <string>

#include "core/Log.h"

namespace {

// 1 when the bridge has a function `name` for `cls`.
EM_JS(int, mwBridgeHas, (const char* cls, const char* name), {
  var host = Module['mirthwickHost'];
  var table = host && host[UTF8ToString(cls)];
  return table && typeof table[UTF8ToString(name)] === 'function' ? 1 : 0;
});

// Calls the bridge's function with `arg` (a text, or none when null). A text
// answer is written into a malloc'd buffer (*text, 0 for none), a number
// answer is the return value and sets *isNumber. *failed is set when it threw.
EM_JS(int, mwBridgeCall, (const char* cls, const char* name, const char* arg, char** text, int* isNumber, int* failed), {
  HEAP32[text >> 2] = 0;
  HEAP32[isNumber >> 2] = 0;
  HEAP32[failed >> 2] = 0;
  try {
    var table = Module['mirthwickHost'][UTF8ToString(cls)];
    var answer = arg ? table[UTF8ToString(name)](UTF8ToString(arg)) : table[UTF8ToString(name)]();
    if (typeof answer === 'string') {
      var size = lengthBytesUTF8(answer) + 1;
      var buffer = _malloc(size);
      stringToUTF8(answer, buffer, size);
      HEAP32[text >> 2] = buffer;
    }
    if (typeof answer === 'number') {
      HEAP32[isNumber >> 2] = 1;
      return answer | 0;
    }
    return 0;
  } catch (e) {
    console.error("mirthwick: the host bridge's " + UTF8ToString(name) + " threw: " + e);
    HEAP32[failed >> 2] = 1;
    return 0;
  }
});

// What one call of the bridge answered.
struct Answer {
  bool failed = false;
  std::string text;
  bool hasNumber = false;
  int number = 0;
};

Answer callBridge(const mw::HostMethod& m, const char* argument) {
  char* text = nullptr;
  int isNumber = 0, failed = 0;
  Answer a;
  a.number = mwBridgeCall(m.classPath.c_str(), m.name.c_str(), argument, &text, &isNumber, &failed);
  a.failed = failed != 0;
  a.hasNumber = isNumber != 0;
  if (text) {
    a.text = text;
    std::free(text);
  }
  return a;
}

class BrowserHostServices : public mw::HostServices {
 protected:
  bool has(const mw::HostMethod& m) override {
    if (mwBridgeHas(m.classPath.c_str(), m.name.c_str()) == 1) return true;
    if (reported_.insert(m.classPath + "." + m.name + " " + m.signature).second) {
      mw::log("HostServices: the page's host bridge has no %s.%s; calls to it are skipped", m.classPath.c_str(),
              m.name.c_str());
    }
    return false;
  }
  void runVoid(const mw::HostMethod& m) override { callBridge(m, nullptr); }
  void runWithText(const mw::HostMethod& m, const std::string& argument) override {
    callBridge(m, argument.c_str());
  }
  // null, undefined or another type: the empty text, as a Java host's null.
  void runForText(const mw::HostMethod& m, std::string& answer) override {
    Answer a = callBridge(m, nullptr);
    if (!a.failed) answer = a.text;
  }
  void runForInt(const mw::HostMethod& m, int& answer) override {
    Answer a = callBridge(m, nullptr);
    if (!a.failed) answer = a.hasNumber ? a.number : 0;
  }

 private:
  std::set<std::string> reported_;
};

}  // namespace

namespace mw {

std::unique_ptr<HostServices> makeBrowserHostServices() { return std::make_unique<BrowserHostServices>(); }

}  // namespace mw
