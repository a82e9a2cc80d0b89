#pragma once
// Platform log: one formatted diagnostic line per call.
// The format is always a literal of ours; outside text goes in as a "%s" argument.
#include <functional>
#include <string>

namespace mw {

// Writes one line (a trailing newline is added) to the log sinks: stderr and,
// when someone listens, the trace as kind "log". Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the stderr sink (tests capture lines; the desktop host may silence
// stderr). Pass nullptr to restore stderr. Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace mw
