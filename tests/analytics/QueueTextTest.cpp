// Queues held as their stored text: which texts are used as they lie and
// which are read the careful way and written anew, what a confirmation leaves
// of a text, and the upload body made from the texts against the body the
// writer makes of the same queues as a tree.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MD5.h"
#include "analytics/AnalyticsTestSupport.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "qvJsonText.h"
#include "qvUtf8.h"
#include "store/KeyValueStore.h"

namespace antest {
namespace {

Json::Value readJson(const std::string& text) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value v;
  std::string errors;
  reader->parse(text.data(), text.data() + text.size(), &v, &errors);
  return v;
}

const std::string kOne = "{\"id\":\"h1\",\"level\":\"1\",\"state\":\"win\",\"time\":\"7\"}";
const std::string kTwo = "{\"id\":\"h2\",\"level\":\"2\",\"state\":\"lose\",\"time\":\"8\"}";

// The writer's escapes, a record without members and text of every width of
// UTF-8: all in the writer's form.
const std::string kOdd = "{\"a\\u0000\":\"\",\"a\\n\":\"\\\"q\\\" \\\\ \\u0001\\u001f\\t/\x7f\",\"b\":\"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80\"}";

class QueueTextTest : public AnalyticsTest {
 protected:
  void restartClient() { restart(); }
  std::string storedHero() const { return storedQueue("hero_info"); }
  // The store's key of the hero queue.
  std::string heroKey() const { return encoding_ ? MD5Hex("hero_info") : std::string("hero_info"); }
};

class EncodedQueueTextTest : public QueueTextTest {
 protected:
  EncodedQueueTextTest() { encoding_ = true; }
};

struct StoredCase {
  const char* what;
  std::string stored;
  bool asWritten;  // in the writer's form: used as it lies, not written anew
};

// Each stored text loads as the writer's text of what the reader makes of it:
// text already in that form is kept as it is (not even written again); any
// other sound text is written anew in that form at once. Either way the next
// push appends to the writer's text.
void expectStoredTextsLoadInTheWritersForm(const std::function<void()>& restart,
                                           const std::function<std::string()>& stored, const std::string& key) {
  const StoredCase cases[] = {
      {"the writer's form", "[" + kOne + "," + kTwo + "]\n", true},
      {"the writer's escapes and UTF-8", "[" + kOdd + "," + kOne + "]\n", true},
      {"a record without members", "[{}," + kOne + "]\n", true},
      {"an empty queue", "[]\n", true},
      {"a space between records", "[" + kOne + ", " + kTwo + "]\n", false},
      {"a line break inside", "[" + kOne + ",\n" + kTwo + "]\n", false},
      {"no line feed at the end", "[" + kOne + "]", false},
      {"names out of order", "[{\"level\":\"1\",\"id\":\"h1\"}]\n", false},
      {"a name twice", "[{\"id\":\"h0\",\"id\":\"h1\"}]\n", false},
      {"an escape the writer does not make", "[{\"id\":\"\\u0041\\/\"}]\n", false},
      {"an upper-case hexadecimal escape", "[{\"id\":\"\\u001F\"}]\n", false},
      {"a lone surrogate escape", "[{\"id\":\"\\udc00x\"}]\n", false},
      {"bytes that are not UTF-8", "[{\"id\":\"a\xff\"}]\n", false},
      {"a comment", "[" + kOne + "/* ] */]\n", false},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.what);
    qvAnalysis::sharedqvAnalysis()->savedataToLocal("hero_info", c.stored);
    restart();
    Json::Value expected = readJson(c.stored);
    qvUtf8::makeValid(expected);
    const uint64_t before = mw::KeyValueStore::shared()->getRevision(key.c_str());
    const std::string_view text = qvDataVector::sharedqvDataVector()->queueText(qvDataVector::kHeroInfo);
    EXPECT_EQ(text, qvDataVector::writeStoredText(expected));
    EXPECT_EQ(stored(), text);
    if (c.asWritten) {
      EXPECT_EQ(stored(), c.stored);
    }
    EXPECT_EQ(mw::KeyValueStore::shared()->getRevision(key.c_str()) == before, c.asWritten) << "written anew";
    EXPECT_EQ(qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kHeroInfo), expected);
    EXPECT_EQ(qvDataVector::sharedqvDataVector()->getRecordIds(qvDataVector::kHeroInfo).size(), expected.size());

