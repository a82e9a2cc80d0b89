#include "store/Dictionary.h"

#include <tinyxml2.h>

#include <cstring>

#include "core/Log.h"
#include "platform/FileUtils.h"

namespace mw {
namespace {

// The text of a scalar plist value: <string>, <integer>, <real>, <date> and
// <data> give their element text, <true/> and <false/> give "true"/"false".
// False for containers (<dict>, <array>) and anything unknown.
bool scalarText(const tinyxml2::XMLElement* value, std::string& out) {
  const char* name = value->Name();
  if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
    out = name;
    return true;
  }
  static const char* const kScalars[] = {"string", "integer", "real", "date", "data"};
  for (const char* scalar : kScalars) {
    if (std::strcmp(name, scalar) == 0) {
      const char* text = value->GetText();
      out = text ? text : "";
      return true;
    }
  }
  return false;
}

// Fills `values` from the top-level dict of a parsed plist; on a structural
// fault returns false with the reason in `fault`.
bool readTopDict(const tinyxml2::XMLDocument& doc, std::map<std::string, std::string>& values,
                 std::string& fault) {
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root || std::strcmp(root->Name(), "plist") != 0) {
    fault = "no <plist> root";
    return false;
  }
  const tinyxml2::XMLElement* dict = root->FirstChildElement();
  if (!dict || std::strcmp(dict->Name(), "dict") != 0) {
    fault = "no top-level <dict>";
    return false;
  }
  for (const tinyxml2::XMLElement* el = dict->FirstChildElement(); el; el = el->NextSiblingElement()) {
    if (std::strcmp(el->Name(), "key") != 0) {
      fault = std::string("<") + el->Name() + "> where a <key> belongs";
      return false;
    }
    const char* keyText = el->GetText();
    std::string key = keyText ? keyText : "";
    const tinyxml2::XMLElement* value = el->NextSiblingElement();
    if (!value || std::strcmp(value->Name(), "key") == 0) {
      fault = "key '" + key + "' has no value";
      return false;
    }
    std::string text;
    // Nested dicts and arrays (sprite frame lists) are read by their own parsers.
    if (scalarText(value, text)) values[key] = text;
    el = value;
  }
  return true;
}

}  // namespace

Dictionary* Dictionary::create() {
  auto* d = new Dictionary();
  d->autorelease();
  return d;
}

Dictionary* Dictionary::createWithContentsOfFile(const std::string& file) {
  Dictionary* d = create();
  const std::string path = FileUtils::shared().describeAsset(file);
  std::string data;
  std::string why;
  if (!FileUtils::shared().readAsset(file, data, &why, kMaxFileBytes)) {
    log("Dictionary: cannot read plist %s (%s)", path.c_str(), why.c_str());
    return d;
  }
  tinyxml2::XMLDocument doc;
  std::string fault;
  if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) {
    fault = doc.ErrorStr() ? doc.ErrorStr() : "XML parse error";
  } else {
    std::map<std::string, std::string> values;
    if (readTopDict(doc, values, fault)) {
      d->values_ = std::move(values);
      return d;
    }
  }
  log("Dictionary: damaged plist %s (%s)", path.c_str(), fault.c_str());
  return d;
}

const std::string* Dictionary::valueForKey(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

}  // namespace mw
