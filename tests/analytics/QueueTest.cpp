// The event queues: stored forms with the encoding flag off and on, order,
// surviving a restart, damaged stored text.
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include <array>
#include <functional>
#include <locale>
#include <memory>

#include "Base64.h"
#include "MD5.h"
#include "analytics/AnalyticsTestSupport.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "simpleEncode.h"
#include "store/KeyValueStore.h"

namespace antest {
namespace {

Json::Value parse(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value v;
  std::string errors;
  reader->parse(text.data(), text.data() + text.size(), &v, &errors);
  return v;
}

// Finds the queue by a linear search over the names. An unknown name gives a null value of size 0,
// static so that the returned reference stays valid. A reference to a real queue belongs to the
// singleton, so don't hold it across restart().
const Json::Value& memoryQueue(const std::string& name) {
  for (int q = 0; q < qvDataVector::kQueueCount; ++q) {
    if (name == qvDataVector::queueName(q)) return qvDataVector::sharedqvDataVector()->getQueue(q);
  }
  static const Json::Value kNone;
  return kNone;
}

class QueueTest : public AnalyticsTest {
 protected:
  // GoogleTest builds a new fixture, and with it a new server_, for each test, so the reply is set
  // each time. On the reply "0" the client would drop the records it had sent.
  void SetUp() override {
    AnalyticsTest::SetUp();
    server_.setDefaultReply({nettest::Reply::kText, "1"});  // nothing is confirmed here
  }
};

// `queue` serves both as the store key and as the name for memoryQueue(); `stored` is the whole
// text expected after `produce`, not just the new record.
struct ProducerCase {
  const char* name;
  std::function<void(qvAnalysis*)> produce;
  const char* queue;
  const char* stored;
};

// The cases run in order on one store and are not independent: the second coins case still sees
// the first one's record, and "game start" follows the record made by gameLanched().
TEST_F(QueueTest, EachProducerStoresItsRecordInTheDocumentedForm) {
  // The clock is fixed before the launch, which reads it: 1234 reappears as "stp" in the level
  // record and as the first "start_time".
  qvAnalysis::setClockForTesting([] { return 1234; });
  qvAnalysis::sharedqvAnalysis()->gameLanched();  // launch time 1234 becomes "stp"
  // Members come out in alphabetical order because JsonCpp keeps an object's members sorted. The
  // coin time is a float cut to a whole number and held at zero from below: 12.9 gives "12" and
  // -3.0 gives "0", while the amount keeps its sign, -10. 4294967295 is the largest 32-bit
  // unsigned value and must not turn negative.
  const ProducerCase cases[] = {
      {"hero", [](qvAnalysis* a) { a->hero_info_push("h1", 2, "win", 7); }, "hero_info",
       "[{\"id\":\"h1\",\"level\":\"2\",\"state\":\"win\",\"time\":\"7\"}]\n"},
      {"coins fraction", [](qvAnalysis*) { coins_info_push(5, 10, 12.9f); }, "coins_info",
       "[{\"id\":\"5\",\"num\":\"10\",\"time\":\"12\"}]\n"},
      {"coins negative", [](qvAnalysis*) { coins_info_push(5, -10, -3.0f); }, "coins_info",
       "[{\"id\":\"5\",\"num\":\"10\",\"time\":\"12\"},{\"id\":\"5\",\"num\":\"-10\",\"time\":\"0\"}]\n"},
      {"items", [](qvAnalysis* a) { a->items_info_push(-1, 3, 1, 4, "forest", 99); }, "items_info",
       "[{\"id\":\"-1\",\"level\":\"4\",\"num\":\"3\",\"scene\":\"forest\",\"time\":\"99\",\"usetype\":\"1\"}]\n"},
      {"iap (rec sixth)",
       [](qvAnalysis* a) {
         a->iap_info_push(7, "order-1", "trade-1", "ok", "paid", "rec-x", 600, "USD", 3, "shop", 100, "coins");
       },
       "iap_info",
       "[{\"currency\":\"USD\",\"items\":\"7\",\"level\":\"3\",\"money\":\"600\",\"order_id\":\"order-1\","
       "\"rec\":\"rec-x\",\"results\":\"ok\",\"scene\":\"shop\",\"state\":\"paid\",\"time\":\"100\","
       "\"trade_id\":\"trade-1\",\"type\":\"coins\"}]\n"},
      {"share", [](qvAnalysis* a) { a->share_info_push("s1", 2, "menu", 5); }, "share_info",
       "[{\"id\":\"s1\",\"level\":\"2\",\"scene\":\"menu\",\"time\":\"5\"}]\n"},
      {"levels", [](qvAnalysis* a) { a->levels_info_push(10, 4294967295UL, -1, 3, 0); }, "levels_info",
       "[{\"end\":\"4294967295\",\"flag\":\"-1\",\"level\":\"3\",\"runtime\":\"0\",\"start\":\"10\",\"stp\":\"1234\"}]\n"},
      {"game start", [](qvAnalysis* a) { a->game_start_push(88); }, "game_start",
       "[{\"start_time\":\"1234\"},{\"start_time\":\"88\"}]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.produce(qvAnalysis::sharedqvAnalysis());
    EXPECT_EQ(rawStored(c.queue), c.stored);
    EXPECT_EQ(qvDataVector::writeStoredText(memoryQueue(c.queue)), c.stored) << "memory and store differ";
  }
}

// The embedding application may make a grouping locale global; record
// numbers stay plain digits.
TEST_F(QueueTest, NumbersArePlainDigitsUnderAGroupingGlobalLocale) {
  // "\3" groups digits by three, so a stream using this locale would print 1000000 as 1'000'000.
  struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '\''; }
    std::string do_grouping() const override { return "\3"; }
  };
  // std::locale takes ownership of the new facet. The old global locale is put back before the
  // checks, so the grouping does not leak into other tests of this process.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
  qvAnalysis* a = qvAnalysis::sharedqvAnalysis();
  a->items_info_push(-12345, 1000000, 1, 20, "s", 1700000123UL);
  coins_info_push(4096, -2048, 65536.0f);
  a->share_info_push("s1", 1234, "m", 98765);
  std::locale::global(previous);
  EXPECT_EQ(rawStored("items_info"),
            "[{\"id\":\"-12345\",\"level\":\"20\",\"num\":\"1000000\",\"scene\":\"s\",\"time\":\"1700000123\","
            "\"usetype\":\"1\"}]\n");
  EXPECT_EQ(rawStored("coins_info"), "[{\"id\":\"4096\",\"num\":\"-2048\",\"time\":\"65536\"}]\n");
  EXPECT_EQ(rawStored("share_info"), "[{\"id\":\"s1\",\"level\":\"1234\",\"scene\":\"m\",\"time\":\"98765\"}]\n");
}

// Each call fetches the client anew because restart() drops the old one; a pointer kept across it
// would dangle.
TEST_F(QueueTest, RecordsKeepTheirOrderAndSurviveARestart) {
  qvAnalysis::sharedqvAnalysis()->hero_info_push("h1", 1, "win", 1);
  restart();
  EXPECT_EQ(qvAnalysis::sharedqvAnalysis()->get_hero_info().size(), 1u) << "loaded at start";
  qvAnalysis::sharedqvAnalysis()->hero_info_push("h2", 1, "lose", 2);
  Json::Value hero = parse(rawStored("hero_info"));
  ASSERT_EQ(hero.size(), 2u);
  EXPECT_EQ(hero[0]["id"].asString(), "h1");
  EXPECT_EQ(hero[1]["id"].asString(), "h2");
}

// A level record is logged with the whole stored queue, log flag or not;
// other queues log nothing.
TEST_F(QueueTest, ALevelRecordLogsTheStoredLevelQueue) {
  ASSERT_FALSE(qvAnalysis::sharedqvAnalysis()->getQvLogFlag());
  storetest::LogCapture logs;
  qvAnalysis::sharedqvAnalysis()->hero_info_push("h1", 2, "win", 7);
  coins_info_push(1, 2, 3.0f);
  EXPECT_TRUE(logs.lines().empty()) << logs.lines()[0];
  qvAnalysis::sharedqvAnalysis()->levels_info_push(1, 2, 1, 3, 4);
  qvAnalysis::sharedqvAnalysis()->levels_info_push(5, 6, 0, 3, 1);
  ASSERT_EQ(logs.lines().size(), 2u);
  EXPECT_EQ(logs.lines()[1], "the level info is : " + rawStored("levels_info"));
  EXPECT_EQ(parse(rawStored("levels_info")).size(), 2u);
}

TEST_F(QueueTest, TheSaveFileMarkIsSetOnceAndRemembered) {
  qvDataVector* v = qvDataVector::sharedqvDataVector();
  // The query also sets the mark: the first call answers false and stores it under "icon@2x", so
  // the second answers true. `v` must not be used after restart(), so the later check goes through
  // the client.
  EXPECT_FALSE(v->isHaveDataSaveFile());
  EXPECT_TRUE(v->isHaveDataSaveFile());
  restart();
  EXPECT_TRUE(qvAnalysis::sharedqvAnalysis()->isHaveDataSaveFile());
  EXPECT_EQ(mw::KeyValueStore::shared()->getBoolForKey("icon@2x"), true);
}

// Damaged stored queues are kept aside, once each, before a push rewrites them.
TEST_F(QueueTest, APushKeepsDamagedStoredTextAside) {
  struct Damage {
    std::string text;
    size_t recordsAfterPush;  // what the reader kept, plus the new record
  };
  const Damage damages[] = {
      {"[{\"id\":\"h0\"},{\"id\"", 3},  // the reader keeps h0 and the record it had begun
      {"{\"id\":\"h0\"}", 1},           // not an array: no queue
      {"5", 1},
      {"not json at all", 1},
      {std::string(1001, '[') + std::string(1001, ']'), 1},  // past the reader's depth limit: it throws
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.text.substr(0, 40));
    // The kept copy is blanked along with writing the new damage, so each round finds the first
    // name free; otherwise the text of the round before would send this one to
    // "hero_info.damaged.2".
    mw::KeyValueStore::shared()->setStringForKey("hero_info", d.text);
    mw::KeyValueStore::shared()->setStringForKey("hero_info.damaged", "");
    restart();
    // Opened after restart(), and the line still arrives: the damage is reported at the first use
    // of the queues.
    storetest::LogCapture logs;
    qvAnalysis::sharedqvAnalysis()->hero_info_push("h1", 2, "win", 7);
    EXPECT_EQ(rawStored("hero_info.damaged"), d.text);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("hero_info.damaged"), std::string::npos) << logs.lines()[0];
    Json::Value hero = parse(rawStored("hero_info"));
    ASSERT_TRUE(hero.isArray());
    ASSERT_EQ(hero.size(), d.recordsAfterPush);
    EXPECT_EQ(hero[hero.size() - 1]["id"].asString(), "h1");
    qvAnalysis::sharedqvAnalysis()->hero_info_push("h2", 2, "win", 8);
    EXPECT_EQ(logs.lines().size(), 1u) << "the rewritten text is sound again";
  }
}

