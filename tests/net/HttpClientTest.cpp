// The HTTP client against a real server on loopback: what is sent, what comes
// back on the main thread, time-outs, ownership of the target, the trace.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "core/Trace.h"
#include "net/HttpClient.h"
#include "net/HttpTestSupport.h"
#include "net/HttpTransportParam.h"
#include "net/LoopbackServer.h"
#include "store/StoreTestSupport.h"

namespace {

using nettest::LoopbackServer;
using nettest::Reply;

// A callback target that reports its own destruction.
class Target : public mw::Ref {
 public:
  // The flag belongs to the caller and is written from the destructor, so it has to outlive the
  // last reference to the target. The tests declare it before the target for that reason.
  explicit Target(bool* destroyed) : destroyed_(destroyed) {}
  ~Target() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

// The defaults mark a callback that never ran. The code starts at -1 because 0 is a real result
// here: a refused connection reports it.
struct Outcome {
  bool called = false;
  bool succeed = false;
  long code = -1;
  std::string body;
  std::string tag;
  std::thread::id thread;
};

class HttpClientTest : public ::testing::Test, public nettest::TransportParam {
 protected:
  void SetUp() override { useTransport(); }
  void TearDown() override {
    mw::HttpClient::destroyInstance();
    forgetTransport();
    mw::Trace::setListener(nullptr);
    mw::AutoreleasePool::shared().drain();
  }

  // Sends a POST whose callback fills `out`.
  void post(const std::string& url, const std::string& body, Outcome* out, mw::Ref* target = nullptr) {
    mw::HttpRequest* request = mw::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(mw::HttpRequest::Type::POST);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    request->setRequestData(body);
    request->setTag("answer");
    // The callback writes through a plain pointer, so `out` must live until the request is
    // dispatched or dropped. The tag is read back through the response's request, which shows that
    // an answer stays tied to the request that caused it.
    request->setResponseCallback(target, [out](mw::HttpClient*, mw::HttpResponse* response) {
      out->called = true;
      out->succeed = response->isSucceed();
      out->code = response->getResponseCode();
      out->body = response->getResponseData();
      out->tag = response->getHttpRequest()->getTag();
      out->thread = std::this_thread::get_id();
    });
    mw::HttpClient::getInstance()->send(request);
    mw::AutoreleasePool::shared().drain();  // the client's reference alone keeps it
  }
};

TEST_P(HttpClientTest, PostArrivesWholeAndTheAnswerComesBackOnTheCallingThread) {
  LoopbackServer server;
  server.setDefaultReply({Reply::kText, "0\n"});
  const std::string body = std::string("{\"a\":\"b\"}\0tail", 14) + "\n";
  Outcome out;
  post(server.url("/collect/"), body, &out);
  EXPECT_EQ(mw::HttpClient::getInstance()->pendingCount(), 1u);
  ASSERT_TRUE(nettest::dispatchUntilIdle());

  ASSERT_EQ(server.receivedCount(), 1u);
  const auto got = server.received()[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.path, "/collect/");
  EXPECT_EQ(got.contentType, "application/json; charset=utf-8");
  EXPECT_EQ(got.body, body);  // zero byte included

  ASSERT_TRUE(out.called);
  EXPECT_TRUE(out.succeed);
  EXPECT_EQ(out.code, 200);
  EXPECT_EQ(out.body, "0\n");
  EXPECT_EQ(out.tag, "answer");
  EXPECT_EQ(out.thread, std::this_thread::get_id());
}

TEST_P(HttpClientTest, NoCallbackRunsOutsideDispatch) {
  LoopbackServer server;
  Outcome out;
  post(server.url(), "x", &out);
  ASSERT_TRUE(server.waitForRequests(1));
  // The exchange has finished and its response waits in the client; nothing
  // has called back yet, and the request is still pending until a dispatch.
  ASSERT_TRUE(nettest::waitForFinished(1));
  EXPECT_FALSE(out.called);
  EXPECT_EQ(mw::HttpClient::getInstance()->pendingCount(), 1u);
  ASSERT_TRUE(nettest::dispatchUntilIdle());
  EXPECT_TRUE(out.called);
}

// Failures: HTTP error status, a connection closed mid-answer, nobody listening.
TEST_P(HttpClientTest, FailuresAreReportedAsFailures) {
  LoopbackServer server;
  server.queueReply({Reply::kStatus500, "0"});
  server.queueReply({Reply::kClose, ""});
  Outcome status500, closed, refused;
  post(server.url(), "a", &status500);
  post(server.url(), "b", &closed);
  int deadPort = 0;
  {
    LoopbackServer gone;
    deadPort = gone.port();
  }
  post("http://127.0.0.1:" + std::to_string(deadPort) + "/", "c", &refused);
  ASSERT_TRUE(nettest::dispatchUntilIdle());

  ASSERT_TRUE(status500.called);
  EXPECT_FALSE(status500.succeed);
  EXPECT_EQ(status500.code, 500);
  ASSERT_TRUE(closed.called);
  EXPECT_FALSE(closed.succeed);
  ASSERT_TRUE(refused.called);
  EXPECT_FALSE(refused.succeed);
  EXPECT_EQ(refused.code, 0);
}

// The protocol's answer is one character: a server sending more than the
// client keeps is cut off, and the exchange is a failure with one log line.
TEST_P(HttpClientTest, AnAnswerPastTheLimitEndsTheTransferAsAFailure) {
  LoopbackServer server;
  server.setDefaultReply({Reply::kHuge, ""});
  Outcome out;
  storetest::LogCapture logs;
  post(server.url(), "x", &out);
  ASSERT_TRUE(nettest::dispatchUntilIdle());
  ASSERT_TRUE(out.called);
  EXPECT_FALSE(out.succeed);
  EXPECT_EQ(out.code, 200);
  EXPECT_LE(out.body.size(), mw::HttpClient::kMaxResponseBytes);
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find(std::to_string(mw::HttpClient::kMaxResponseBytes)), std::string::npos)
      << logs.lines()[0];

