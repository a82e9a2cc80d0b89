// The desktop's HTTP transport: libcurl on one worker thread. The worker
// sees only plain copies of a request and hands its results back through
// the queue the main thread drains.
#include <curl/curl.h>

#include "net/HttpClient.h"

namespace mw {
namespace {

size_t appendBody(char* data, size_t size, size_t count, void* userdata) {
  static_cast<std::string*>(userdata)->append(data, size * count);
  return size * count;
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
