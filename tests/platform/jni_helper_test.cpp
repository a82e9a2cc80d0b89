// Text conversion between UTF-8 and Java strings, through a real JVM.
#include <gtest/gtest.h>

#include <string>

#include "TestJvm.h"
#include "platform/JniHelper.h"

namespace {

// The name is printed when a case fails, since the raw bytes are hard to read in a message.
struct RoundTrip {
  const char* name;
  std::string in;
  std::string out;  // after UTF-8 -> Java -> UTF-8
};

TEST(JniHelperTest, TextSurvivesTheTripThroughJava) {
  MW_USE_TEST_HOST("full");
  JNIEnv* env = mw::JniHelper::getEnv();
  ASSERT_NE(env, nullptr);
  const std::string kReplacement = "\xEF\xBF\xBD";
  // The embedded NUL case passes its length because the plain constructor would stop at the NUL.
  // Literals such as "\xFF" "b" are split because b is a hex digit and would be read as part of
  // the escape. Replacement goes by sequence, not by byte: E0 80 AF gives one U+FFFD, while the
  // two encoded surrogates, six bytes, give two.
  const RoundTrip cases[] = {
      {"empty", "", ""},
      {"ascii", "store/apps/details?id=x", "store/apps/details?id=x"},
      {"two-byte", "\xC3\xA4", "\xC3\xA4"},
      {"three-byte", "\xE8\xAE\xBE\xE5\xA4\x87", "\xE8\xAE\xBE\xE5\xA4\x87"},
      {"four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"embedded NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"stray byte", "a\xFF" "b", "a" + kReplacement + "b"},
      // Each ill-formed sequence becomes one U+FFFD.
      {"truncated", "x\xE4\xB8", "x" + kReplacement},
      {"overlong NUL", "\xC0\x80", kReplacement},
      {"overlong three bytes", "\xE0\x80\xAF" "a", kReplacement + "a"},
      {"encoded surrogate", "\xED\xA0\x80", kReplacement},
      {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", kReplacement + kReplacement},
      {"past U+10FFFF", "\xF4\x90\x80\x80" "b", kReplacement + "b"},
      {"the last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"bytes that never lead", "\xFF\xFE\xC3", kReplacement + kReplacement + kReplacement},
  };
  for (const auto& c : cases) {
    jstring s = mw::JniHelper::string2jstring(env, c.in);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(mw::JniHelper::jstring2string(s), c.out) << c.name;
    // Native code that does not return to Java keeps its local references, so each round frees its
    // own.
    env->DeleteLocalRef(s);
  }
}

TEST(JniHelperTest, LoneSurrogateFromJavaBecomesReplacementCharacter) {
  MW_USE_TEST_HOST("full");
  JNIEnv* env = mw::JniHelper::getEnv();
  ASSERT_NE(env, nullptr);
  // Lone lead and trail surrogates, in the middle and at the end; a real pair passes.
  const jchar units[] = {'a', 0xD83D, 'b', 0xDE00, 0xD83D, 0xDE00, 0xDE00, 0xD83D};
  // NewString takes UTF-16 units as they are, so lone surrogates get into the string;
  // string2jstring would have replaced them.
  jstring s = env->NewString(units, 8);
  EXPECT_EQ(mw::JniHelper::jstring2string(s),
            "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "\xF0\x9F\x98\x80" "\xEF\xBF\xBD\xEF\xBF\xBD");
  env->DeleteLocalRef(s);
  EXPECT_EQ(mw::JniHelper::jstring2string(nullptr), "");
}

TEST(JniHelperTest, WithoutVmNothingIsLookedUp) {
  mw::JniHelper::setJavaVM(nullptr);
  EXPECT_EQ(mw::JniHelper::getEnv(), nullptr);
  mw::JniMethodInfo info;
  // This method exists in every Java runtime, so the failure can only come from the missing VM,
  // not from a bad name or signature.
  EXPECT_FALSE(mw::JniHelper::getStaticMethodInfo(info, "java/lang/System", "currentTimeMillis", "()J"));
  EXPECT_EQ(info.env, nullptr);
  EXPECT_EQ(info.methodID, nullptr);
  EXPECT_EQ(mw::JniHelper::string2jstring(nullptr, "x"), nullptr);
  EXPECT_FALSE(mw::JniHelper::clearException(nullptr));
}

}  // namespace
