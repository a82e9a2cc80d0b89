// The browser's HTTP transport: emscripten_fetch over the page's fetch/XHR.
// There is no worker thread: the browser runs the exchange and calls back on
// the main thread between frames, and the callbacks only queue a Result for
// dispatchResponses(), exactly as the desktop's worker does. A server on
// another origin than the page must allow it with CORS headers.
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "net/HttpClient.h"

namespace mw {
namespace {

// One exchange in progress: the header texts must outlive the fetch call.
struct Transfer {
  HttpClient* client = nullptr;
  uint64_t id = 0;
  std::vector<std::string> headerTexts;
  std::vector<const char*> headerPointers;
  std::string body;
  emscripten_fetch_t* fetch = nullptr;
};

// The exchanges of the one client, by request id (main thread only).
std::map<uint64_t, Transfer*>& transfers() {
  static std::map<uint64_t, Transfer*> all;
  return all;
}

bool httpScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  size_t last = text.find_last_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

void HttpClient::startTransfer(Job job) {
  // Runs in a fetch callback (main thread, between frames): the result joins
  // the client's queue and the fetch is freed. The lambda shares this
  // member's access to the client.
  static constexpr auto finish = [](emscripten_fetch_t* fetch, bool transferred) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    Result result;
    result.id = transfer->id;
    result.code = transferred ? static_cast<long>(fetch->status) : 0;
    if (result.code != 0 && fetch->data && fetch->numBytes > 0) {
      result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    result.succeed = result.code >= 200 && result.code < 300;
    if (result.body.size() > kMaxResponseBytes) {
      // The browser read it all; the game still takes no answer past the limit.
      result.succeed = false;
      result.body.clear();
      result.error = "the answer is longer than " + std::to_string(kMaxResponseBytes) + " bytes; the transfer was ended";
    } else if (!result.succeed) {
      result.error = result.code != 0 ? "HTTP status " + std::to_string(result.code)
                                      : std::string("no answer (refused, timed out, or not allowed by CORS)");
    }
    {
      std::lock_guard<std::mutex> lock(transfer->client->mutex_);
      transfer->client->results_.push_back(std::move(result));
    }
    transfers().erase(transfer->id);
    emscripten_fetch_close(fetch);
    delete transfer;
  };
  if (!httpScheme(job.url)) {
    // Only plain and secure HTTP, as on the desktop.
    Result result;
    result.id = job.id;
    result.error = "unsupported protocol";
    std::lock_guard<std::mutex> lock(mutex_);
    results_.push_back(std::move(result));
    return;
  }
  auto* transfer = new Transfer();
  transfer->client = this;
  transfer->id = job.id;
  transfer->body = std::move(job.body);
  for (const std::string& line : job.headers) {
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    transfer->headerTexts.push_back(trimmed(line.substr(0, colon)));
    transfer->headerTexts.push_back(trimmed(line.substr(colon + 1)));
  }
  for (const std::string& text : transfer->headerTexts) transfer->headerPointers.push_back(text.c_str());
  transfer->headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, job.type == HttpRequest::Type::POST ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.requestHeaders = transfer->headerPointers.data();
  if (job.type == HttpRequest::Type::POST) {
    attr.requestData = transfer->body.data();
    attr.requestDataSize = transfer->body.size();
  }
  attr.timeoutMSecs = static_cast<unsigned>(job.totalTimeout) * 1000u;
  attr.userData = transfer;
  attr.onsuccess = [](emscripten_fetch_t* fetch) { finish(fetch, true); };
  // An HTTP error status arrives here too (status set); a network failure has status 0.
  attr.onerror = [](emscripten_fetch_t* fetch) { finish(fetch, fetch->status != 0); };
  transfers()[transfer->id] = transfer;
  transfer->fetch = emscripten_fetch(&attr, job.url.c_str());
}

void HttpClient::stopTransfers() {
  // Closing a fetch in progress aborts it; its callbacks no longer run.
  for (auto& [id, transfer] : transfers()) {
    if (transfer->client != this) continue;
    if (transfer->fetch) emscripten_fetch_close(transfer->fetch);
    delete transfer;
  }
  transfers().clear();
  std::lock_guard<std::mutex> lock(mutex_);
  results_.clear();
}

}  // namespace mw
