// The encrypted settings store over the plain key-value store.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "Base64.h"
#include "MD5.h"
#include "UserDefaultEncrypt.h"
#include "platform/FileUtils.h"
#include "store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

namespace {

// Runs the encrypted settings store against a fresh directory for each test. SetUp points the
// writable path at the temporary directory and fetches the shared instance, and TearDown undoes
// this. Tests write through `ud` and then look beneath it, at the plain store or the file, or they
// plant raw text with storeRawText and read it back through the typed getters. Both layers are
// process-wide singletons, so a test that purges one must fetch it again before further use.
class UserDefaultEncryptTest : public ::testing::Test {
 protected:
  // The path changes before the purge, so the stores fetched afterwards are set up under the
  // temporary directory, not the previous one.
  void SetUp() override {
    previousPath_ = mw::FileUtils::shared().getWritablePath();
    mw::FileUtils::shared().setWritablePath(dir.path());
    mw::KeyValueStore::purgeShared();
    ud = UserDefaultEncrypt::sharedUserDefault();
    ASSERT_NE(ud, nullptr);
  }
  void TearDown() override {
    UserDefaultEncrypt::purgeSharedUserDefault();
    mw::KeyValueStore::purgeShared();
    mw::FileUtils::shared().setWritablePath(previousPath_);
  }
  // Puts a raw value text under `key` as the store would hold it.
  void storeRawText(const char* key, const std::string& text) {
    // Mirrors the stored format, hashed key and twice-encoded value, without using the setters, so
    // a test can plant text that no setter would write.
    mw::KeyValueStore::shared()->setStringForKey(MD5Hex(key).c_str(), Base64Encode(Base64Encode(text)));
  }
  storetest::TempDir dir;
  UserDefaultEncrypt* ud = nullptr;

