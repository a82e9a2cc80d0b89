// The leading number of a stored text, and reading stored numbers under a
// decimal-comma process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "armature/ArmatureData.h"
#include "platform/FileUtils.h"
#include "render/Plist.h"
#include "store/KeyValueStore.h"
#include "store/NumberText.h"
#include "store/StoreTestSupport.h"

namespace {

// Infinity equals itself, so unlike NaN it can sit in the expected-value tables and be checked
// with EXPECT_EQ.
const double kInf = std::numeric_limits<double>::infinity();

// The number ends at the first character that cannot extend it, and text with no number gives 0.
// An exponent counts only with digits, so "2e+" is 2; a comma ends the number, so "3,5" is 3;
// "0x10" stops after its 0, and the words "inf" and "nan" are not read.
TEST(LeadingDecimal, ReadsTheLongestLeadingDecimalNumber) {
  // Digits and exponent must be weighed together near the bottom of the range: 123456789e-330 is
  // about 1.2e-322, which a subnormal double still holds, while 123456789e-340 is about 1.2e-332
  // and becomes zero.
  const std::pair<std::string, double> cases[] = {
      {"3.5", 3.5},          {"  -7x", -7.0},       {"+5", 5.0},          {"\t\n12abc", 12.0},
      {"1e3x", 1000.0},      {"2e", 2.0},           {"2e+", 2.0},         {"-.5", -0.5},
      {"1.e2", 100.0},       {"0.666667", 0.666667}, {"3,5", 3.0},        {"", 0.0},
      {"abc", 0.0},          {".", 0.0},            {"-", 0.0},           {"0x10", 0.0},
      {"inf", 0.0},          {"nan", 0.0},          {"- 5", 0.0},         {"\xC2\xA0" "5", 0.0},
      // Beyond a double: infinity for large numbers, zero for tiny ones.
      {"1e999", kInf},       {"-1e999", -kInf},     {"1e-999", 0.0},      {"-1e-999", -0.0},
      {"123456789e-340", 0.0}, {"123456789e-330", 123456789e-330}, {"0.0001e-330", 0.0}, {std::string(400, '9') + ".5", kInf},
      {"0." + std::string(400, '0') + "1", 0.0},    {"0e99999", 0.0},
  };
  for (const auto& [text, expected] : cases) {
    const double got = mw::leadingDecimal(text);
    EXPECT_EQ(got, expected) << "'" << text << "'";
    // 0.0 == -0.0 holds, so the sign needs its own check: "-1e-999" underflows to negative zero,
    // but a lone "-" gives positive zero.
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << "'" << text << "'";
  }
}

TEST(ShortestDecimal, ReadsBackAsTheSameDouble) {
  const double cases[] = {0.0, -0.0, 0.25, 0.1, 1.0 / 3.0, 100.0, 1e20, 1e-7, 123456789.125,
                          std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), -2.5e-300};
  for (double v : cases) {
    const std::string text = mw::shortestDecimal(v);
    // No case is 1.0, so a reader that returned true without storing a result would fail the
    // comparison.
    double back = 1.0;
    ASSERT_TRUE(mw::exactDecimal(text, back)) << text;
    EXPECT_EQ(back, v) << text;
    EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
  }
  EXPECT_EQ(mw::shortestDecimal(0.25), "0.25");
  EXPECT_EQ(mw::shortestDecimal(0.1), "0.1");
  EXPECT_EQ(mw::shortestDecimal(kInf), "inf");
  EXPECT_EQ(mw::shortestDecimal(-kInf), "-inf");
}