  // An answer of exactly the limit is whole.
  server.setDefaultReply({Reply::kText, std::string(mw::HttpClient::kMaxResponseBytes, '1')});
  Outcome full;
  post(server.url(), "y", &full);
  ASSERT_TRUE(nettest::dispatchUntilIdle());
  EXPECT_TRUE(full.succeed);
  EXPECT_EQ(full.body.size(), mw::HttpClient::kMaxResponseBytes);
}

// Only the lines HTTP needs and the request's own headers go out: no
// "Accept: */*", and no "Expect: 100-continue" that would hold a large body
// back for a round trip.
TEST_P(HttpClientTest, OnlyTheRequestsOwnHeadersAndTheNeededOnesAreSent) {
  LoopbackServer server;
  Outcome small, large;
  post(server.url(), "x", &small);
  post(server.url(), std::string(2u << 20, 'j'), &large);
  ASSERT_TRUE(nettest::dispatchUntilIdle());
  auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  for (const auto& r : received) {
    SCOPED_TRACE(r.body.size());
    std::set<std::string> names;
    for (const auto& h : r.headers) names.insert(h.first);
    names.erase("remote_addr");  // the server's own notes, not sent
    names.erase("remote_port");
    names.erase("local_addr");
    names.erase("local_port");
    if (overJava()) {
      // HttpURLConnection always adds these three of its own; a phone's stack has its own set.
      names.erase("user-agent");
      names.erase("accept");
      names.erase("connection");
    }
    EXPECT_EQ(names, (std::set<std::string>{"content-length", "content-type", "host"}));
  }
  EXPECT_TRUE(small.succeed);
  EXPECT_TRUE(large.succeed);

  // A header the caller names itself is sent as given.
  mw::HttpRequest* request = mw::HttpRequest::create();
  request->setUrl(server.url());
  request->setRequestType(mw::HttpRequest::Type::POST);
  request->setHeaders({"Accept: text/plain"});
  request->setRequestData("z");
  mw::HttpClient::getInstance()->send(request);
  ASSERT_TRUE(nettest::dispatchUntilIdle());
  EXPECT_EQ(server.received().back().header("accept"), "text/plain");
}

TEST_P(HttpClientTest, AHangingServerTimesOut) {
  LoopbackServer server;
  server.setDefaultReply({Reply::kHang, ""});
  mw::HttpClient::getInstance()->setTimeoutForConnect(1);
  mw::HttpClient::getInstance()->setTimeoutForRead(1);
  Outcome out;
  auto start = std::chrono::steady_clock::now();
  post(server.url(), "x", &out);
  ASSERT_TRUE(nettest::dispatchUntilIdle(10000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
  ASSERT_TRUE(out.called);
  EXPECT_FALSE(out.succeed);
}

TEST_P(HttpClientTest, OnlyHttpSchemesAreFetched) {
  Outcome out;
  post("file:///etc/hostname", "", &out);
  ASSERT_TRUE(nettest::dispatchUntilIdle());
  ASSERT_TRUE(out.called);
  EXPECT_FALSE(out.succeed);
  EXPECT_TRUE(out.body.empty());
}

TEST_P(HttpClientTest, TheRequestKeepsItsTargetAliveUntilTheAnswerIsHandled) {
  LoopbackServer server;
  bool destroyed = false;
  auto* target = new Target(&destroyed);
  Outcome out;
  post(server.url(), "x", &out, target);
  target->release();  // ours is gone; the request holds the other
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_FALSE(destroyed);
  ASSERT_TRUE(nettest::dispatchUntilIdle());
  EXPECT_TRUE(out.called);
  EXPECT_TRUE(destroyed);
}

TEST_P(HttpClientTest, DestroyingTheClientDropsPendingRequestsWithoutWaitingForThem) {
  LoopbackServer server;
  server.setDefaultReply({Reply::kHang, ""});
  mw::HttpClient::getInstance()->setTimeoutForRead(60);
  bool destroyed = false;
  auto* target = new Target(&destroyed);
  Outcome first, second;
  post(server.url(), "x", &first, target);
  post(server.url(), "y", &second, target);
  target->release();
  ASSERT_TRUE(server.waitForRequests(1));
  auto start = std::chrono::steady_clock::now();
  mw::HttpClient::destroyInstance();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(first.called);
  EXPECT_FALSE(second.called);
}

TEST_P(HttpClientTest, RequestAndResponseReachTheTraceWithoutTheirBodies) {
  LoopbackServer server;
  server.setDefaultReply({Reply::kText, "secret-answer"});
  std::vector<mw::TraceEvent> events;
  mw::Trace::setListener([&](const mw::TraceEvent& e) {
    if (e.kind == "http") events.push_back(e);
  });
  Outcome out;
  post("http://user:pw@127.0.0.1:" + std::to_string(server.port()) + "/c/?token=t0k", "secret-body", &out);
  ASSERT_TRUE(nettest::dispatchUntilIdle());
  mw::Trace::setListener(nullptr);

  ASSERT_EQ(events.size(), 2u);
  const std::string plainUrl = "http://127.0.0.1:" + std::to_string(server.port()) + "/c/";
  EXPECT_EQ(events[0].text("direction"), "request");
  EXPECT_EQ(events[0].text("url"), plainUrl);
  EXPECT_EQ(events[0].text("tag"), "answer");
  EXPECT_EQ(events[0].text("length"), "11");
  EXPECT_EQ(events[1].text("direction"), "response");
  EXPECT_EQ(events[1].text("url"), plainUrl);
  EXPECT_EQ(events[1].text("status"), "200");
  EXPECT_EQ(events[1].text("success"), "true");
  EXPECT_EQ(events[1].text("length"), "13");
  for (const auto& e : events) {
    const std::string line = mw::traceEventToJson(e);
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("pw"), std::string::npos) << line;
    EXPECT_EQ(line.find("t0k"), std::string::npos) << line;
  }
}

MIRTHWICK_INSTANTIATE_OVER_TRANSPORTS(HttpClientTest);

}  // namespace
