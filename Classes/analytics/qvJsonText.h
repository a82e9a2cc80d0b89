#pragma once
// The analytics writer's JSON text (compact, object members in byte order of
// their names, strings as their UTF-8 bytes with only '"', '\' and control
// characters escaped, as jsoncpp writes them with emitUTF8), made and
// recognised without building a tree: the queues are kept, pushed to and
// sent as this text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class qvJsonText {
 public:
  // Appends `text` as a JSON string, escaped exactly as the writer escapes it.
  static void appendQuoted(std::string& out, std::string_view text);
  // Whether `text` is a queue exactly as the writer stores it: "[", flat
  // objects whose members are all strings, names in strictly increasing byte
  // order, joined by ",", then "]" and one line feed; nothing between tokens,
  // every escape the one the writer would make, and valid UTF-8. When it is,
  // `ends` holds the offset just past each record (and is cleared otherwise).
  // Text it refuses may still be sound JSON: it is then read the careful way.
  static bool scanQueue(std::string_view text, std::vector<size_t>& ends);
};
