// The upload against a real collection server on loopback: the body, the
// signature, the answers, and what a confirmation removes.
#include <gtest/gtest.h>
#include <utf8.h>
#include <json/reader.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

#include "MD5.h"
#include "analytics/AnalyticsTestSupport.h"
#include "core/Trace.h"
#include "net/HttpClient.h"
#include "net/HttpTransportParam.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "store/KeyValueStore.h"

namespace antest {
namespace {

using nettest::Reply;

// Drives the analytics client against a server on loopback and checks both ends. A test pushes
// records, starts an upload and lets waitForUploads() see the answers handled; then it compares
// the bodies the server received with the queues in memory and in the store. The server answers
// from replies queued beforehand, or with its default, so a reply must be queued before the upload
// it is meant for. The server, the client and the store are shared state, and restart() between
// steps shows what survives in the store alone.
class UploadTest : public AnalyticsTest {
 protected:
  qvAnalysis* client() { return qvAnalysis::sharedqvAnalysis(); }
  // Takes the stored text of each queue in index order, so that two snapshots compare as plain
  // vectors. A queue emptied by a confirmation shows as "", not as "[]\n".
  std::vector<std::string> stored() {
    std::vector<std::string> all;
    for (int q = 0; q < qvDataVector::kQueueCount; ++q) all.push_back(storedQueue(qvDataVector::queueName(q)));
    return all;
  }
  // The ids of the hero records in memory and in the store (they must agree).
  std::vector<std::string> heroIds() {
    // Both lists are read by the plain name "id", so this helper suits only clients that run
    // without encoding. The order counts too: the same ids in another order fail the comparison.
    std::vector<std::string> ids, storedIds;
    for (const auto& r : client()->get_hero_info()) ids.push_back(r["id"].asString());
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string text = storedQueue("hero_info");
    Json::Value v;
    std::string errors;
    // The result of the parse is ignored on purpose of the comparison below: the empty text of an
    // emptied queue does not parse, v stays null, the loop adds nothing, and the list agrees with
    // an empty queue in memory.
    reader->parse(text.data(), text.data() + text.size(), &v, &errors);
    for (const auto& r : v) storedIds.push_back(r["id"].asString());
    EXPECT_EQ(ids, storedIds) << "memory and store differ";
    return ids;
  }
};

// The server's answers and the uploads in flight, over each HTTP transport.
class UploadAnswerTest : public UploadTest, public nettest::TransportParam {
 protected:
  // The transport is chosen before the base fixture sets anything up, and TearDown() forgets it
  // only after the base fixture is gone. Keep the two orders mirrored.
  void SetUp() override {
    useTransport();
    UploadTest::SetUp();
  }
  void TearDown() override {
    UploadTest::TearDown();
    forgetTransport();
  }
};

// The 23 profile names in byte order, which puts upper case before lower ("MD5" before "access")
// and a prefix before the longer name ("device_id" before "device_id_type"). A new field belongs
// at its byte-order place, and the count in the encoded test changes with it.
const std::vector<std::string> kInfoOrder = {
    "MD5", "access", "appname", "channel_id", "channel_type", "country", "device_id", "device_id_type",
    "idfa", "idfv", "imsi", "isdebug", "language", "operators", "os_type", "os_version", "phone_model",
    "post_device_time", "post_id", "resolution", "sdk_version", "time_zone", "version"};

TEST_F(UploadTest, TheLaunchUploadCarriesTheProfileTheSignatureAndOneGameStart) {
  // With the clock fixed, the post id, the device time, the signature and the game start's time
  // are all known text that can be compared exactly.
  qvAnalysis::setClockForTesting([] { return 1700000123; });
  client()->setQvOSversion("14");
  client()->gameLanched();
  ASSERT_TRUE(waitForUploads());

  auto received = server_.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/collect/");
  EXPECT_EQ(received[0].contentType, "application/json; charset=utf-8");

  const std::string& body = received[0].body;
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(body.substr(body.size() - 2), "}\n");
  EXPECT_EQ(body.find('\n'), body.size() - 1) << "one line feed, at the end";
  // The search covers values as well as punctuation, so a test profile with a space in any value
  // would fail here although the layout is still compact.
  EXPECT_EQ(body.find(' '), std::string::npos) << "compact";
  EXPECT_EQ(memberOrder(body), (std::vector<std::string>{"POST_DATA", "POST_INFO"}));
  // The 12 is the length of "POST_INFO": with its two quotes and the colon (9 + 2 + 1), so the
  // substring begins at the object's opening brace. POST_DATA has nine letters too, hence the same
  // number further down.
  const size_t infoStart = body.find("\"POST_INFO\":") + 12;
  EXPECT_EQ(memberOrder(body.substr(infoStart)), kInfoOrder);

  Upload u = decodeUpload(body, false);
  ASSERT_TRUE(u.parsed);
  EXPECT_TRUE(u.signatureOk);
  EXPECT_EQ(u.info()["post_id"].asString(), "dev-1_1700000123");
  EXPECT_EQ(u.info()["post_device_time"].asString(), "1700000123");
  EXPECT_EQ(u.info()["MD5"].asString(),
            MD5Hex(std::string("dev-1_1700000123") + kSeparator + kPackage + kSeparator + kPassword));
  EXPECT_EQ(u.info()["appname"].asString(), kPackage);
  EXPECT_EQ(u.info()["device_id"].asString(), kDeviceId);
  EXPECT_EQ(u.info()["os_type"].asString(), "android");
  EXPECT_EQ(u.info()["os_version"].asString(), "14");
  EXPECT_EQ(u.info()["sdk_version"].asString(), "5");
  EXPECT_EQ(u.info()["isdebug"].asString(), "NO");
  EXPECT_EQ(u.info()["imsi"].asString(), "") << "no host: empty";
  EXPECT_EQ(memberOrder(body.substr(body.find("\"POST_DATA\":") + 12)), (std::vector<std::string>{"game_start"}));
  // Comparing the whole styled text, not just one field, also proves that there is exactly one
  // record and that it has no member besides start_time.
  EXPECT_EQ(u.queue("game_start").toStyledString(), "[\n\t{\n\t\t\"start_time\" : \"1700000123\"\n\t}\n]\n");
}

TEST_F(UploadTest, PostDataHoldsEveryNonEmptyQueueInByteOrderAndNullWhenAllAreEmpty) {
  // The answer "1" confirms nothing, so the records pile up over the three uploads. With a
  // confirming answer the later bodies could lack queues that an earlier upload had already
  // emptied.
  server_.setDefaultReply({Reply::kText, "1"});
  // Sent before any push, this upload is the one that shows null for POST_DATA. The pushes that
  // follow run in another order than the names sort, so a body in push order would fail.
  client()->uploadRequest();
  client()->hero_info_push("h1", 1, "win", 1);
  coins_info_push(1, 2, 3.0f);
  client()->items_info_push(1, 1, 1, 1, "s", 1);
  client()->levels_info_push(1, 2, 1, 1, 1);
  client()->game_start_push(5);
  client()->iap_info_push(1, "o", "t", "r", "s", "rec", 1, "USD", 1, "s", 1, "x");  // uploads
  client()->share_info_push("s1", 1, "s", 1);                                     // uploads again
  ASSERT_TRUE(waitForUploads());

  auto received = server_.received();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_NE(received[0].body.find("\"POST_DATA\":null"), std::string::npos) << received[0].body;
  auto dataOrder = [](const std::string& body) {
    return memberOrder(body.substr(body.find("\"POST_DATA\":") + 12));
  };
  // This body was made by the iap push, before the share push, so share_info is missing here and
  // appears only in the third body.
  EXPECT_EQ(dataOrder(received[1].body), (std::vector<std::string>{"coins_info", "game_start", "hero_info",
                                                                   "iap_info", "items_info", "levels_info"}));
  EXPECT_EQ(dataOrder(received[2].body), (std::vector<std::string>{"coins_info", "game_start", "hero_info",
                                                                   "iap_info", "items_info", "levels_info",
                                                                   "share_info"}));
  for (const auto& r : received) EXPECT_TRUE(decodeUpload(r.body, false).signatureOk);
}

TEST_F(UploadTest, OneClockReadingServesThePostIdTheDeviceTimeAndTheSignature) {
  int32_t now = 1000;
  // A second reading within one upload would show: the post id might end in 1000 while the device
  // time says 1001, and the signature, which covers the post id, would no longer match.
  qvAnalysis::setClockForTesting([&now] { return now++; });  // every reading is a new second
  client()->uploadRequest();
  ASSERT_TRUE(waitForUploads());
  ASSERT_EQ(server_.receivedCount(), 1u);
  Upload u = uploads()[0];
  EXPECT_EQ(u.info()["post_id"].asString(), "dev-1_" + u.info()["post_device_time"].asString());
  EXPECT_TRUE(u.signatureOk);

  Json::Value info = client()->get_post_info();
  EXPECT_EQ(info["post_id"].asString(), "dev-1_" + info["post_device_time"].asString());
}

TEST_F(UploadTest, TheSignatureChangesWithEachOfItsInputs) {
  const std::string base = client()->get_md5(100);
  EXPECT_EQ(base, MD5Hex(std::string("dev-1_100") + kSeparator + kPackage + kSeparator + kPassword));
  EXPECT_EQ(base.size(), 32u);
  // Each entry differs from base in one input only: the second, the device id, the package name,
  // then the password. The setters put an input back before the next is changed; otherwise a later
  // difference could come from an earlier change.
  std::vector<std::string> seen = {base, client()->get_md5(101)};
  client()->setQvDeviceID("dev-2");
  seen.push_back(client()->get_md5(100));
  client()->setQvDeviceID(kDeviceId);
  client()->setQvAppPackageName("com.other");
  seen.push_back(client()->get_md5(100));
  client()->setQvAppPackageName(kPackage);
  client()->setQvPassWordMd5("Other8ch");
  seen.push_back(client()->get_md5(100));
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
}

struct AnswerCase {
  const char* name;
  Reply reply;
  bool confirms;
};

// Only a success whose body is exactly "0" removes anything; every other
// answer keeps every record, in memory, in the store and across a restart.
TEST_P(UploadAnswerTest, OnlyTheAnswerZeroEmptiesTheQueues) {
  // The cases separate the two conditions. "0\n" has the right status but one byte too many, and
  // the 500 has the right body but the wrong status; the last three give no usable body at all.
  const AnswerCase cases[] = {
      {"0", {Reply::kText, "0"}, true},
      {"1", {Reply::kText, "1"}, false},
      {"0 and a line feed", {Reply::kText, "0\n"}, false},
      {"HTTP 500 with 0", {Reply::kStatus500, "0"}, false},
      {"closed connection", {Reply::kClose, ""}, false},
      {"hang past the time-out", {Reply::kHang, ""}, false},
      {"an answer past the size limit", {Reply::kHuge, ""}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh install for each answer.
    for (int q = 0; q < qvDataVector::kQueueCount; ++q) qvDataVector::sharedqvDataVector()->clearQueue(q);
    restart();
    // The hang case lasts as long as the read time-out, so it is set low. It is set in each round,
    // after the restart.
    mw::HttpClient::getInstance()->setTimeoutForRead(1);
    // The server keeps the requests of earlier rounds, so the count is taken relative to this one.
    // Exactly one more request also shows that a failed upload is not sent again by itself.
    const size_t before = server_.receivedCount();
    server_.queueReply(c.reply);
    client()->hero_info_push("h1", 1, "win", 1);
    client()->items_info_push(1, 2, 3, 4, "s", 5);
    client()->gameLanched();
    // The snapshot comes after gameLanched(), so that it includes the game start record, and
    // before waitForUploads(), where the answer is handled.
    const std::vector<std::string> queued = stored();
    ASSERT_TRUE(waitForUploads());
    ASSERT_EQ(server_.receivedCount(), before + 1);

    if (c.confirms) {
      for (int q = 0; q < qvDataVector::kQueueCount; ++q) {
        EXPECT_TRUE(qvDataVector::sharedqvDataVector()->getQueue(q).isNull()) << qvDataVector::queueName(q);
      }
      EXPECT_EQ(stored(), std::vector<std::string>(qvDataVector::kQueueCount, ""));
      restart();
      EXPECT_TRUE(client()->get_hero_info().isNull());
      EXPECT_EQ(stored(), std::vector<std::string>(qvDataVector::kQueueCount, ""));
    } else {
      EXPECT_EQ(stored(), queued);
      restart();
      EXPECT_EQ(stored(), queued);
      EXPECT_EQ(client()->get_hero_info().size(), 1u);
      // The kept records must still be sendable. uploadRequest() is used because gameLanched()
      // would push another game start; a size of 1 for each queue then shows that nothing was lost
      // or doubled by the failure and the restart.
      server_.queueReply({Reply::kText, "0"});
      client()->uploadRequest();
      ASSERT_TRUE(waitForUploads());
      Upload next = uploads().back();
      EXPECT_EQ(next.queue("hero_info").size(), 1u);
      EXPECT_EQ(next.queue("items_info").size(), 1u);
      EXPECT_EQ(next.queue("game_start").size(), 1u);
    }
  }
}

TEST_P(UploadAnswerTest, ConfirmationKeepsRecordsPushedWhileTheUploadWasInFlight) {
  client()->hero_info_push("h1", 1, "win", 1);
  client()->uploadRequest();  // carries h1
  // Once the server has the request, its body is fixed, so h2 cannot be in it. No reply is queued
  // here: the test relies on the fixture's default answer being a confirming one.
  ASSERT_TRUE(server_.waitForRequests(1));
  client()->hero_info_push("h2", 1, "win", 2);  // answer not yet handled
  ASSERT_TRUE(waitForUploads());
  EXPECT_EQ(heroIds(), (std::vector<std::string>{"h2"}));
  restart();
  EXPECT_EQ(heroIds(), (std::vector<std::string>{"h2"}));
}

// Two uploads in flight: A carries h1, B carries h1 and h2; h3 comes after both.
TEST_P(UploadAnswerTest, TwoUploadsInFlightRemoveOnlyWhatEachCarried) {
  struct Case {
    const char* a;
    const char* b;
    std::vector<std::string> left;
  };
  // Replies are handed out in the order of the requests, a for A and b for B. With "1" and "0", B
  // alone removes h1 and h2, since it carried both. With "0" and "0", A has already removed h1,
  // and B's confirmation must pass over it and take h2, not h3 in its stead.
  const Case cases[] = {
      {"0", "1", {"h2", "h3"}},
      {"1", "0", {"h3"}},
      {"0", "0", {"h3"}},
      {"1", "1", {"h1", "h2", "h3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("A ") + c.a + ", B " + c.b);
    qvDataVector::sharedqvDataVector()->clearQueue(qvDataVector::kHeroInfo);
    server_.queueReply({Reply::kText, c.a});
    server_.queueReply({Reply::kText, c.b});
    client()->hero_info_push("h1", 1, "win", 1);
    client()->uploadRequest();
    client()->hero_info_push("h2", 1, "win", 2);
    client()->uploadRequest();
    client()->hero_info_push("h3", 1, "win", 3);
    ASSERT_TRUE(waitForUploads());
    EXPECT_EQ(heroIds(), c.left);
  }
}

// Text is made valid UTF-8 once, when it is queued, and from then on stored,
// read back and sent as those bytes: the store's copy stays equal to memory,
// and a "0" removes exactly the records its upload carried.
TEST_F(UploadTest, TextKeepsItsBytesAndAConfirmationRemovesExactlyItsRecords) {
  const std::string chinese = "\xe4\xb8\xad\xe6\x96\x87\xe4\xba\x8b\xe4\xbb\xb6";  // 中文事件
  const std::string fffd = "\xef\xbf\xbd";
  client()->hero_info_push(chinese, 1, "win", 1);
  client()->hero_info_push("caf\xe9", 1, "win", 2);
  // The literal is split before "A" because A is a hexadecimal digit and would otherwise be read
  // as part of the last escape. Each \xf4 starts a sequence that never continues, so each becomes
  // its own U+FFFD: three marks, then A.
  client()->hero_info_push("\xf4\xf4\xf4" "A", 1, "emoji \xf0\x9f\x98\x80 \"q\" \\ \x01", 3);
  server_.queueReply({Reply::kText, "0"});
  client()->uploadRequest();
  ASSERT_TRUE(server_.waitForRequests(1));
  // If confirmation matched records by position or emptied the queue, or if the repaired text
  // differed between memory and store, h4 would be lost or an old record would stay.
  client()->hero_info_push("h4", 1, "win", 4);  // after the upload was built
  ASSERT_TRUE(waitForUploads());
  EXPECT_EQ(heroIds(), (std::vector<std::string>{"h4"}));
  restart();
  EXPECT_EQ(heroIds(), (std::vector<std::string>{"h4"}));

  const std::string body = server_.received()[0].body;
  EXPECT_NE(body.find("\"id\":\"" + chinese + "\""), std::string::npos) << "sent as the bytes it was given";
  EXPECT_NE(body.find("\"id\":\"caf" + fffd + "\""), std::string::npos);
  EXPECT_NE(body.find("\"id\":\"" + fffd + fffd + fffd + "A\""), std::string::npos);
  EXPECT_NE(body.find("emoji \xf0\x9f\x98\x80 \\\"q\\\" \\\\ \\u0001"), std::string::npos) << body;
  Upload u = decodeUpload(body, false);
  ASSERT_TRUE(u.parsed);
  EXPECT_EQ(u.queue("hero_info")[0]["id"].asString(), chinese);
}

// Every field the client makes from the clock holds the whole 64-bit time:
// in 2040 past the signed 32-bit range, in 2106 past the unsigned one. The
// post id (device id, "_", seconds), the post device time (seconds), the
// signature made from the post id, the game start's start time and a level
// record's launch time ("stp") are all that second's decimal text.
TEST_F(UploadTest, TimeFieldsHoldSecondsPast2038And2106) {
  // Cut to 32 bits, the first time would turn into -2085978496 and the second into 28229504, so a
  // narrow integer anywhere on the way changes the decimal text compared below.
  for (const int64_t seconds : {int64_t{2208988800} /* 2040-01-01 */, int64_t{4323196800} /* 2106-12-31 */}) {
    const std::string t = std::to_string(seconds);
    SCOPED_TRACE(t);
    restart();
    const size_t before = server_.received().size();
    qvAnalysis::setClockForTesting([seconds] { return seconds; });
    // The confirmation removes the game start, so the second upload carries the level record
    // without it. The level push sends nothing by itself, which is why two requests are expected
    // in each round.
    server_.queueReply({Reply::kText, "0"});
    client()->gameLanched();
    ASSERT_TRUE(waitForUploads());
    EXPECT_EQ(client()->getLaunchTime(), seconds);
    client()->levels_info_push(1, 2, 1, 3, 4);
    server_.queueReply({Reply::kText, "0"});
    client()->uploadRequest();
    ASSERT_TRUE(waitForUploads());
    const std::vector<Upload> all = uploads();
    ASSERT_EQ(all.size(), before + 2);
    const std::vector<Upload> sent(all.begin() + static_cast<long>(before), all.end());
    for (const Upload& u : sent) {
      EXPECT_TRUE(u.signatureOk);
      EXPECT_EQ(u.info()["post_id"].asString(), "dev-1_" + t);
      EXPECT_EQ(u.info()["post_device_time"].asString(), t);
      EXPECT_EQ(u.info()["MD5"].asString(), MD5Hex("dev-1_" + t + kSeparator + kPackage + kSeparator + kPassword));
    }
    EXPECT_EQ(sent[0].queue("game_start")[0]["start_time"].asString(), t);
    EXPECT_EQ(sent[1].queue("levels_info")[0]["stp"].asString(), t);
  }
}

// A stored queue whose text is not valid UTF-8 (an earlier release, a lone
// surrogate escape, damage under a valid CRC) is made valid once, when it is
// loaded: every upload then decodes, and two sends of the same records are
// the same bytes.
TEST_F(UploadTest, AStoredQueueIsSentAsValidUtf8AndTheSameBytesEachTime) {
  const std::string R = "\xef\xbf\xbd";
  // The text goes straight into the store, past the client's own repair on push, and the restart
  // then makes the client load it. In the first id, \xff, \xfe and the unfinished \xc3 give one
  // U+FFFD each, while the three bytes \xed\xa0\x80, a surrogate in UTF-8 form, give a single one
  // together.
  ASSERT_TRUE(mw::KeyValueStore::shared()->setStringForKey(
      "hero_info",
      "[{\"id\":\"a\xff\xfe\xc3\",\"level\":\"1\",\"state\":\"\xed\xa0\x80\",\"time\":\"1\"},"
      "{\"id\":\"\\udc00x\",\"level\":\"2\",\"state\":\"win\",\"time\":\"2\"}]\n"));
  restart();
  // The two bodies can be equal only if the clock stands still, because the post id, the device
  // time and the signature all follow it.
  qvAnalysis::setClockForTesting([] { return 1700000123; });
  server_.setDefaultReply({Reply::kText, "1"});  // not confirmed: the records go out again
  client()->uploadRequest();
  ASSERT_TRUE(waitForUploads());
  client()->uploadRequest();
  ASSERT_TRUE(waitForUploads());
  ASSERT_EQ(server_.received().size(), 2u);
  const std::string body = server_.received()[0].body;
  EXPECT_EQ(server_.received()[1].body, body);
  EXPECT_TRUE(utf8::is_valid(body.begin(), body.end())) << body;
  EXPECT_NE(body.find("\"id\":\"a" + R + R + R + "\""), std::string::npos) << body;
  EXPECT_NE(body.find("\"state\":\"" + R + "\""), std::string::npos) << body;
  EXPECT_NE(body.find("\"id\":\"" + R + "x\""), std::string::npos) << body;
  // heroIds() also compares memory with the store, so this shows that the repaired text was
  // written back and not merely held in memory.
  EXPECT_EQ(heroIds(), (std::vector<std::string>{"a" + R + R + R, R + "x"}));
}

// Queues stored by the earlier writer (every non-ASCII character escaped,
// invalid bytes already replaced) still load, go out and are confirmed.
TEST_F(UploadTest, QueuesStoredBeforeStillLoadAndAreConfirmed) {
  // The shared store is dropped before its file is replaced, and the restart follows, so that the
  // client loads the records of the replaced file.
  mw::KeyValueStore::purgeShared();
  storetest::writeAll(dir_.file("UserDefault.kv"),
                      storetest::readAll(MIRTHWICK_SOURCE_DIR "/tests/analytics/data/queue-written-before.kv"));
  restart();
  EXPECT_EQ(heroIds(), (std::vector<std::string>{"\xe4\xb8\xad\xe6\x96\x87\xe4\xba\x8b\xe4\xbb\xb6",
                                                 "\xf0\xb4\xb4\x81", "h3"}));
  EXPECT_EQ(client()->get_hero_info()[1]["state"].asString(), "plain");
  EXPECT_EQ(client()->get_hero_info()[0]["state"].asString(), "caf\xef\xbf\xbd");
  EXPECT_EQ(client()->get_items_info()[0]["scene"].asString(), "sc\xc3\xa8ne");
  server_.queueReply({Reply::kText, "0"});
  client()->uploadRequest();
  ASSERT_TRUE(server_.waitForRequests(1));
  client()->hero_info_push("h4", 1, "win", 4);
  ASSERT_TRUE(waitForUploads());
  EXPECT_EQ(heroIds(), (std::vector<std::string>{"h4"}));
  // One confirmation covers all the queues its upload carried: items_info is emptied although only
  // hero_info received a new record in the meantime.
  EXPECT_TRUE(client()->get_items_info().isNull());
  EXPECT_EQ(uploads()[0].queue("hero_info").size(), 3u);
}

TEST_F(UploadTest, AConfirmationKeepsDamagedStoredTextAside) {
  client()->hero_info_push("h1", 1, "win", 1);
  client()->uploadRequest();
  ASSERT_TRUE(server_.waitForRequests(1));
  // The array is never closed, so this text cannot be read as a queue. It is put in place after
  // the request has arrived, so the upload was built from sound text and only the handling of its
  // answer meets the damage. The bytes must then be found unchanged under the ".damaged" key.
  mw::KeyValueStore::shared()->setStringForKey("hero_info", "[{\"id\":\"h1\"},{\"id\":\"h9\"");
  ASSERT_TRUE(waitForUploads());
  EXPECT_EQ(rawStored("hero_info.damaged"), "[{\"id\":\"h1\"},{\"id\":\"h9\"");
}

TEST_F(UploadTest, NothingIsSentWithoutACollectionEndpoint) {
  // Clearing the settings is followed by qvConfig(), so that the client is configured again
  // without them. The pending count can be checked at once, with no wait, since no request may
  // even enter the queue.
  qvAnalysis::clearDeploymentSettings();
  qvAnalysis::qvConfig();
  client()->gameLanched();
  EXPECT_EQ(mw::HttpClient::getInstance()->pendingCount(), 0u);
  EXPECT_EQ(client()->get_game_start().size(), 1u) << "the record waits for a configured upload";
}

TEST_F(UploadTest, UploadLinesAreLoggedOnlyWithTheLogFlag) {
  // Lines starting with "http:" are left out, so that the counts below cover only the client's own
  // lines; rfind() from position 0 tests for a prefix.
  auto analyticsLines = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind("http:", 0) != 0) out.push_back(l);
    return out;
  };
  {
    storetest::LogCapture logs;
    client()->gameLanched();
    ASSERT_TRUE(waitForUploads());
    // The index [0] is evaluated only when the expectation fails, that is, when there is at least
    // one line.
    EXPECT_TRUE(analyticsLines(logs.lines()).empty()) << analyticsLines(logs.lines())[0];
  }
  client()->setQvLogFlag(true);
  {
    storetest::LogCapture logs;
    server_.queueReply({Reply::kText, "0"});
    client()->gameLanched();
    ASSERT_TRUE(waitForUploads());
    const auto lines = analyticsLines(logs.lines());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "jsonData:" + server_.received().back().body);
    EXPECT_EQ(lines[1], "request type 1");
    EXPECT_EQ(lines[2], "answer ------>oked");
    EXPECT_EQ(lines[3], "response code: 200");
    EXPECT_EQ(lines[4], "the str is 0");
  }
  {
    storetest::LogCapture logs;
    // A failed status changes the end of the log: the code is reported, then "error" in place of
    // the answer's text, even though the body is "0". The third line is not compared here.
    server_.queueReply({Reply::kStatus500, "0"});
    client()->uploadRequest();
    ASSERT_TRUE(waitForUploads());
    const auto lines = analyticsLines(logs.lines());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "response code: 500");
    EXPECT_EQ(lines[4], "error");
  }
}

class EncodedUploadTest : public UploadTest {
 protected:
  // The flag is set in the constructor because gtest runs that before SetUp(), where the base
  // fixture prepares the client.
  EncodedUploadTest() { encoding_ = true; }
};

TEST_F(EncodedUploadTest, NamesAndValuesAreDisguisedButTheSignatureIsNot) {
  qvAnalysis::setClockForTesting([] { return 1700000123; });
  client()->gameLanched();
  ASSERT_TRUE(waitForUploads());
  ASSERT_EQ(server_.receivedCount(), 1u);
  const std::string body = server_.received()[0].body;
  EXPECT_EQ(body.find("POST_INFO"), std::string::npos);
  EXPECT_EQ(body.find(kDeviceId), std::string::npos);
  EXPECT_EQ(body.back(), '\n');
  // Disguised names need not sort as the plain ones do, so the expected order is worked out by
  // sorting them here.
  std::vector<std::string> top = {disguisedName("POST_DATA"), disguisedName("POST_INFO")};
  std::sort(top.begin(), top.end());
  EXPECT_EQ(memberOrder(body), top);

  Upload u = decodeUpload(body, true);
  ASSERT_TRUE(u.parsed);
  EXPECT_TRUE(u.signatureOk);
  EXPECT_EQ(u.info().size(), 23u) << u.info().toStyledString();
  EXPECT_EQ(u.info()["post_id"].asString(), "dev-1_1700000123");
  EXPECT_EQ(u.info()["post_device_time"].asString(), "1700000123");
  EXPECT_EQ(u.info()["os_type"].asString(), "android");
  EXPECT_EQ(u.info()["appname"].asString(), kPackage);
  EXPECT_EQ(u.queue("game_start")[0]["start_time"].asString(), "1700000123");
  // The signature travels as plain hexadecimal under its disguised name.
  const std::string md5 = u.info()["MD5"].asString();
  EXPECT_EQ(md5.size(), 32u);
  EXPECT_NE(body.find("\"" + disguisedName("MD5") + "\":\"" + md5 + "\""), std::string::npos);
}

// The signing password and separator never leave the signature: not in a body,
// a log line, a trace line or a stored byte, with either encoding flag.
TEST_F(UploadTest, TheSigningSecretsAppearNowhere) {
  for (bool encoding : {false, true}) {
    SCOPED_TRACE(encoding ? "encoded" : "plain");
    // The flag takes effect through the restart that follows; setting it alone would leave the
    // running client as it was.
    encoding_ = encoding;
    restart();
    std::vector<std::string> traceLines;
    mw::Trace::setListener([&](const mw::TraceEvent& e) { traceLines.push_back(mw::traceEventToJson(e)); });
    storetest::LogCapture logs;
    client()->setQvLogFlag(true);
    server_.queueReply({Reply::kText, "1"});
    client()->gameLanched();
    client()->levels_info_push(1, 2, 1, 1, 1);
    client()->share_info_push("s", 1, "m", 1);
    client()->iap_info_push(1, "o", "t", "r", "s", "rec", 1, "USD", 1, "s", 1, "x");
    ASSERT_TRUE(waitForUploads());
    // This restart lies within the traced and logged stretch, so what the client writes while
    // closing and loading is searched as well.
    restart();
    // The listener holds a reference to traceLines, which ends with this round, so it must be
    // removed before the loop goes on.
    mw::Trace::setListener(nullptr);

    // Searching an empty list would pass without proving anything, so both captures must have
    // caught something first.
    ASSERT_FALSE(traceLines.empty());
    ASSERT_FALSE(logs.lines().empty());
    for (const char* secret : {kPassword, kSeparator}) {
      for (const auto& l : traceLines) EXPECT_EQ(l.find(secret), std::string::npos) << l;
      for (const auto& l : logs.lines()) EXPECT_EQ(l.find(secret), std::string::npos) << l;
      for (const auto& r : server_.received()) EXPECT_EQ(r.body.find(secret), std::string::npos);
      EXPECT_EQ(allFiles().find(secret), std::string::npos);
    }
  }
}

// Parameterised tests run only once they are instantiated. This repeats the UploadAnswerTest cases
// for each transport; the plain UploadTest cases run once.
MIRTHWICK_INSTANTIATE_OVER_TRANSPORTS(UploadAnswerTest);

}  // namespace
}  // namespace antest
