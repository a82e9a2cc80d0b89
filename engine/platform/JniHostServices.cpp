#include "platform/JniHostServices.h"

#include "platform/JniHelper.h"

namespace mw {
namespace {

// Looks the method up again for each run: a class path is a text the game
// builds anew for every call, and the host's classes may differ between VMs.
class JniHostServices : public HostServices {
 protected:
  bool has(const HostMethod& m) override {
    JniMethodInfo info;
    if (!lookUp(m, info)) return false;
    info.env->DeleteLocalRef(info.classID);
    return true;
  }

  void runVoid(const HostMethod& m) override {
    JniMethodInfo info;
    if (!lookUp(m, info)) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
  }

  void runWithText(const HostMethod& m, const std::string& argument) override {
    JniMethodInfo info;
    if (!lookUp(m, info)) return;
    if (jstring text = JniHelper::string2jstring(info.env, argument)) {
      info.env->CallStaticVoidMethod(info.classID, info.methodID, text);
      JniHelper::clearException(info.env);
      info.env->DeleteLocalRef(text);
    }
    info.env->DeleteLocalRef(info.classID);
  }

  void runForText(const HostMethod& m, std::string& answer) override {
    JniMethodInfo info;
    if (!lookUp(m, info)) return;
    auto result = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    // A null answer is the empty text; a thrown one leaves the caller's default.
    if (!JniHelper::clearException(info.env)) answer = JniHelper::jstring2string(result);
    if (result) info.env->DeleteLocalRef(result);
    info.env->DeleteLocalRef(info.classID);
  }

  void runForInt(const HostMethod& m, int& answer) override {
    JniMethodInfo info;
    if (!lookUp(m, info)) return;
    const jint value = info.env->CallStaticIntMethod(info.classID, info.methodID);
    if (!JniHelper::clearException(info.env)) answer = static_cast<int>(value);
    info.env->DeleteLocalRef(info.classID);
  }

 private:
  static bool lookUp(const HostMethod& m, JniMethodInfo& info) {
    return JniHelper::getStaticMethodInfo(info, m.classPath.c_str(), m.name.c_str(), m.signature.c_str());
  }
};

}  // namespace

std::unique_ptr<HostServices> makeJniHostServices() { return std::make_unique<JniHostServices>(); }

}  // namespace mw
