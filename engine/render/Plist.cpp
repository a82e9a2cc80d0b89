/*
 * Turns property-list XML into a tree of PlistValue nodes, and converts node text to numbers,
 * flags, points and rectangles on request. parsePlist lets tinyxml2 build a document, then
 * readValue copies it recursively into shared nodes, so the result outlives the document. One bad
 * element anywhere makes the whole parse return null with the reason in `error`. Scalars stay text
 * in the tree, so a malformed number surfaces only when a caller converts it.
 */
#include "render/Plist.h"

#include <fast_float/fast_float.h>
#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace mw {

// The returned pointer is borrowed from the dictionary, so it lasts only as long as that entry
// does.
const PlistValue* PlistValue::get(const std::string& key) const {
  if (kind != Kind::Dict) return nullptr;
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : it->second.get();
}

namespace {

constexpr int kMaxDepth = 64;  // frame lists are 3-4 levels deep; a deeper file is damaged

std::shared_ptr<PlistValue> readValue(const tinyxml2::XMLElement* el, int depth, std::string& error) {
  // The root is depth 0, so 65 nested levels pass and the next fails, which bounds the recursion.
  if (depth > kMaxDepth) {
    error = "nesting too deep";
    return nullptr;
  }
  auto value = std::make_shared<PlistValue>();
  const std::string tag = el->Name();
  if (tag == "dict") {
    value->kind = PlistValue::Kind::Dict;
    for (const tinyxml2::XMLElement* child = el->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      if (std::string(child->Name()) != "key") {
        error = std::string("<") + child->Name() + "> where a <key> was expected";
        return nullptr;
      }
      const char* key = child->GetText();
      const tinyxml2::XMLElement* member = child->NextSiblingElement();
      if (!member) {
        error = std::string("key \"") + (key ? key : "") + "\" without a value";
        return nullptr;
      }
      auto memberValue = readValue(member, depth + 1, error);
      if (!memberValue) return nullptr;
      // A repeated key replaces the earlier value, and an empty key element is stored under "".
      value->dict[key ? key : ""] = std::move(memberValue);
      // Steps onto the value so that the loop's own advance lands on the next key; otherwise the
      // value itself would be checked as a key.
      child = member;
    }
  } else if (tag == "array") {
    value->kind = PlistValue::Kind::Array;
    for (const tinyxml2::XMLElement* child = el->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      auto item = readValue(child, depth + 1, error);
      if (!item) return nullptr;
      value->array.push_back(std::move(item));
    }
  } else if (tag == "string" || tag == "date" || tag == "data") {
    value->kind = PlistValue::Kind::String;
    // GetText() is null for an empty element, which must not reach std::string.
    value->text = el->GetText() ? el->GetText() : "";
  } else if (tag == "integer" || tag == "real") {
    value->kind = PlistValue::Kind::Number;
    value->text = el->GetText() ? el->GetText() : "";
  } else if (tag == "true" || tag == "false") {
    value->kind = PlistValue::Kind::Bool;
    value->text = tag;
  } else {
    error = "unknown element <" + tag + ">";
    return nullptr;
  }
  return value;
}

bool parseFloat(const char*& p, float& out) {
  while (*p == ' ' || *p == '\t') ++p;
  // fast_float, not strtod: under a decimal-comma process locale strtod would
  // read "{1,2}" as the one number 1.2.
  double v = 0;
  const auto read = fast_float::from_chars(p, p + std::strlen(p), v);
  if (read.ec != std::errc() || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  // A finite double can still exceed float's range: 1e39 passes the first check and is stopped
  // here.
  if (!std::isfinite(out)) return false;
  p = read.ptr;
  while (*p == ' ' || *p == '\t') ++p;
  return true;
}

bool expect(const char*& p, char c) {
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != c) return false;
  ++p;
  return true;
}

bool parsePair(const char*& p, float& a, float& b) {
  return expect(p, '{') && parseFloat(p, a) && expect(p, ',') && parseFloat(p, b) && expect(p, '}');
}

}  // namespace

std::shared_ptr<PlistValue> parsePlist(const std::string& text, std::string& error) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    error = std::string("XML error: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unreadable");
    return nullptr;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) {
    error = "no root element";
    return nullptr;
  }
  if (std::string(root->Name()) == "plist") root = root->FirstChildElement();
  // Reached when a plist wrapper holds no child element; a root with another name is read directly
  // as the value.
  if (!root) {
    error = "empty <plist>";
    return nullptr;
  }
  return readValue(root, 0, error);
}

// String nodes count too, so a string "12" gives 12, while "12px" fails because text is left over.
// Use `out` only on true: it may already be written on failure.
bool plistNumber(const PlistValue* v, float& out) {
  if (!v || (v->kind != PlistValue::Kind::Number && v->kind != PlistValue::Kind::String)) return false;
  const char* p = v->text.c_str();
  if (!parseFloat(p, out)) return false;
  return *p == '\0';
}

bool plistBool(const PlistValue* v, bool& out) {
  if (!v) return false;
  if (v->kind == PlistValue::Kind::Bool) {
    out = v->text == "true";
    return true;
  }
  // Numeric text works as a flag: "0" is false and "0.5" true, but a string node holding "true" is
  // refused.
  float n = 0;
  if (plistNumber(v, n)) {
    out = n != 0;
    return true;
  }
  return false;
}

// "{1, 2}" gives (1, 2); `out` is assigned only once the whole text has matched.
bool parsePointText(const std::string& text, Vec2& out) {
  const char* p = text.c_str();
  float x = 0, y = 0;
  if (!parsePair(p, x, y)) return false;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') return false;
  out = Vec2(x, y);
  return true;
}

bool parseRectText(const std::string& text, Rect& out) {
  const char* p = text.c_str();
  float x = 0, y = 0, w = 0, h = 0;
  // Two pairs inside outer braces: "{{2,3},{4,5}}" gives origin (2, 3) and size 4 by 5.
  if (!(expect(p, '{') && parsePair(p, x, y) && expect(p, ',') && parsePair(p, w, h) && expect(p, '}'))) return false;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '\0') return false;
  out = Rect(x, y, w, h);
  return true;
}

}  // namespace mw
