// The analytics text cleaner: valid UTF-8 passes untouched; each ill-formed
// sequence becomes one U+FFFD, in texts and in whole JSON trees.
#include <gtest/gtest.h>
#include <json/value.h>

#include "qvUtf8.h"

namespace {

// Being valid UTF-8 itself, the replacement passes through a second cleaning unchanged.
const std::string R = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8Cleaner, ValidTextPassesAndEachIllFormedSequenceIsOneReplacement) {
  const struct {
    const char* name;
    // std::string with an explicit length keeps the bytes after an embedded NUL; a plain literal
    // would stop at it.
    std::string in, out;
  } cases[] = {
      {"every length", "a\xC3\xA4\xE4\xB8\xAD\xF0\x9F\x98\x80", "a\xC3\xA4\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {"the last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"embedded NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"past U+10FFFF", "a\xF4\x90\x80\x80" "b", "a" + R + "b"},
      {"lead byte past U+10FFFF", "\xF5\x80\x80\x80", R},
      {"overlong two bytes", "\xC0\xAF", R},
      {"overlong three bytes", "\xE0\x80\xAF", R},
      {"overlong four bytes", "\xF0\x80\x80\xAF", R},
      {"surrogate", "\xED\xA0\x80", R},
      {"last surrogate", "\xED\xBF\xBF", R},
      {"surrogate pair as two sequences", "\xED\xA0\xBD\xED\xB8\x80", R + R},
      {"bytes that never lead", "\xFF\xFE\xC3", R + R + R},
      {"cut short at the end", "x\xE4\xB8", "x" + R},
      {"cut short before ASCII", "\xC3(", R + "("},
      {"stray continuation bytes", "\x80\x80", R + R},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qvUtf8::makeValid(c.in), c.out) << c.name;
    EXPECT_EQ(qvUtf8::makeValid(c.out), c.out) << c.name << ": cleaning twice changes nothing";
  }
}

TEST(Utf8Cleaner, EveryTextOfATreeIsCleanedNamesIncluded) {
  Json::Value tree(Json::arrayValue);
  Json::Value record(Json::objectValue);
  // FF and FE can never start a sequence and C3 has no continuation byte after it, so three
  // replacements are expected.
  record["id"] = "\xFF\xFE\xC3";
  record["state"] = "plain";
  // The surrogate sits in the member name, so cleaning has to move the value 7 to a new key.
  record["bad\xED\xA0\x80name"] = 7;
  tree.append(record);
  tree.append(Json::Value("\xED\xA0\x80"));
  tree.append(Json::Value(12));
  // The tree overload works in place and returns whether it changed something.
  EXPECT_TRUE(qvUtf8::makeValid(tree));
  EXPECT_EQ(tree[0]["id"].asString(), R + R + R);
  EXPECT_EQ(tree[0]["state"].asString(), "plain");
  EXPECT_EQ(tree[0]["bad" + R + "name"].asInt(), 7);
  // Three members means the bad name was replaced, not kept beside the clean one. Non-const
  // operator[] inserts a null for an absent key, so a missed lookup above would also raise this
  // count.
  EXPECT_EQ(tree[0].size(), 3u);
  EXPECT_EQ(tree[1].asString(), R);
  EXPECT_EQ(tree[2].asInt(), 12);
  EXPECT_FALSE(qvUtf8::makeValid(tree)) << "a valid tree is left as it is";
}

}  // namespace
