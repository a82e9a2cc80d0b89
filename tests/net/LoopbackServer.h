#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib) for the HTTP client and
// analytics tests: it records every request and answers as it is told.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace nettest {

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string contentType;
  std::string body;
  // Every header line, names in lower case, in arrival order.
  std::vector<std::pair<std::string, std::string>> headers;
  // The value of a header ("" when absent); the name in lower case.
  std::string header(const std::string& name) const;
  bool hasHeader(const std::string& name) const;
};

// How the server answers one request.
struct Reply {
  enum Kind {
    kText,       // status 200 with `body`
    kStatus500,  // status 500 with `body`
    kClose,      // status line and headers, then the connection closes before the body
    kHang,       // no answer until the server stops (past any client time-out)
    kHuge,       // status 200 and a body of kHugeBodyBytes "0" characters, sent in pieces
  };
  static constexpr size_t kHugeBodyBytes = 16u << 20;
  Kind kind = kText;
  std::string body = "0";
};

class LoopbackServer {
 public:
  LoopbackServer();  // listening when it returns
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path = "/collect/") const;

  // The answer to every request without a queued one.
  void setDefaultReply(Reply reply);
  // Answers for the next requests, in arrival order.
  void queueReply(Reply reply);

  std::vector<ReceivedRequest> received() const;
  size_t receivedCount() const;
  // Waits (real time) until `count` requests arrived; false on time-out.
  bool waitForRequests(size_t count, int timeoutMs = 10000) const;

 private:
  Reply nextReply();

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  Reply defaultReply_;
  std::deque<Reply> replies_;
  std::vector<ReceivedRequest> received_;
};

}  // namespace nettest
