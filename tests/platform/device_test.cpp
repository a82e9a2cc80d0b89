// The device language: locale names, the environment's precedence, overrides.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Device.h"

namespace {

using mw::Device;
using mw::LanguageType;

// The language code has to match as a whole, up to a separator or the end of the name. "zh-Hant"
// and "en_GB@euro" count, while "zha_CN" and "eng" do not, though a bare two-letter prefix test
// would accept them.
TEST(DeviceTest, LocaleNamesGiveTheirLanguage) {
  const struct {
    const char* locale;
    LanguageType language;
  } cases[] = {
      {"zh", LanguageType::Chinese},          {"zh_CN.UTF-8", LanguageType::Chinese},
      {"zh_TW", LanguageType::Chinese},       {"zh-Hant", LanguageType::Chinese},
      {"en", LanguageType::English},          {"en_US.UTF-8", LanguageType::English},
      {"en_GB@euro", LanguageType::English},  {"de_DE.UTF-8", LanguageType::Other},
      {"C", LanguageType::Other},             {"POSIX", LanguageType::Other},
      {"", LanguageType::Other},              {"zha_CN", LanguageType::Other},  // Zhuang, not Chinese
      {"eng", LanguageType::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(Device::languageFromLocale(c.locale), c.language) << c.locale;
  EXPECT_EQ(Device::languageFromLocale(nullptr), LanguageType::Other);
}

TEST(DeviceTest, EnvironmentFollowsLocalePrecedence) {
  // Sets or clears all three variables first, so values inherited from the shell cannot decide the
  // result. Each later step adds a variable that outranks the one before: LANG, then LC_MESSAGES,
  // then LC_ALL.
  setenv("LANG", "en_US.UTF-8", 1);
  unsetenv("LC_MESSAGES");
  unsetenv("LC_ALL");
  EXPECT_EQ(Device::languageFromEnvironment(), LanguageType::English);
  setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
  EXPECT_EQ(Device::languageFromEnvironment(), LanguageType::Chinese);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(Device::languageFromEnvironment(), LanguageType::Other);
  setenv("LC_ALL", "", 1);  // empty means unset
  EXPECT_EQ(Device::languageFromEnvironment(), LanguageType::Chinese);
}

// Needs a process in which the current language has not been read or set yet, because the first
// read is the one that consults the environment.
TEST(DeviceTest, FirstReadComesFromTheEnvironmentThenOverridesWin) {
  setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::Chinese);
  setenv("LC_ALL", "en_US.UTF-8", 1);  // read once: later changes do not count
  EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::Chinese);
  Device::setLanguage(LanguageType::English);
  EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::English);
}

}  // namespace
