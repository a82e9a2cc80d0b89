#pragma once
// The analytics host getters: static Java methods of the host's analytics class.
#include <string>

class qvAnalysisForAndroid {
 public:
  // The UTF-8 text returned by the host's static `methodName()` with the
  // signature "()Ljava/lang/String;"; "" when the class or method is missing,
  // the call throws, or it returns null.
  static std::string getJavaString(const std::string& methodName);
};
