#include "AnalyticsConfig.h"

#include <json/reader.h>

#include <memory>

#include "core/Log.h"
#include "platform/FileUtils.h"
#include "qvAnalysis.h"

namespace {

// The member's text, or false when it is absent, not a text or empty.
bool readText(const Json::Value& root, const char* name, std::string& out) {
  const Json::Value& v = root[name];
  if (!v.isString() || v.asString().empty()) return false;
  out = v.asString();
  return true;
}

// True when the text is one JSON object. The reader throws on text nested
// past its depth limit; that is damage like any other, never a crash.
bool parseObject(const std::string& text, Json::Value& root) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    return reader->parse(text.data(), text.data() + text.size(), &root, &errors) && root.isObject();
  } catch (const Json::Exception&) {
    return false;
  }
}

}  // namespace

bool configureAnalyticsFromFile(const std::string& path) {
  std::string text, why;
  if (!mw::FileUtils::readFile(path, text, kMaxAnalyticsSettingsBytes, &why)) {
    mw::log("analytics: cannot read the settings file \"%s\" (%s); analytics stays off", path.c_str(), why.c_str());
    return false;
  }
  Json::Value root;
  if (!parseObject(text, root)) {
    mw::log("analytics: the settings file \"%s\" is not a JSON object; analytics stays off", path.c_str());
    return false;
  }
  std::string url, password, separator;
  const char* missing = !readText(root, "url", url)             ? "url"
                        : !readText(root, "password", password)   ? "password"
                        : !readText(root, "separator", separator) ? "separator"
                                                                  : nullptr;
  if (missing) {
    mw::log("analytics: the settings file \"%s\" has no text \"%s\"; analytics stays off", path.c_str(), missing);
    return false;
  }
  if (url.compare(0, 7, "http://") != 0 && url.compare(0, 8, "https://") != 0) {
    mw::log("analytics: the \"url\" of \"%s\" is not an http or https address; analytics stays off", path.c_str());
    return false;
  }
  qvAnalysis::setDeploymentSettings(url, password, separator);
  qvAnalysis::qvConfig();
  qvAnalysis::sharedqvAnalysis()->gameLanched();
  return true;
}
