#include "Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/FileUtils.h"

namespace mw {
namespace {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && *end == '\0' && std::isfinite(out);
}

bool toInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  out = static_cast<int>(v);
  return true;
}

bool toOnOff(const std::string& s, bool& out) {
  if (s == "on") return out = true, true;
  if (s == "off") return out = false, true;
  return false;
}

// Text after the first `skip` words of `line`, outer blanks removed.
std::string restAfterWords(const std::string& line, size_t skip) {
  size_t i = 0;
  for (size_t w = 0; w < skip; ++w) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  size_t end = line.size();
  while (end > i && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
  return line.substr(i, end - i);
}

// Parses an expectation from words[0..]; `rawText` is the same text, for labels.
bool parseExpectation(const std::vector<std::string>& w, const std::string& rawText, Expectation& e,
                      std::string& why) {
  using K = Expectation::Kind;
  if (w.empty()) return why = "an expectation is missing", false;
  const std::string& k = w[0];
  auto arity = [&](size_t n) {
    if (w.size() != n + 1) {
      why = "'" + k + "' takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
      return false;
    }
    return true;
  };
  auto number = [&](K kind) {
    if (!arity(1)) return false;
    e.kind = kind;
    e.hasNumber = true;
    if (!toInt(w[1], e.number)) return why = "'" + k + "' wants a whole number, got " + w[1], false;
    return true;
  };
  if (k == "scene" || k == "dialog" || k == "music" || k == "effect") {
    if (!arity(1)) return false;
    e.kind = k == "scene" ? K::Scene : k == "dialog" ? K::Dialog : k == "music" ? K::Music : K::Effect;
    e.name = w[1];
    return true;
  }
  if (k == "no-dialog" || k == "no-music") {
    if (!arity(0)) return false;
    e.kind = k == "no-dialog" ? K::NoDialog : K::NoMusic;
    return true;
  }
  if (k == "movement") {
    if (!arity(2)) return false;
    e.kind = K::Movement;
    e.name = w[1];
    e.name2 = w[2];
    return true;
  }
  if (k == "touch" || k == "sound") {
    if (!arity(1)) return false;
    e.kind = k == "touch" ? K::Touch : K::Sound;
    if (!toOnOff(w[1], e.on)) return why = "'" + k + "' wants on or off, got " + w[1], false;
    return true;
  }
  if (k == "coins") return number(K::Coins);
  if (k == "available") return number(K::Available);
  if (k == "current") return number(K::Current);
  if (k == "next") return number(K::Next);
  if (k == "host") {
    if (w.size() != 2 && w.size() != 3) return why = "'host' takes a method and an optional count", false;
    e.kind = K::Host;
    e.name = w[1];
    if (w.size() == 3) {
      e.hasNumber = true;
      if (!toInt(w[2], e.number) || e.number < 0) return why = "'host' wants a count of 0 or more, got " + w[2], false;
    }
    return true;
  }
  if (k == "label") {
    if (w.size() < 2) return why = "'label' wants the text", false;
    e.kind = K::Label;
    e.name = restAfterWords(rawText, 1);
    return true;
  }
  if (k == "tip") {
    if (!arity(1)) return false;
    e.kind = K::Tip;
    e.name = w[1];
    return true;
  }
  if (k == "opacity") {
    if (!arity(2)) return false;
    e.kind = K::Opacity;
    e.name = w[1];
    e.hasNumber = true;
    if (!toInt(w[2], e.number)) return why = "'opacity' wants a whole number, got " + w[2], false;
    return true;
  }
  why = "unknown expectation '" + k + "'";
  return false;
}

bool parseLine(const std::string& text, ScriptCommand& c, std::string& why) {
  using K = ScriptCommand::Kind;
  const std::vector<std::string> w = splitWords(text);
  const std::string& cmd = w[0];
  const size_t args = w.size() - 1;
  auto arity = [&](size_t lo, size_t hi) {
    if (args < lo || args > hi) {
      why = "'" + cmd + "' takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
            (hi == 1 ? " argument" : " arguments");
      return false;
    }
    return true;
  };
  auto seconds = [&](const std::string& s, double& out) {
    if (!toNumber(s, out) || out < 0) return why = "'" + cmd + "' wants seconds (0 or more), got " + s, false;
    if (out > kLongestScriptSeconds) {
      return why = "'" + cmd + "' wants at most " + std::to_string(static_cast<int>(kLongestScriptSeconds)) +
                   " seconds, got " + s,
             false;
    }
    return true;
  };
  auto coord = [&](const std::string& s, float& out) {
    double d = 0;
    if (!toNumber(s, d)) return why = "'" + cmd + "' wants a number, got " + s, false;
    if (std::fabs(d) > kLargestScriptCoordinate) return why = "'" + cmd + "' wants a coordinate within 1000000 of 0, got " + s, false;
    out = static_cast<float>(d);
    return true;
  };
  auto steps = [&](size_t index) {
    c.count = kDefaultDragSteps;
    if (args >= index) {
      if (!toInt(w[index], c.count) || c.count < 1) return why = "'" + cmd + "' wants 1 or more steps, got " + w[index], false;
      if (c.count > kMostScriptFrames) {
        return why = "'" + cmd + "' wants at most " + std::to_string(kMostScriptFrames) + " steps, got " + w[index], false;
      }
    }
    return true;
  };

  if (cmd == "wait") {
    c.kind = K::Wait;
    return arity(1, 1) && seconds(w[1], c.seconds);
  }
  if (cmd == "frames") {
    c.kind = K::Frames;
    if (!arity(1, 1)) return false;
    if (!toInt(w[1], c.count) || c.count < 0) return why = "'frames' wants a count of 0 or more, got " + w[1], false;
    if (c.count > kMostScriptFrames) {
      return why = "'frames' wants at most " + std::to_string(kMostScriptFrames) + " frames, got " + w[1], false;
    }
    return true;
  }
  if (cmd == "await") {
    c.kind = K::Await;
    c.seconds = kDefaultAwaitSeconds;
    std::vector<std::string> rest(w.begin() + 1, w.end());
    std::string raw = restAfterWords(text, 1);
    if (rest.size() >= 3 && rest[rest.size() - 2] == "within") {
      if (!seconds(rest.back(), c.seconds)) return false;
      rest.resize(rest.size() - 2);
      raw = raw.substr(0, raw.rfind("within"));
    }
    return parseExpectation(rest, raw, c.expectation, why);
  }
  if (cmd == "expect") {
    c.kind = K::Expect;
    std::vector<std::string> rest(w.begin() + 1, w.end());
    return parseExpectation(rest, restAfterWords(text, 1), c.expectation, why);
  }
  if (cmd == "wait-http") {
    c.kind = K::WaitHttp;
    c.seconds = kDefaultHttpWaitSeconds;
    return arity(0, 1) && (args == 0 || seconds(w[1], c.seconds));
  }
  if (cmd == "tap") {
    c.kind = K::Tap;
    return arity(2, 2) && coord(w[1], c.x1) && coord(w[2], c.y1);
  }
  if (cmd == "tap-bone") {
    c.kind = K::TapBone;
    if (args == 1 || (args == 3 && w[2] == "in")) {
      c.name = w[1];
      if (args == 3) c.armature = w[3];
      return true;
    }
    return why = "'tap-bone' takes NAME [in ARMATURE]", false;
  }
  if (cmd == "drag") {
    c.kind = K::Drag;
    return arity(4, 5) && coord(w[1], c.x1) && coord(w[2], c.y1) && coord(w[3], c.x2) && coord(w[4], c.y2) &&
           steps(5);
  }
  if (cmd == "drag-bone") {
    c.kind = K::DragBone;
    if (!arity(3, 4)) return false;
    c.name = w[1];
    return coord(w[2], c.x2) && coord(w[3], c.y2) && steps(4);
  }
  if (cmd == "press") {
    c.kind = K::Press;
    if (!arity(1, 1)) return false;
    c.name = w[1];
    if (c.name != "menu" && c.name != "tip" && c.name != "music") {
      return why = "'press' wants menu, tip or music, got " + c.name, false;
    }
    return true;
  }
  if (cmd == "back" || cmd == "background" || cmd == "foreground" || cmd == "restart") {
    c.kind = cmd == "back" ? K::Back : cmd == "background" ? K::Background : cmd == "foreground" ? K::Foreground
                                                                                                 : K::Restart;
    return arity(0, 0);
  }
  if (cmd == "set") {
    if (args != 2) return why = "'set' takes a setting and a value", false;
    if (w[1] == "available" || w[1] == "coins") {
      c.kind = w[1] == "available" ? K::SetAvailable : K::SetCoins;
      if (!toInt(w[2], c.count)) return why = "'set " + w[1] + "' wants a whole number, got " + w[2], false;
      return true;
    }
    if (w[1] == "sound") {
      c.kind = K::SetSound;
      if (!toOnOff(w[2], c.on)) return why = "'set sound' wants on or off, got " + w[2], false;
      return true;
    }
    return why = "'set' knows available, coins and sound, not " + w[1], false;
  }
  if (cmd == "screenshot") {
    c.kind = K::Screenshot;
    if (!arity(1, 1)) return false;
    c.name = w[1];
    return true;
  }
  why = "unknown command '" + cmd + "'";
  return false;
}

}  // namespace

