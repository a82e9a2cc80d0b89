#pragma once
// What the page asks of the game, from its address query (the page turns
// "?script=URL&lang=en&fresh=1&headless=1" into these arguments; see web/main.js).
#include <string>
#include <vector>

namespace mw {

struct WebOptions {
  std::string script;       // --script FILE: a playthrough script the page fetched into the file system
  std::string scriptError;  // --script-error TEXT: the page could not fetch the script asked for
  std::string language;   // --lang CODE (a code of LanguageCode::all()), else the browser's language
  bool fresh = false;     // --fresh: empty the stored data first
  bool headless = false;  // --headless: the script's virtual clock runs as fast as it can
  bool trace = false;     // --trace: every trace event goes to the console as one JSON line
};

// False with `error` on an unknown argument or a bad value.
bool parseWebOptions(const std::vector<std::string>& args, WebOptions& out, std::string& error);

}  // namespace mw
