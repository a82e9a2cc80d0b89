// The desktop's HTTP transport: libcurl, called on the client's worker thread.
#include <curl/curl.h>
#include <strings.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "net/HttpClient.h"
#include "net/HttpTransports.h"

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

class CurlTransport : public HttpClient::Transport {
 public:
  // On the main thread, before the worker exists: libcurl's global set-up is not thread-safe.
  CurlTransport() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  HttpClient::Result perform(const HttpClient::Job& job) override;
  void abort() override { aborted_ = true; }

 private:
  static int progressCallback(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlTransport*>(self)->aborted_.load() ? 1 : 0;  // non-zero aborts the transfer
  }
  std::atomic<bool> aborted_{false};
};

HttpClient::Result CurlTransport::perform(const HttpClient::Job& job) {
  HttpClient::Result result;
  if (aborted_) {
    result.error = "the client stopped";
    return result;
  }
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
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlTransport::progressCallback);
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
    result.error =
        "the answer is longer than " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes; the transfer was ended";
  } else {
    result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

}  // namespace

std::unique_ptr<HttpClient::Transport> createCurlHttpTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace mw
