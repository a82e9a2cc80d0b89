/*
 * Runs a cpp-httplib server on its own thread and answers POST and GET requests with replies the
 * test chose beforehand. One handler serves both: it records the request, takes the next queued
 * reply or else the default, and acts on the reply's kind. Handlers run on the library's threads
 * while the test calls the accessors, so one mutex guards the record, the replies and the stop
 * flag. One condition variable wakes both tests waiting for requests and handlers holding back an
 * answer.
 */
#include "net/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace nettest {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    Reply reply;
    {
      // Recording and choosing the reply share one lock, so requests arriving together take queued
      // replies in the order they are recorded.
      std::lock_guard<std::mutex> lock(mutex_);
      ReceivedRequest r{req.method, req.path, req.get_header_value("Content-Type"), req.body, {}};
      for (const auto& [name, value] : req.headers) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        r.headers.emplace_back(lower, value);
      }
      received_.push_back(std::move(r));
      reply = replies_.empty() ? defaultReply_ : replies_.front();
      if (!replies_.empty()) replies_.pop_front();
    }
    changed_.notify_all();
    switch (reply.kind) {
      case Reply::kText:
        res.set_content(reply.body, "text/plain");
        break;
      case Reply::kStatus500:
        res.status = 500;
        res.set_content(reply.body, "text/plain");
        break;
      case Reply::kClose:
        // Announces a body, then the provider fails: the connection is closed mid-answer.
        res.set_content_provider(16, "text/plain",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        break;
      case Reply::kHuge:
        res.set_content_provider(Reply::kHugeBodyBytes, "text/plain",
                                 [](size_t offset, size_t length, httplib::DataSink& sink) {
                                   static const std::string piece(64 * 1024, '0');
                                   (void)offset;
                                   // Sends at most 64 KiB a call and is called again for the rest:
                                   // 16 MiB takes 256 full pieces, and min() trims a shorter
                                   // remainder.
                                   return sink.write(piece.data(), std::min(length, piece.size()));
                                 });
        break;
      case Reply::kHang: {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waiting releases the mutex, so other requests are still recorded; their notifications
        // leave stopping_ false and the wait goes on.
        changed_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_; });
        res.set_content("0", "text/plain");
        break;
      }
    }
  };
  server_->Post(".*", handler);
  server_->Get(".*", handler);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server could not bind");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  for (int i = 0; i < 1000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LoopbackServer::~LoopbackServer() {
  {
    // The flag is set before the join, or a handler holding back its answer could delay shutdown
    // until its 30 seconds ran out.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string ReceivedRequest::header(const std::string& name) const {
  for (const auto& [n, v] : headers) {
    if (n == name) return v;
  }
  return "";
}

bool ReceivedRequest::hasHeader(const std::string& name) const {
  for (const auto& h : headers) {
    if (h.first == name) return true;
  }
  return false;
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::setDefaultReply(Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  defaultReply_ = std::move(reply);
}

void LoopbackServer::queueReply(Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_.push_back(std::move(reply));
}

std::vector<ReceivedRequest> LoopbackServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

size_t LoopbackServer::receivedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_.size();
}

bool LoopbackServer::waitForRequests(size_t count, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // received_ is never cleared, so the count is a total since construction: after two requests,
  // waiting for one more takes count 3.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received_.size() >= count; });
}

}  // namespace nettest
