#pragma once
// Drives the HTTP client's main-thread side the way the director does.
#include <chrono>
#include <thread>

#include "net/HttpClient.h"

namespace nettest {

// Dispatches finished responses until none is pending; false when requests
// are still pending after `timeoutMs` of real time.
inline bool dispatchUntilIdle(int timeoutMs = 10000) {
  mw::HttpClient* client = mw::HttpClient::getInstance();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    client->dispatchResponses();
    if (client->pendingCount() == 0) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Waits, without dispatching, until `count` exchanges have finished and wait
// for dispatchResponses(); false when they have not after `timeoutMs` of real time.
inline bool waitForFinished(size_t count, int timeoutMs = 10000) {
  mw::HttpClient* client = mw::HttpClient::getInstance();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (client->finishedCount() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace nettest
