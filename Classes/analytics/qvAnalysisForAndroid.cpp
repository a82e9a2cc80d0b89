#include "qvAnalysisForAndroid.h"

#include "platform/HostServices.h"

namespace {
const std::string kHostClassPath = std::string("com/quorvane/DeviceUtil") + "/" + "AnalysisUtil";
const char kStringGetter[] = "()Ljava/lang/String;";
}  // namespace

std::string qvAnalysisForAndroid::getJavaString(const std::string& methodName) {
  std::string text;
  mw::HostServices::callForText(mw::HostMethod{kHostClassPath, methodName, kStringGetter}, text);
  return text;
}
