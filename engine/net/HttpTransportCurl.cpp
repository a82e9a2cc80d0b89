// The desktop's HTTP transport: libcurl, called on the client's worker thread.
//
// libcurl is opened when the first request is made, not linked: with the TLS,
// Kerberos, LDAP and other libraries it brings, loading it costs a start of
// the program about as much again as all the rest of its libraries, and most
// runs (every one without analytics) send nothing.
#include <curl/curl.h>
#include <strings.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "net/HttpClient.h"
#include "net/HttpTransports.h"
#include "platform/RuntimeLibrary.h"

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

// The few libcurl functions the transport calls, from the library opened at run time.
struct CurlApi {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  void (*easy_cleanup)(CURL*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// Opens libcurl (the soname this build compiled against) once; nullptr, with
// `error` set, when it or one of its functions is missing.
const CurlApi* openCurl(std::string& error) {
  static CurlApi api;
  static std::string failure;
  static const bool opened = [] {
    RuntimeLibrary library(MIRTHWICK_CURL_SONAME, "libcurl");
    library.find(api.global_init, "curl_global_init");
    library.find(api.easy_init, "curl_easy_init");
    library.find(api.easy_setopt, "curl_easy_setopt");
    library.find(api.easy_perform, "curl_easy_perform");
    library.find(api.easy_getinfo, "curl_easy_getinfo");
    library.find(api.easy_strerror, "curl_easy_strerror");
    library.find(api.easy_cleanup, "curl_easy_cleanup");
    library.find(api.slist_append, "curl_slist_append");
    library.find(api.slist_free_all, "curl_slist_free_all");
    failure = library.failure();
    const bool complete = library.complete();
    if (complete) api.global_init(CURL_GLOBAL_DEFAULT);
    return complete;
  }();
  if (!opened) error = failure;
  return opened ? &api : nullptr;
}

class CurlTransport : public HttpClient::Transport {
 public:
  // On the main thread, before the worker exists: libcurl's global set-up is
  // not thread-safe. A library that cannot be opened fails every request.
  CurlTransport() : curl_(openCurl(loadError_)) {}
  HttpClient::Result perform(const HttpClient::Job& job) override;
  void abort() override { aborted_ = true; }

 private:
  static int progressCallback(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlTransport*>(self)->aborted_.load() ? 1 : 0;  // non-zero aborts the transfer
  }
  std::string loadError_;
  const CurlApi* curl_;
  std::atomic<bool> aborted_{false};
};

HttpClient::Result CurlTransport::perform(const HttpClient::Job& job) {
  HttpClient::Result result;
  if (aborted_) {
    result.error = "the client stopped";
    return result;
  }
  result.id = job.id;
  if (!curl_) {
    result.error = loadError_;
    return result;
  }
  const CurlApi& api = *curl_;
  CURL* curl = api.easy_init();
  if (!curl) {
    result.error = "could not start a transfer";
    return result;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  struct curl_slist* headers = nullptr;
  for (const std::string& line : job.headers) headers = api.slist_append(headers, line.c_str());
  // libcurl adds these two of its own unless told not to ("Name:" with no
  // value removes a header): the protocols we speak name neither, and
  // "Expect: 100-continue" holds every large body back for a round trip.
  if (!namesHeader(job.headers, "Accept")) headers = api.slist_append(headers, "Accept:");
  if (!namesHeader(job.headers, "Expect")) headers = api.slist_append(headers, "Expect:");
  BodySink sink;

  api.easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  // Only plain and secure HTTP; a setting pointing at file:// or another
  // scheme fails instead of reading or writing something else.
  api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
  api.easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job.totalTimeout));
  api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  api.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlTransport::progressCallback);
  api.easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (job.type == HttpRequest::Type::POST) {
    api.easy_setopt(curl, CURLOPT_POST, 1L);
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
    api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
  } else {
    api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }

  CURLcode code = api.easy_perform(curl);
  long status = 0;
  api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  result.code = status;
  if (code == CURLE_OK) {
    result.succeed = status >= 200 && status < 300;
    result.body = std::move(sink.body);
    if (!result.succeed) result.error = "HTTP status " + std::to_string(status);
  } else if (sink.overflow) {
    result.error =
        "the answer is longer than " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes; the transfer was ended";
  } else {
    result.error = errorBuffer[0] ? errorBuffer : api.easy_strerror(code);
  }
  api.slist_free_all(headers);
  api.easy_cleanup(curl);
  return result;
}

}  // namespace

std::unique_ptr<HttpClient::Transport> createCurlHttpTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace mw
