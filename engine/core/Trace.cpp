#include "core/Trace.h"

#include <cstdio>
#include <mutex>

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

void appendJsonString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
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
  std::string out = "{\"kind\":";
  appendJsonString(out, event.kind);
  for (const auto& f : event.fields) {
    out += ',';
    appendJsonString(out, f.first);
    out += ':';
    if (auto s = std::get_if<std::string>(&f.second)) {
      appendJsonString(out, *s);
    } else if (auto i = std::get_if<int64_t>(&f.second)) {
      out += std::to_string(*i);
    } else if (auto d = std::get_if<double>(&f.second)) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.6g", *d);
      out += buf;
    } else if (auto b = std::get_if<bool>(&f.second)) {
      out += *b ? "true" : "false";
    }
  }
  out += '}';
  return out;
}

}  // namespace mw