// A run that never writes the queue still keeps its damage on record, and
// further starts over the same damage add nothing.
TEST_F(QueueTest, DamageIsKeptAsideWhenLoadedAndOnlyOnce) {
  const std::string deep = std::string(1001, '[') + std::string(1001, ']');
  mw::KeyValueStore::shared()->setStringForKey("levels_info", deep);
  // Only the first start logs and copies. The next two find the same text already kept, so they
  // neither log nor open a ".2" copy, and the damaged original stays in place because nothing is
  // pushed.
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    restart();
    storetest::LogCapture logs;
    EXPECT_TRUE(qvDataVector::sharedqvDataVector()->getQueue(qvDataVector::kLevelsInfo).isNull());
    EXPECT_EQ(logs.lines().size(), start == 0 ? 1u : 0u);
    EXPECT_EQ(rawStored("levels_info.damaged"), deep);
    EXPECT_EQ(rawStored("levels_info.damaged.2"), "<absent>");
    EXPECT_EQ(rawStored("levels_info"), deep) << "replaced only by the next write";
  }
}

TEST_F(QueueTest, ASecondDamageDoesNotOverwriteTheFirstKeptText) {
  mw::KeyValueStore::shared()->setStringForKey("hero_info", "[first");
  restart();
  qvAnalysis::sharedqvAnalysis()->hero_info_push("h1", 2, "win", 7);
  // Written straight into the store with no restart(), so the client's memory still holds a sound
  // queue; the push has to notice the changed text itself.
  mw::KeyValueStore::shared()->setStringForKey("hero_info", "[second");
  qvAnalysis::sharedqvAnalysis()->hero_info_push("h2", 2, "win", 7);
  EXPECT_EQ(rawStored("hero_info.damaged"), "[first");
  EXPECT_EQ(rawStored("hero_info.damaged.2"), "[second");
}

