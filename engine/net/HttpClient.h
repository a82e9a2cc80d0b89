#pragma once
// The engine's asynchronous HTTP client (a worker thread over libcurl or the Java host's HTTP stack; the browser's fetch).
//
// A request is sent on one worker thread; the worker only ever sees plain
// copies of the request's URL, headers and body, never engine objects, so it
// touches no game state and no reference count. The finished response waits
// in a queue until the main thread calls dispatchResponses() (the director
// does it once per frame step), which runs the request's callback there.
//
// Ownership: send() retains the request until its response has been handled;
// the request retains its callback target, so the target stays alive until
// then too. Every request and every response reaches the trace as kind
// "http" (direction, url without user info or query, tag, status, success,
// body length); bodies themselves are never traced.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Ref.h"

namespace mw {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
 public:
  // The number a request type logs as: GET 0, POST 1.
  enum class Type { GET = 0, POST = 1, UNKNOWN = 2 };
  using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

  // Returns an autoreleased empty GET request, never null.
  static HttpRequest* create();

  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  // The body: every byte is sent, zero bytes included. Sending moves it into
  // the transfer (a body can be tens of megabytes): afterwards it is empty here.
  void setRequestData(const char* data, size_t length) { data_.assign(data, length); }
  void setRequestData(std::string data) { data_ = std::move(data); }
  const std::string& getRequestData() const { return data_; }
  std::string takeRequestData() {
    std::string data;
    data.swap(data_);
    return data;
  }
  // Whole header lines, e.g. "Content-Type: application/json".
  void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
  const std::vector<std::string>& getHeaders() const { return headers_; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }

  // The callback runs on the main thread with the response. `target` (may be
  // null) is retained by the request until the request itself is released.
  void setResponseCallback(Ref* target, Callback callback);
  // The callback's target; null when none was given.
  Ref* getTarget() const { return target_.get(); }
  const Callback& getCallback() const { return callback_; }

 private:
  HttpRequest() = default;

  std::string url_;
  Type type_ = Type::GET;
  std::string data_;
  std::vector<std::string> headers_;
  std::string tag_;
  RefPtr<Ref> target_;
  Callback callback_;
};

class HttpResponse : public Ref {
 public:
  // True when the exchange completed with an HTTP status 200-299.
  bool isSucceed() const { return succeed_; }
  // The HTTP status code; 0 when no answer arrived (refused, timed out, closed).
  long getResponseCode() const { return code_; }
  // The response body, all its bytes.
  const std::string& getResponseData() const { return data_; }
  // The transfer error text of a failed exchange ("" on success).
  const std::string& getErrorBuffer() const { return error_; }
  // The request answered; never null while the response lives.
  HttpRequest* getHttpRequest() const { return request_.get(); }

 private:
  friend class HttpClient;
  explicit HttpResponse(HttpRequest* request) : request_(request) {}

  RefPtr<HttpRequest> request_;
  bool succeed_ = false;
  long code_ = 0;
  std::string data_;
  std::string error_;
};

class HttpClient {
 public:
  // The longest answer body kept. A longer answer ends the transfer and the
  // exchange fails; nothing we talk to answers more than a few bytes, and an
  // answer of any size must not be read into memory.
  static constexpr size_t kMaxResponseBytes = 64 * 1024;

  // The current engine's client, made on first use. Never null.
  static HttpClient* getInstance();
  // Stops the worker (an exchange in progress is aborted), drops every
  // pending request without calling its callback, and frees the client.
  static void destroyInstance();

  // Queues the request for the worker; retains it until its response has
  // been handled by dispatchResponses(). A null request is ignored.
  void send(HttpRequest* request);
  // Main thread: runs the callbacks of every exchange finished so far, in the
  // order they finished, then releases those requests.
  void dispatchResponses();
  // Requests sent and not yet handled by dispatchResponses().
  size_t pendingCount() const;
  // Exchanges finished whose responses wait for the next dispatchResponses(); any thread.
  size_t finishedCount() const;

  // Seconds allowed to establish the connection (default 10, at least 1).
  void setTimeoutForConnect(int seconds);
  int getTimeoutForConnect() const;
  // Seconds allowed for the whole exchange (default 30, at least 1).
  void setTimeoutForRead(int seconds);
  int getTimeoutForRead() const;

  // One exchange as the worker thread hands it to the transport, and what came of it.
  struct Job {
    uint64_t id = 0;
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<std::string> headers;
    std::string body;
    int connectTimeout = 0;
    int totalTimeout = 0;
  };
  struct Result {
    uint64_t id = 0;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
  };
  // How exchanges are made on the worker thread: libcurl on the desktop, the
  // Java host's HTTP stack (MirthwickHttp) in a library built without libcurl.
  class Transport {
   public:
    virtual ~Transport() = default;
    // Worker thread: makes the exchange (the body kept to kMaxResponseBytes;
    // a longer answer is a failure saying so).
    virtual Result perform(const Job& job) = 0;
    // Any thread: the exchange in progress ends soon, and every later one fails at once.
    virtual void abort() = 0;
  };
  using TransportFactory = std::unique_ptr<Transport> (*)();
  // The transport every client made from now on uses; nullptr: the build's own.
  static void setTransportFactory(TransportFactory factory);

 private:
  friend class Engine;
  friend struct std::default_delete<HttpClient>;
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The platform's way of sending (the transport on a worker thread, or the
  // browser's fetch): starts the exchange of `job`, whose Result reaches results_.
  void startTransfer(Job job);
  // Aborts every exchange in progress; no Result of theirs arrives after it.
  void stopTransfers();
  void workerLoop();

  std::unique_ptr<Transport> transport_;  // made with the worker; unused in the browser

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Result> results_;
  bool stopping_ = false;
  std::thread worker_;

  // Main thread only.
  std::map<uint64_t, RefPtr<HttpRequest>> inFlight_;
  uint64_t nextId_ = 1;
  int connectTimeout_ = 10;
  int totalTimeout_ = 30;
};

}  // namespace mw
