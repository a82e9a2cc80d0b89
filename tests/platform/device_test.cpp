// The device language: locale names, the environment's precedence, overrides.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Device.h"

namespace {

using mw::Device;
using mw::LanguageType;

// The code is the leading letters in lower case, so "FR_fr" gives "fr"; "C", "POSIX" and a name
// with a digit in that part, such as "zh1", give an empty code.
TEST(DeviceTest, LocaleNamesGiveTheirLanguageCode) {
  const struct {
    const char* locale;
    const char* code;
  } cases[] = {
      {"zh", "zh"},          {"zh_CN.UTF-8", "zh"}, {"zh_TW", "zh"},        {"zh-Hant", "zh"},
      {"en", "en"},          {"en_US.UTF-8", "en"}, {"en_GB@euro", "en"},   {"de_DE.UTF-8", "de"},
      {"FR_fr", "fr"},       {"C", ""},             {"POSIX", ""},          {"", ""},
      {"zha_CN", "zha"},  // Zhuang, not Chinese
      {"eng", "eng"},        {"zh1", ""},           {"C.UTF-8", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Device::languageFromLocale(c.locale), c.code) << c.locale;
  // A null name counts as an empty one.
  EXPECT_EQ(Device::languageFromLocale(nullptr), "");
}

TEST(DeviceTest, OnlyChineseAndEnglishHaveTheirOwnType) {
  EXPECT_EQ(Device::typeOf("zh"), LanguageType::Chinese);
  EXPECT_EQ(Device::typeOf("en"), LanguageType::English);
  // The whole code has to match: "zha" and "eng" merely begin like the two known codes.
  for (const char* code : {"zha", "de", "", "eng"}) EXPECT_EQ(Device::typeOf(code), LanguageType::Other) << code;
}

TEST(DeviceTest, EnvironmentFollowsLocalePrecedence) {
  setenv("LANG", "en_US.UTF-8", 1);
  // Clears what the calling shell may have set, since either variable would outrank LANG.
  unsetenv("LC_MESSAGES");
  unsetenv("LC_ALL");
  EXPECT_EQ(Device::languageFromEnvironment(), "en");
  setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
  EXPECT_EQ(Device::languageFromEnvironment(), "zh");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(Device::languageFromEnvironment(), "de");
  setenv("LC_ALL", "", 1);  // empty means unset
  // LC_MESSAGES still holds zh_CN from above and is asked before LANG, hence "zh" and not "en".
  EXPECT_EQ(Device::languageFromEnvironment(), "zh");
}

// The language is kept process-wide, so the first read has to happen here, after LC_ALL is set.
TEST(DeviceTest, FirstReadComesFromTheEnvironmentThenOverridesWin) {
  setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::Chinese);
  setenv("LC_ALL", "en_US.UTF-8", 1);  // read once: later changes do not count
  EXPECT_EQ(Device::getLanguageCode(), "zh");
  Device::setLanguage(LanguageType::English);
  EXPECT_EQ(Device::getLanguageCode(), "en");
  Device::setLanguageCode("fr_CA");
  EXPECT_EQ(Device::getLanguageCode(), "fr");
  // A language without its own type still keeps its code, here "fr".
  EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::Other);
}

}  // namespace
