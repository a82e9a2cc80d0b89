/*
 * The main-thread half of the client. send() turns a request into a Job of plain copies, files the
 * request in inFlight_ under a new id and passes the job to startTransfer(). Finished Results come
 * back through results_, which is shared with the sending side under mutex_; dispatchResponses()
 * matches them to requests by id, wraps each in an HttpResponse and runs the callback. A request
 * must be in inFlight_ before its transfer starts, or its result would find no owner.
 */
#include "net/HttpClient.h"

#include <atomic>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Trace.h"

namespace mw {

namespace {

// The URL as the trace shows it: user info and query dropped, so a
// credential or token carried in the address never reaches the trace.
std::string urlForTrace(const std::string& url) {
  // Example: user:pw@host/a?k=1 is first cut to user:pw@host/a, then the erase up to and including
  // the '@' leaves host/a. Without a scheme the host part starts at 0.
  std::string out = url;
  size_t cut = out.find_first_of("?#");
  if (cut != std::string::npos) out.erase(cut);
  size_t scheme = out.find("://");
  size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  size_t hostEnd = out.find('/', hostStart);
  // Searching backwards from the first slash after the host ignores an '@' in the path, and finds
  // the last one before the host.
  size_t at = out.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
  if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
  return out;
}

const char* typeName(HttpRequest::Type type) {
  switch (type) {
    case HttpRequest::Type::GET: return "GET";
    case HttpRequest::Type::POST: return "POST";
    default: return "UNKNOWN";
  }
}

}  // namespace

HttpRequest* HttpRequest::create() {
  auto* request = new HttpRequest();
  request->autorelease();
  return request;
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
  target_ = RefPtr<Ref>(target);
  callback_ = std::move(callback);
}

HttpClient* HttpClient::getInstance() { return &Engine::current().http(); }

void HttpClient::destroyInstance() {
  if (Engine* engine = Engine::currentIfExists()) engine->destroyHttp();
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  // First, because it joins the worker: a std::thread destroyed while joinable terminates the
  // program, and the worker uses the queues and the mutex.
  stopTransfers();
  // Pending requests are released unanswered (their targets with them).
  inFlight_.clear();
}

// At least one second: curl reads 0 as "no limit", and a request must never wait forever.
void HttpClient::setTimeoutForConnect(int seconds) { connectTimeout_ = seconds > 1 ? seconds : 1; }
int HttpClient::getTimeoutForConnect() const { return connectTimeout_; }
void HttpClient::setTimeoutForRead(int seconds) { totalTimeout_ = seconds > 1 ? seconds : 1; }
int HttpClient::getTimeoutForRead() const { return totalTimeout_; }

size_t HttpClient::pendingCount() const { return inFlight_.size(); }

size_t HttpClient::finishedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return results_.size();
}

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  Job job;
  job.id = nextId_++;
  job.url = request->getUrl();
  job.type = request->getRequestType();
  job.headers = request->getHeaders();
  // Leaves the request's own body empty, so the trace below takes the length from the job, and
  // must do so before the job is moved away.
  job.body = request->takeRequestData();
  job.connectTimeout = connectTimeout_;
  job.totalTimeout = totalTimeout_;
  inFlight_.emplace(job.id, RefPtr<HttpRequest>(request));

  if (Trace::active()) {
    Trace::emit(TraceEvent("http")
                    .add("direction", "request")
                    .add("method", typeName(job.type))
                    .add("url", urlForTrace(job.url))
                    .add("tag", request->getTag())
                    .add("length", static_cast<int64_t>(job.body.size())));
  }

  startTransfer(std::move(job));
}

void HttpClient::dispatchResponses() {
  std::deque<Result> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock covers only the swap. A callback may call send(), which can take the same
    // non-recursive mutex, and results arriving meanwhile wait for the next call.
    finished.swap(results_);
  }
  for (Result& result : finished) {
    auto it = inFlight_.find(result.id);
    if (it == inFlight_.end()) continue;
    RefPtr<HttpRequest> request = it->second;
    // Erased before the callback runs, so pendingCount() no longer counts this request there.
    inFlight_.erase(it);

    auto* response = new HttpResponse(request.get());
    response->succeed_ = result.succeed;
    response->code_ = result.code;
    response->data_ = std::move(result.body);
    response->error_ = std::move(result.error);

    if (Trace::active()) {
      TraceEvent event("http");
      event.add("direction", "response")
          .add("url", urlForTrace(request->getUrl()))
          .add("tag", request->getTag())
          .add("status", static_cast<int64_t>(response->code_))
          .add("success", response->succeed_)
          .add("length", static_cast<int64_t>(response->data_.size()));
      if (!response->error_.empty()) event.add("error", response->error_);
      Trace::emit(event);
    }
    if (!response->succeed_) {
      mw::log("http: request to %s (tag \"%s\") failed: %s", urlForTrace(request->getUrl()).c_str(),
              request->getTag().c_str(), response->error_.c_str());
    }

    // The callback may send new requests or destroy nothing of ours: the
    // request is held by `request` and the response by this scope.
    if (request->getCallback()) request->getCallback()(this, response);
    // A callback that wants the response after it returns must retain it.
    response->release();
  }
}

}  // namespace mw