// `start-level N`: the way every level's playthrough begins, from the title
// through the level select with N unlocked, into level N. It stands for
// these commands, each reported under the start-level line.
static bool expandStartLevel(const std::string& text, int line, std::vector<ScriptCommand>& out, std::string& why) {
  const std::vector<std::string> w = splitWords(text);
  int level = 0;
  if (w.size() != 2 || !toInt(w[1], level) || level < 1 || level > 20) {
    why = "'start-level' wants a level from 1 to 20";
    return false;
  }
  const std::string n = std::to_string(level);
  const std::string steps[] = {"await scene PreloaderLayer within 1", "set available " + n, "tap-bone select",
                               "await scene MenuLayer within 1",     "tap-bone pc" + n,
                               "await scene Level" + n + "Layer within 1"};
  for (const std::string& step : steps) {
    ScriptCommand command;
    command.line = line;
    command.text = text;
    if (!parseLine(step, command, why)) return false;
    out.push_back(std::move(command));
  }
  return true;
}

bool parseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
  out.file = file;
  out.commands.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // '#' at the start of a word begins a comment (a label text may hold a '#' inside a word).
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
        line.erase(i);
        break;
      }
    }
    const std::string trimmed = restAfterWords(line, 0);
    if (trimmed.empty()) continue;
    std::string why;
    if (splitWords(trimmed)[0] == "start-level") {
      if (!expandStartLevel(trimmed, number, out.commands, why)) {
        error = file + ":" + std::to_string(number) + ": " + why;
        return false;
      }
      continue;
    }
    ScriptCommand command;
    command.line = number;
    command.text = trimmed;
    if (!parseLine(trimmed, command, why)) {
      error = file + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    out.commands.push_back(std::move(command));
  }
  return true;
}

