/*
 * Reads the arguments from left to right into the options and stops at the first error, so out may
 * then already hold earlier values.
 */
#include "WebOptions.h"

#include "LanguageCode.h"

namespace mw {

bool parseWebOptions(const std::vector<std::string>& args, WebOptions& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Moving i on keeps the loop from reading the value as an option: for "--lang", "en",
      // "--fresh", i goes from 0 to 1 here and the loop continues at 2. A value starting with
      // dashes is taken as well.
      into = args[++i];
      return true;
    };
    if (a == "--script") {
      if (!value(out.script)) return false;
    } else if (a == "--script-error") {
      if (!value(out.scriptError)) return false;
    } else if (a == "--lang") {
      if (!value(out.language)) return false;
      if (!LanguageCode::find(out.language)) {
        error = "--lang takes " + LanguageCode::codes(" or ") + ", not \"" + out.language + "\"";
        return false;
      }
    } else if (a == "--fresh") {
      out.fresh = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--trace") {
      out.trace = true;
    } else {
      error = "unknown argument \"" + a + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace mw
