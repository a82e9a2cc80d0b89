/*
 * Fetches host text over JNI by looking up a static Java method, calling it and copying its
 * string.
 */
#include "qvAnalysisForAndroid.h"

#include "platform/JniHelper.h"

namespace {
const std::string kHostClassPath = std::string("com/quorvane/DeviceUtil") + "/" + "AnalysisUtil";
const char kStringGetter[] = "()Ljava/lang/String;";
}  // namespace

std::string qvAnalysisForAndroid::getJavaString(const std::string& methodName) {
  mw::JniMethodInfo info;
  if (!mw::JniHelper::getStaticMethodInfo(info, kHostClassPath.c_str(), methodName.c_str(), kStringGetter)) {
    return "";
  }
  auto result = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
  std::string text;
  // JNI forbids most calls while an exception is pending, so this check precedes the conversion.
  if (!mw::JniHelper::clearException(info.env)) text = mw::JniHelper::jstring2string(result);
  // Local references otherwise last until control returns to Java, so repeated calls would pile
  // them up.
  if (result) info.env->DeleteLocalRef(result);
  info.env->DeleteLocalRef(info.classID);
  return text;
}
