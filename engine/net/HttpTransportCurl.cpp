// The desktop's HTTP transport: libcurl on one worker thread. The worker
// sees only plain copies of a request and hands its results back through
// the queue the main thread drains.
#include <curl/curl.h>
#include <strings.h>

#include <cstring>

#include "net/HttpClient.h"

namespace mw {
namespace {

// The answer body as it arrives, cut off at the limit.
struct BodySink {
  std::string body;
  bool overflow = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* userdata) {
  auto* sink = static_cast<BodySink*>(userdata);
  const size_t n = size * count;
  if (n > HttpClient::kMaxResponseBytes - sink->body.size()) {
    sink->overflow = true;
    return 0;  // taking less than offered ends the transfer
  }
  sink->body.append(data, n);
  return n;
}

// Case-insensitive: does one of the lines set header `name`?
bool namesHeader(const std::vector<std::string>& lines, const char* name) {
  const size_t n = std::strlen(name);
  for (const std::string& line : lines) {
    if (line.size() > n && line[n] == ':' && strncasecmp(line.c_str(), name, n) == 0) return true;
  }
  return false;
}

}  // namespace

void HttpClient::startTransfer(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // curl_global_init is not thread-safe: it runs here, on the main thread,
    // before the worker exists.
    if (!worker_.joinable()) curl_global_init(CURL_GLOBAL_DEFAULT);
    jobs_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread(&HttpClient::workerLoop, this);
  }
  wake_.notify_one();
}

void HttpClient::stopTransfers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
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
  // libcurl adds these two of its own unless told not to ("Name:" with no
  // value removes a header): the protocols we speak name neither, and
  // "Expect: 100-continue" holds every large body back for a round trip.
  if (!namesHeader(job.headers, "Accept")) headers = curl_slist_append(headers, "Accept:");
  if (!namesHeader(job.headers, "Expect")) headers = curl_slist_append(headers, "Expect:");
  BodySink sink;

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
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpClient::progressCallback);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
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
    result.body = std::move(sink.body);
    if (!result.succeed) result.error = "HTTP status " + std::to_string(status);
  } else if (sink.overflow) {
    result.error = "the answer is longer than " + std::to_string(kMaxResponseBytes) + " bytes; the transfer was ended";
  } else {
    result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

}  // namespace mw
