// Sending on one worker thread (every build but the browser's): the worker
// sees only plain copies of a request, hands each to the transport, and
// returns the results through the queue the main thread drains.
#include <atomic>

#include "net/HttpClient.h"
#include "net/HttpTransports.h"

namespace mw {
namespace {
std::atomic<HttpClient::TransportFactory> g_factory{nullptr};
}  // namespace

std::unique_ptr<HttpClient::Transport> createBuiltInHttpTransport() {
#if MIRTHWICK_HTTP_THROUGH_JAVA
  return createJavaHttpTransport();
#else
  return createCurlHttpTransport();
#endif
}

void HttpClient::setTransportFactory(TransportFactory factory) { g_factory = factory; }

void HttpClient::startTransfer(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!worker_.joinable()) {
      // Made here, on the main thread, before the worker exists (libcurl's
      // global set-up is not thread-safe; a Java class is found on a Java thread).
      TransportFactory factory = g_factory.load();
      transport_ = factory ? factory() : createBuiltInHttpTransport();
    }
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
  // Outside the lock: the worker takes it as soon as its exchange gives up.
  if (transport_) transport_->abort();
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  transport_.reset();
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
    Result result = transport_->perform(job);
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    results_.push_back(std::move(result));
  }
}

}  // namespace mw