 private:
  std::string previousPath_;
};

TEST_F(UserDefaultEncryptTest, EntryIsStoredUnderMd5KeyWithTwiceEncodedValue) {
  EXPECT_EQ(ud->getIntegerForKey("M_NUMCOINS", 100), 100);
  ASSERT_TRUE(ud->setIntegerForKey("M_NUMCOINS", 60));
  EXPECT_EQ(ud->getIntegerForKey("M_NUMCOINS", 100), 60);
  mw::KeyValueStore* plain = mw::KeyValueStore::shared();
  // Base64("60") = "NjA=", Base64("NjA=") = "TmpBPQ==".
  EXPECT_EQ(plain->getStringForKey("58d18838663c2345f2cab4c63ea82441"), "TmpBPQ==");
  EXPECT_EQ(plain->getStringForKey("M_NUMCOINS", "absent"), "absent");

  // The second write must replace the first entry: find and rfind agree only if the hash occurs no
  // more than once in the file.
  ASSERT_TRUE(ud->setIntegerForKey("M_NUMCOINS", 45));
  const std::string file = storetest::readAll(ud->getXMLFilePath());
  EXPECT_EQ(file.find("M_NUMCOINS"), std::string::npos);
  EXPECT_EQ(file.find("58d18838663c2345f2cab4c63ea82441"), file.rfind("58d18838663c2345f2cab4c63ea82441"));

  // Survives a restart of both layers.
  UserDefaultEncrypt::purgeSharedUserDefault();
  // With both singletons dropped, 45 can only come from the file.
  mw::KeyValueStore::purgeShared();
  EXPECT_EQ(UserDefaultEncrypt::sharedUserDefault()->getIntegerForKey("M_NUMCOINS", 100), 45);
}

TEST_F(UserDefaultEncryptTest, TypedValuesRoundTripAndDefaultsPassThroughTheirTextForm) {
  EXPECT_EQ(ud->getStringForKey("s"), "");
  // The explicit length 9 (4 + 1 + 4) keeps the embedded zero; built from a plain C string, the
  // text would end after "with".
  EXPECT_EQ(ud->getStringForKey("s", std::string("with\0zero", 9)), std::string("with\0zero", 9));
  EXPECT_TRUE(ud->getBoolForKey("FIRST_START", true));
  // Also shows that the default true passed just before was not stored.
  EXPECT_FALSE(ud->getBoolForKey("FIRST_START"));
  EXPECT_EQ(ud->getIntegerForKey("i"), 0);
  EXPECT_EQ(ud->getIntegerForKey("i", INT_MIN), INT_MIN);
  // Even an unsaved default goes through six-decimal text, so 1.23456789 comes back as 1.234568.
  EXPECT_EQ(ud->getDoubleForKey("d", 1.23456789), 1.234568);
  EXPECT_EQ(ud->getDoubleForKey("d"), 0.0);
  EXPECT_EQ(ud->getFloatForKey("f", 2.5f), 2.5f);

  ud->setStringForKey("s", "日本 text\n");
  ud->setBoolForKey("FIRST_START", false);
  ud->setIntegerForKey("i", -123456);
  ud->setDoubleForKey("d", 2.0 / 3.0);
  ud->setFloatForKey("f", 0.1f);
  EXPECT_EQ(ud->getStringForKey("s", "x"), "日本 text\n");
  EXPECT_FALSE(ud->getBoolForKey("FIRST_START", true));
  EXPECT_EQ(ud->getIntegerForKey("i", 5), -123456);
  EXPECT_EQ(ud->getDoubleForKey("d"), 0.666667);  // written with six digits
  EXPECT_EQ(ud->getStringForKey("d"), "0.666667");
  EXPECT_EQ(ud->getFloatForKey("f"), 0.1f);
  EXPECT_EQ(ud->getStringForKey("f"), "0.100000");
  EXPECT_EQ(ud->getStringForKey("FIRST_START"), "false");
}

TEST_F(UserDefaultEncryptTest, StoredTextsParseByTheTypedReadRules) {
  struct Case {
    const char* text;
    bool asBool;
    int asInt;
    double asReal;
  };
  // Only the exact text "true" is true. Numbers skip leading blanks and read the longest valid
  // prefix: "1e3x" gives integer 1, stopping at the e, but real 1000. An exponent without digits
  // is dropped, hex and "inf" are not recognised, and integers clamp to the int range.
  const Case cases[] = {
      {"true", true, 0, 0.0},         {"True", false, 0, 0.0},        {"true ", false, 0, 0.0},
      {"12abc", false, 12, 12.0},     {"  -7x", false, -7, -7.0},     {"+5", false, 5, 5.0},
      {"abc", false, 0, 0.0},         {"", false, 0, 0.0},            {"3.75kg", false, 3, 3.75},
      {"1e3x", false, 1, 1000.0},     {"2e", false, 2, 2.0},          {"-.5", false, 0, -0.5},
      {"0x10", false, 0, 0.0},        {"inf", false, 0, 0.0},         {".", false, 0, 0.0},
      {"99999999999", false, INT_MAX, 99999999999.0},
      {"-99999999999", false, INT_MIN, -99999999999.0},
  };
  for (const Case& c : cases) {
    storeRawText("k", c.text);
    // The numeric defaults 77 and 7.5 match no row, so falling back to a default would show up as
    // a failure.
    EXPECT_EQ(ud->getBoolForKey("k", true), c.asBool) << c.text;
    EXPECT_EQ(ud->getIntegerForKey("k", 77), c.asInt) << c.text;
    EXPECT_EQ(ud->getDoubleForKey("k", 7.5), c.asReal) << c.text;
  }
}

TEST_F(UserDefaultEncryptTest, StoredValueThatIsNotDoubleBase64ReadsAsItsDecodedPrefix) {
  // Decoding stops at the first foreign character: "!!!" decodes to nothing.
  mw::KeyValueStore::shared()->setStringForKey(MD5Hex("k").c_str(), "!!!");
  // The entry exists, so its empty decoded text wins over the default "d".
  EXPECT_EQ(ud->getStringForKey("k", "d"), "");
  EXPECT_EQ(ud->getIntegerForKey("k", 9), 0);
  EXPECT_FALSE(ud->getBoolForKey("k", true));
}

TEST_F(UserDefaultEncryptTest, PassThroughAndSharedInstance) {
  EXPECT_EQ(ud->getXMLFilePath(), dir.file("UserDefault.kv"));
  EXPECT_FALSE(ud->isXMLFileExist());
  ud->setBoolForKey("FIRST_START", true);
  ud->flush();
  EXPECT_TRUE(ud->isXMLFileExist());
  EXPECT_EQ(UserDefaultEncrypt::sharedUserDefault(), ud);
  EXPECT_TRUE(ud->init());
  UserDefaultEncrypt::purgeSharedUserDefault();
  // The purge ends the old instance, so `ud` must be fetched again before it is used.
  ud = UserDefaultEncrypt::sharedUserDefault();
  ASSERT_NE(ud, nullptr);
  EXPECT_TRUE(ud->getBoolForKey("FIRST_START"));
}

// A process locale with a decimal comma changes neither the stored text of a
// real nor how it reads back.
TEST_F(UserDefaultEncryptTest, RealsAreTheSameUnderADecimalCommaLocale) {
  storetest::TempDir localeDir;
  if (!storetest::useDecimalCommaLocale(localeDir)) GTEST_SKIP() << "no German locale can be made here";
  EXPECT_EQ(ud->getDoubleForKey("d", 1.23456789), 1.234568);
  ud->setDoubleForKey("d", 2.5);
  // A comma here would give "2,500000", which a dot-based parse would cut to 2.
  EXPECT_EQ(ud->getStringForKey("d"), "2.500000");
  EXPECT_EQ(ud->getDoubleForKey("d"), 2.5);
  ud->setFloatForKey("f", 0.75f);
  EXPECT_EQ(ud->getFloatForKey("f"), 0.75f);
  storeRawText("k", "1.5e999");
  // Real overflow becomes infinity, whereas integers clamp.
  EXPECT_EQ(ud->getDoubleForKey("k"), std::numeric_limits<double>::infinity());
  storeRawText("k", "12.75kg");
  EXPECT_EQ(ud->getDoubleForKey("k"), 12.75);
  EXPECT_EQ(ud->getIntegerForKey("k"), 12);
}

}  // namespace