TEST(FixedDecimal, WritesLikePrintfInTheCLocale) {
  const std::pair<double, std::string> cases[] = {
      {0.0, "0.000000"},   {2.0 / 3.0, "0.666667"}, {-1.5, "-1.500000"}, {1e20, "100000000000000000000.000000"},
      {0.0000004, "0.000000"}, {0.00000051, "0.000001"}, {-0.0, "-0.000000"}, {kInf, "inf"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(mw::fixedDecimal(value, 6), expected) << value;
  // The largest double has 309 digits before the point; the point and six decimals add 7.
  EXPECT_EQ(mw::fixedDecimal(std::numeric_limits<double>::max(), 6).size(), 309u + 7u);
  EXPECT_EQ(mw::fixedDecimal(2.5, 0), "2");  // round half to even, as printf
}

// Unlike leadingDecimal, this refuses leading blanks, a plus sign and trailing text, and fails on
// overflow or underflow instead of giving infinity or zero. The spelled-out "inf" passes, which
// lets shortestDecimal's output for infinity be read back.
TEST(ExactDecimal, TakesOnlyAWholeNumberThatFitsADouble) {
  const std::pair<std::string, double> good[] = {
      {"0.25", 0.25}, {"-3", -3.0}, {"1e3", 1000.0}, {"1E-2", 0.01}, {".5", 0.5}, {"5.", 5.0},
      {"0e99999", 0.0}, {"inf", kInf}, {"-inf", -kInf},
  };
  for (const auto& [text, expected] : good) {
    double got = 7.0;
    EXPECT_TRUE(mw::exactDecimal(text, got)) << text;
    EXPECT_EQ(got, expected) << text;
  }
  const std::string bad[] = {"", " 1", "1 ", "+1", "1x", "0x10", "1e999", "-1e999", "1e-999", "1,5", "--1", "."};
  for (const auto& text : bad) {
    double got = 7.0;
    EXPECT_FALSE(mw::exactDecimal(text, got)) << text;
    // A refused text must leave the caller's value untouched, so a default set beforehand
    // survives.
    EXPECT_EQ(got, 7.0) << text;
  }
  double nan = 0.0;
  EXPECT_TRUE(mw::exactDecimal("nan", nan));
  // NaN is unequal even to itself, so it cannot go through the table above.
  EXPECT_TRUE(std::isnan(nan));
}

TEST(KeyValueStoreLocale, NumbersReadAndWriteTheSameUnderADecimalCommaLocale) {
  storetest::TempDir localeDir;
  if (!storetest::useDecimalCommaLocale(localeDir)) GTEST_SKIP() << "no German locale can be made here";
  storetest::TempDir dir;
  const std::string path = dir.file("store.kv");
  {
    // The inner block destroys this store before the file is read and a second store opens it.
    mw::KeyValueStore store(path);
    store.setDoubleForKey("d", 0.25);
    store.setStringForKey("s", "3.5");
  }
  // Checks the bytes themselves: a round trip alone would also pass if writer and reader both used
  // a comma.
  EXPECT_NE(storetest::readAll(path).find("d\tdouble\t0.25\n"), std::string::npos);
  mw::KeyValueStore store(path);
  EXPECT_EQ(store.getDoubleForKey("d"), 0.25);
  EXPECT_EQ(store.getDoubleForKey("s"), 3.5);  // a text read as a number
  EXPECT_EQ(store.getIntegerForKey("d"), 0);
}

// The packaged art reads the same under a decimal-comma locale, which a Java
// host brings (the JVM sets the C library's locale from the environment): the
// armature descriptions' "0.8" and the frame lists' "{1.5,2}".
TEST(PackagedNumbersLocale, ArmatureAndFrameTextReadTheSameUnderADecimalCommaLocale) {
  storetest::TempDir localeDir;
  if (!storetest::useDecimalCommaLocale(localeDir)) GTEST_SKIP() << "no German locale can be made here";
  std::string text;
  const bool read = mw::FileUtils::readFile(MIRTHWICK_SOURCE_DIR "/assets/data/back_exit_clear.xml", text, 1 << 24);
  std::vector<std::shared_ptr<mw::ArmatureData>> armatures;
  std::string error;
  const bool parsed = read && mw::parseArmatureDescription(text, armatures, error);
  mw::Rect rect;
  // Under a decimal-comma locale strtod would stop at the point and read 1 from "1.5,2".
  const bool rectRead = mw::parseRectText("{{1.5,2},{3,4.25}}", rect);
  // Results are kept in variables until here because a failing ASSERT returns at once and would
  // leave the comma locale set for later tests.
  std::setlocale(LC_ALL, "C");  // the rest of a one-process run reads as before
  ASSERT_TRUE(read);
  EXPECT_TRUE(parsed) << error;
  EXPECT_FALSE(armatures.empty());
  ASSERT_TRUE(rectRead);
  EXPECT_FLOAT_EQ(rect.origin.x, 1.5f);
  EXPECT_FLOAT_EQ(rect.origin.y, 2.0f);
  EXPECT_FLOAT_EQ(rect.size.width, 3.0f);
  EXPECT_FLOAT_EQ(rect.size.height, 4.25f);
}

}  // namespace