// The first push after a launch appends its record to the stored text as it
// is, without writing the whole queue anew, when that text is in the writer's
// form; spaced text, or text with a comment, is written anew in that form.
TEST_F(QueueTest, TheFirstPushAfterALaunchAppendsToTheStoredText) {
  const std::string record = "{\"id\":\"h2\",\"level\":\"2\",\"state\":\"win\",\"time\":\"8\"}";
  struct Case {
    const char* what;
    std::string stored;
    std::string expected;
  };
  const std::string old = "{\"id\":\"h1\",\"level\":\"1\",\"state\":\"win\",\"time\":\"7\"}";
  // Appending turns the closing "]" into a comma, the record and a new "]". The third text also
  // begins with "[" and ends with "]\n", so looking at its two ends is not enough to tell it from
  // the writer's form.
  const Case cases[] = {
      {"our writer's form", "[" + old + "]\n", "[" + old + "," + record + "]\n"},
      {"spaced: written anew", "[ " + old + " ]\n", "[" + old + "," + record + "]\n"},
      {"a comment: written anew", "[" + old + "/* ] */]\n", "[" + old + "," + record + "]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mw::KeyValueStore::shared()->setStringForKey("hero_info", c.stored);
    restart();
    qvAnalysis::sharedqvAnalysis()->hero_info_push("h2", 2, "win", 8);
    EXPECT_EQ(rawStored("hero_info"), c.expected);
    EXPECT_EQ(memoryQueue("hero_info").size(), 2u);
  }
}

class EncodedQueueTest : public QueueTest {
 protected:
  // Set in the constructor, which GoogleTest runs before SetUp(), so the flag is known by the time
  // the client is configured.
  EncodedQueueTest() { encoding_ = true; }
};

// A push adds its record to the stored text without reading the queue
// again; the result must be exactly what the writer makes of the whole
// queue, for short and long queues, after a restart, with either flag.
void expectStoredFormIsTheWritersOfTheWholeQueue(AnalyticsTest& t, const std::function<void()>& restart) {
  qvAnalysis* a = qvAnalysis::sharedqvAnalysis();
  // 60 pushes with a restart after 30: at i == 30 the queue must reach size 31, which shows that
  // the 30 stored records were loaded before the append.
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    if (i == 30) restart();
    a = qvAnalysis::sharedqvAnalysis();
    // Where i is a multiple of 3 the id ends in a control byte and 0xFF, which is never valid in
    // UTF-8; otherwise it ends in a Chinese character, a quote and a backslash. So i = 0 tries the
    // raw bytes and i = 1 the characters that need escaping.
    a->hero_info_push("h" + std::to_string(i) + (i % 3 ? " \xe4\xb8\xad\"\\" : "\x01\xff"), i, "win", i);
    a->levels_info_push(1, 2, i, 3, 4);
    for (int q : {qvDataVector::kHeroInfo, qvDataVector::kLevelsInfo}) {
      const Json::Value& queue = qvDataVector::sharedqvDataVector()->getQueue(q);
      ASSERT_EQ(queue.size(), static_cast<Json::ArrayIndex>(i + 1));
      ASSERT_EQ(a->loadDataFromLocal(qvDataVector::queueName(q)), qvDataVector::writeStoredText(queue));
    }
  }
  (void)t;
}