bool loadScript(const std::string& path, Script& out, std::string& error) {
  std::string text;
  if (!FileUtils::readFile(path, text)) {
    error = path + ": cannot read the script";
    return false;
  }
  return parseScript(text, path, out, error);
}

std::string describeExpectation(const Expectation& e) {
  using K = Expectation::Kind;
  switch (e.kind) {
    case K::Scene: return "scene " + e.name;
    case K::Dialog: return "dialog " + e.name;
    case K::NoDialog: return "no-dialog";
    case K::Movement: return "movement " + e.name + " " + e.name2;
    case K::Touch: return std::string("touch ") + (e.on ? "on" : "off");
    case K::Coins: return "coins " + std::to_string(e.number);
    case K::Available: return "available " + std::to_string(e.number);
    case K::Current: return "current " + std::to_string(e.number);
    case K::Next: return "next " + std::to_string(e.number);
    case K::Sound: return std::string("sound ") + (e.on ? "on" : "off");
    case K::Music: return "music " + e.name;
    case K::NoMusic: return "no-music";
    case K::Effect: return "effect " + e.name;
    case K::Host: return "host " + e.name + (e.hasNumber ? " " + std::to_string(e.number) : "");
    case K::Label: return "label " + e.name;
    case K::Tip: return "tip " + e.name;
    case K::Opacity: return "opacity " + e.name + " " + std::to_string(e.number);
  }
  return "?";
}

}  // namespace mw
