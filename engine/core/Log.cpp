/*
 * Formats a message into one string, hands it to the installed sink or else to stderr, then to the
 * trace if active; one mutex guards the sink.
 */
#include "core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/Trace.h"

namespace mw {
namespace {
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& sinkSlot() {
  static LogSink sink;
  return sink;
}
}  // namespace

LogSink setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  LogSink old = std::move(sinkSlot());
  sinkSlot() = std::move(sink);
  return old;
}

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Measuring the length uses up an argument list, so it runs on a copy and args stays fresh for
  // the real formatting.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (n > 0) {
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    line.assign(buf.data(), static_cast<size_t>(n));
  }
  va_end(args);
  {
    // The sink runs with this lock held, so it must not call log() or setLogSink() itself.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sinkSlot()) {
      sinkSlot()(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }
  if (Trace::active()) Trace::emit(TraceEvent("log").add("line", line));
}

}  // namespace mw