TEST_F(QueueTest, APushStoresWhatTheWriterMakesOfTheWholeQueue) {
  expectStoredFormIsTheWritersOfTheWholeQueue(*this, [this] { restart(); });
}

TEST_F(EncodedQueueTest, APushStoresWhatTheWriterMakesOfTheWholeQueue) {
  expectStoredFormIsTheWritersOfTheWholeQueue(*this, [this] { restart(); });
}

TEST_F(EncodedQueueTest, QueuesAreStoredDisguisedUnderTheDigestOfTheirName) {
  qvAnalysis::sharedqvAnalysis()->hero_info_push("h1", 2, "win", 7);
  qvAnalysis::sharedqvAnalysis()->hero_info_push("h2", 3, "lose", 8);

  Json::Value expected(Json::arrayValue);
  // Each row is id, level, state, time, with numbers as text like in the plain form. Members sort
  // by their disguised names, so their order in the text may differ from the plain one.
  for (auto r : {std::array<const char*, 4>{"h1", "2", "win", "7"}, std::array<const char*, 4>{"h2", "3", "lose", "8"}}) {
    Json::Value record(Json::objectValue);
    record[disguisedName("id")] = disguisedValue(r[0]);
    record[disguisedName("level")] = disguisedValue(r[1]);
    record[disguisedName("state")] = disguisedValue(r[2]);
    record[disguisedName("time")] = disguisedValue(r[3]);
    expected.append(record);
  }
  Json::StreamWriterBuilder w;
  w["indentation"] = "";
  const std::string text = Json::writeString(w, expected) + "\n";
  // The scrambled text holds zero bytes (from "Z"): the second record must
  // still have found the first one in the store.
  ASSERT_NE(simple_encode(text).find('\0'), std::string::npos);

  EXPECT_EQ(rawStored("hero_info"), "<absent>");
  // There are two layers: names and values are disguised singly, then the whole text is scrambled
  // and put through Base64, which keeps the zero bytes out of the store.
  EXPECT_EQ(rawStored(MD5Hex("hero_info")), Base64Encode(simple_encode(text)));
  EXPECT_EQ(storedQueue("hero_info"), text);

  restart();
  // Loading takes off only the outer layer: the names and values in memory stay disguised, as they
  // are in `expected`.
  EXPECT_EQ(qvAnalysis::sharedqvAnalysis()->get_hero_info(), expected);
}

TEST_F(EncodedQueueTest, QueuesOfTheOtherFlagAreLeftUntouched) {
  mw::KeyValueStore::shared()->setStringForKey("hero_info", "[{\"id\":\"plain\"}]\n");
  restart();
  // With the flag on, the queue is looked up under the digest of its name, so the plain text is
  // neither loaded nor overwritten.
  EXPECT_TRUE(qvAnalysis::sharedqvAnalysis()->get_hero_info().isNull());
  qvAnalysis::sharedqvAnalysis()->hero_info_push("h1", 2, "win", 7);
  EXPECT_EQ(rawStored("hero_info"), "[{\"id\":\"plain\"}]\n");
}

}  // namespace
}  // namespace antest
