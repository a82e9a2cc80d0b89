#include "net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>

#include "core/Log.h"
#include "core/Trace.h"

namespace mw {

namespace {

HttpClient* g_instance = nullptr;

// The URL as the trace shows it: user info and query dropped, so a
// credential or token carried in the address never reaches the trace.
std::string urlForTrace(const std::string& url) {
  std::string out = url;
  size_t cut = out.find_first_of("?#");
  if (cut != std::string::npos) out.erase(cut);
  size_t scheme = out.find("://");
  size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  size_t hostEnd = out.find('/', hostStart);
  size_t at = out.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
  if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
  return out;
}

size_t appendBody(char* data, size_t size, size_t count, void* userdata) {
  static_cast<std::string*>(userdata)->append(data, size * count);
  return size * count;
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

HttpClient* HttpClient::getInstance() {
  if (!g_instance) {
    // curl_global_init is not thread-safe; the first use is on the main thread.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    g_instance = new HttpClient();
  }
  return g_instance;
}

void HttpClient::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // Pending requests are released unanswered (their targets with them).
  inFlight_.clear();
}

// At least one second: curl reads 0 as "no limit", and a request must never wait forever.
void HttpClient::setTimeoutForConnect(int seconds) { connectTimeout_ = seconds > 1 ? seconds : 1; }
int HttpClient::getTimeoutForConnect() const { return connectTimeout_; }
void HttpClient::setTimeoutForRead(int seconds) { totalTimeout_ = seconds > 1 ? seconds : 1; }
int HttpClient::getTimeoutForRead() const { return totalTimeout_; }

size_t HttpClient::pendingCount() const { return inFlight_.size(); }

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  Job job;
  job.id = nextId_++;
  job.url = request->getUrl();
  job.type = request->getRequestType();
  job.headers = request->getHeaders();
  job.body = request->getRequestData();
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

  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread(&HttpClient::workerLoop, this);
  }
  wake_.notify_one();
}

void HttpClient::dispatchResponses() {
  std::deque<Result> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished.swap(results_);
  }
  for (Result& result : finished) {
    auto it = inFlight_.find(result.id);
    if (it == inFlight_.end()) continue;
    RefPtr<HttpRequest> request = it->second;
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
    response->release();
  }
}

void HttpClient::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Result result = perform(job);
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    results_.push_back(std::move(result));
  }
}

int HttpClient::progressCallback(void* client, long long, long long, long long, long long) {
  auto* self = static_cast<HttpClient*>(client);
  std::lock_guard<std::mutex> lock(self->mutex_);
  return self->stopping_ ? 1 : 0;  // non-zero aborts the transfer
}

HttpClient::Result HttpClient::perform(const Job& job) {
  Result result;
  result.id = job.id;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "could not start a transfer";
    return result;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  struct curl_slist* headers = nullptr;
  for (const std::string& line : job.headers) headers = curl_slist_append(headers, line.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  // Only plain and secure HTTP; a setting pointing at file:// or another
  // scheme fails instead of reading or writing something else.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job.totalTimeout));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpClient::progressCallback);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (job.type == HttpRequest::Type::POST) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }

  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  result.code = status;
  if (code == CURLE_OK) {
    result.succeed = status >= 200 && status < 300;
    if (!result.succeed) result.error = "HTTP status " + std::to_string(status);
  } else {
    result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    result.body.clear();
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

}  // namespace mw