    qvAnalysis::sharedqvAnalysis()->hero_info_push("h9", 9, "win", 9);
    Json::Value record(Json::objectValue);
    for (const char* field : {"id", "level", "state", "time"}) {
      const char* value = field[0] == 'i' ? "h9" : field[0] == 's' ? "win" : "9";
      record[qvAnalysis::sharedqvAnalysis()->qvMD5Encode(field)] = qvAnalysis::sharedqvAnalysis()->qvToEncode(value);
    }
    expected.append(record);
    EXPECT_EQ(stored(), qvDataVector::writeStoredText(expected));
  }
}

TEST_F(QueueTextTest, StoredTextLoadsInTheWritersFormAndOnlyOtherTextIsWrittenAnew) {
  expectStoredTextsLoadInTheWritersForm([this] { restartClient(); }, [this] { return storedHero(); }, heroKey());
}

TEST_F(EncodedQueueTextTest, StoredTextLoadsInTheWritersFormAndOnlyOtherTextIsWrittenAnew) {
  expectStoredTextsLoadInTheWritersForm([this] { restartClient(); }, [this] { return storedHero(); }, heroKey());
}

// A confirmation removes exactly the carried records from the stored text,
// wherever they lie, and the records kept keep their numbers, in memory, in
// the store and after a restart.
void expectRemovalKeepsExactlyTheOthers(const std::function<void()>& restart,
                                        const std::function<std::string()>& stored) {
  struct Case {
    const char* what;
    std::vector<size_t> carried;  // positions in the six records
  };
  const Case cases[] = {
      {"the first", {0}},           {"the last", {5}},
      {"the middle two", {2, 3}},   {"every other one", {0, 2, 4}},
      {"all of them", {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvAnalysis::sharedqvAnalysis()->savedataToLocal("hero_info", "[" + kOne + "," + kOdd + "," + kTwo + "]\n");
    restart();
    qvDataVector* queues = qvDataVector::sharedqvDataVector();
    qvAnalysis::sharedqvAnalysis()->hero_info_push("h3", 3, "win", 3);
    qvAnalysis::sharedqvAnalysis()->hero_info_push("h4 \"\xe4\xb8\xad\"", 4, "win", 4);
    qvAnalysis::sharedqvAnalysis()->hero_info_push("h5", 5, "win", 5);
    const Json::Value all = queues->getQueue(qvDataVector::kHeroInfo);
    const std::vector<uint64_t> ids = queues->getRecordIds(qvDataVector::kHeroInfo);
    ASSERT_EQ(all.size(), 6u);
    ASSERT_EQ(ids.size(), 6u);
    std::vector<uint64_t> carried;
    for (size_t i : c.carried) carried.push_back(ids[i]);
    Json::Value kept(Json::arrayValue);
    std::vector<uint64_t> keptIds;
    for (size_t i = 0; i < 6; ++i) {
      if (std::find(c.carried.begin(), c.carried.end(), i) != c.carried.end()) continue;
      kept.append(all[static_cast<Json::ArrayIndex>(i)]);
      keptIds.push_back(ids[i]);
    }
    queues->removeRecords(qvDataVector::kHeroInfo, carried);
    const std::string expected = kept.empty() ? "" : qvDataVector::writeStoredText(kept);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(queues->queueText(qvDataVector::kHeroInfo), expected);
    EXPECT_EQ(queues->getRecordIds(qvDataVector::kHeroInfo), keptIds);
    queues->removeRecords(qvDataVector::kHeroInfo, carried);  // a second confirmation removes nothing more
    EXPECT_EQ(stored(), expected);
    restart();
    EXPECT_EQ(qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kHeroInfo),
              kept.empty() ? Json::Value() : kept);
  }
}

TEST_F(QueueTextTest, RemovalTakesExactlyTheCarriedRecordsOutOfTheText) {
  expectRemovalKeepsExactlyTheOthers([this] { restartClient(); }, [this] { return storedHero(); });
}

TEST_F(EncodedQueueTextTest, RemovalTakesExactlyTheCarriedRecordsOutOfTheText) {
  expectRemovalKeepsExactlyTheOthers([this] { restartClient(); }, [this] { return storedHero(); });
}

// The body made from the queues' texts is byte for byte the writer's text of
// the envelope built as a tree, whatever the queues hold.
void expectTheBodyIsTheWritersTextOfTheEnvelope(const std::function<void()>& restart) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> stored;  // queue name, stored text
  };
  const Case cases[] = {
      {"no queue", {}},
      {"an empty queue", {{"coins_info", "[]\n"}}},
      {"one queue", {{"hero_info", "[" + kOne + "]\n"}}},
      {"every queue, escapes and UTF-8",
       {{"game_start", "[{\"start_time\":\"1\"}]\n"},
        {"levels_info", "[" + kOdd + "]\n"},
        {"items_info", "[" + kOne + "," + kTwo + "]\n"},
        {"iap_info", "[{}]\n"},
        {"share_info", "[" + kTwo + "]\n"},
        {"coins_info", "[]\n"},
        {"hero_info", "[" + kOne + "," + kOdd + "]\n"}}},
      {"records not of strings, and text read the careful way",
       {{"hero_info", "[{\"n\":1.5,\"o\":{\"z\":[1,null,true]}}, {\"id\":\"\\u00e9\"}]"},
        {"share_info", "[" + kOne + "]\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int q = 0; q < qvDataVector::kQueueCount; ++q) {
      qvAnalysis::sharedqvAnalysis()->savedataToLocal(qvDataVector::queueName(q), "");
    }
    for (const auto& [name, text] : c.stored) qvAnalysis::sharedqvAnalysis()->savedataToLocal(name, text);
    restart();
    qvAnalysis* client = qvAnalysis::sharedqvAnalysis();
    const int64_t time = 1700000123;
    Json::Value envelope(Json::objectValue);
    envelope[client->qvMD5Encode("POST_INFO")] = client->get_post_info(time);
    envelope[client->qvMD5Encode("POST_DATA")] = client->get_post_data();
    EXPECT_EQ(client->get_post_body(time), qvAnalysis::writeBody(envelope));
    client->hero_info_push("h9", 9, "win", 9);  // and after a push onto the text
    envelope[client->qvMD5Encode("POST_DATA")] = client->get_post_data();
    EXPECT_EQ(client->get_post_body(time), qvAnalysis::writeBody(envelope));
  }
}

TEST_F(QueueTextTest, TheBodyIsTheWritersTextOfTheEnvelope) {
  expectTheBodyIsTheWritersTextOfTheEnvelope([this] { restartClient(); });
}

TEST_F(EncodedQueueTextTest, TheBodyIsTheWritersTextOfTheEnvelope) {
  expectTheBodyIsTheWritersTextOfTheEnvelope([this] { restartClient(); });
}

// Text another writer stored between two pushes is read again before the
// second: its records are kept (as new ones) and the push goes after them.
void expectAnotherWritersTextIsReadAgain(const std::function<std::string()>& stored) {
  qvAnalysis* client = qvAnalysis::sharedqvAnalysis();
  client->hero_info_push("h1", 1, "win", 1);
  const uint64_t first = qvDataVector::sharedqvDataVector()->getRecordIds(qvDataVector::kHeroInfo)[0];
  client->savedataToLocal("hero_info", "[" + kOne + "," + kTwo + "]\n");
  client->hero_info_push("h3", 3, "win", 3);
  const Json::Value queue = qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kHeroInfo);
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[0], readJson(kOne));
  EXPECT_EQ(queue[1], readJson(kTwo));
  EXPECT_EQ(stored(), qvDataVector::writeStoredText(queue));
  const std::vector<uint64_t> ids = qvDataVector::sharedqvDataVector()->getRecordIds(qvDataVector::kHeroInfo);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), first), 0) << "h1 is gone; no record took its number";
}

TEST_F(QueueTextTest, AnotherWritersTextIsReadAgainBeforeAPush) {
  expectAnotherWritersTextIsReadAgain([this] { return storedHero(); });
}

TEST_F(EncodedQueueTextTest, AnotherWritersTextIsReadAgainBeforeAPush) {
  expectAnotherWritersTextIsReadAgain([this] { return storedHero(); });
}

// Every character is quoted as the writer quotes it.
TEST(QueueJsonTextTest, StringsAreQuotedAsTheWriterQuotesThem) {
  std::string every;
  for (int c = 0; c < 0x80; ++c) every += static_cast<char>(c);
  for (const std::string& text : {every, std::string("caf\xc3\xa9 \xf0\x9f\x98\x80"), std::string()}) {
    std::string quoted;
    qvJsonText::appendQuoted(quoted, text);
    EXPECT_EQ(quoted + "\n", qvDataVector::writeStoredText(Json::Value(text)));
  }
}

}  // namespace
}  // namespace antest
