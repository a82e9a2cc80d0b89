#include "core/Trace.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sstream>

namespace mw {

std::atomic<bool> Trace::active_{false};

namespace {
std::recursive_mutex& traceMutex() {
  static std::recursive_mutex m;
  return m;
}
Trace::Listener& listenerSlot() {
  static Trace::Listener l;
  return l;
}

// One scalar written by jsoncpp: strings escaped as JSON needs (UTF-8 kept as
// it is), numbers with six significant digits, a non-finite number as null.
// The event is not one Json::Value object because an object would sort its
// members, and the trace keeps the fields in the order they were added.
class ScalarWriter {
 public:
  ScalarWriter() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    builder["precision"] = 6;
    builder["precisionType"] = "significant";
    writer_.reset(builder.newStreamWriter());
  }
  void append(std::string& out, const Json::Value& value) {
    stream_.str(std::string());
    writer_->write(value, &stream_);
    out += stream_.str();
  }

 private:
  std::unique_ptr<Json::StreamWriter> writer_;
  std::ostringstream stream_;
};

Json::Value toJson(const TraceValue& value) {
  if (auto s = std::get_if<std::string>(&value)) return Json::Value(*s);
  if (auto i = std::get_if<int64_t>(&value)) return Json::Value(Json::Int64(*i));
  // jsoncpp writes an infinity as 1e+9999, which readers (its own too) refuse.
  if (auto d = std::get_if<double>(&value)) return std::isfinite(*d) ? Json::Value(*d) : Json::Value();
  return Json::Value(std::get<bool>(value));
}
}  // namespace

std::string TraceEvent::text(const char* key) const {
  for (const auto& f : fields) {
    if (f.first != key) continue;
    if (auto s = std::get_if<std::string>(&f.second)) return *s;
    if (auto i = std::get_if<int64_t>(&f.second)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&f.second)) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", *d);
      return buf;
    }
    if (auto b = std::get_if<bool>(&f.second)) return *b ? "true" : "false";
  }
  return "";
}

void Trace::setListener(Listener listener) {
  std::lock_guard<std::recursive_mutex> lock(traceMutex());
  listenerSlot() = std::move(listener);
  active_.store(static_cast<bool>(listenerSlot()), std::memory_order_relaxed);
}

void Trace::emit(const TraceEvent& event) {
  std::lock_guard<std::recursive_mutex> lock(traceMutex());
  if (listenerSlot()) listenerSlot()(event);
}

std::string traceEventToJson(const TraceEvent& event) {
  // Events come from the main thread and the HTTP worker; each thread keeps its own writer.
  thread_local ScalarWriter writer;
  std::string out = "{\"kind\":";
  writer.append(out, Json::Value(event.kind));
  for (const auto& f : event.fields) {
    out += ',';
    writer.append(out, Json::Value(f.first));
    out += ':';
    writer.append(out, toJson(f.second));
  }
  out += '}';
  return out;
}

}  // namespace mw
