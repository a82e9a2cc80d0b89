/*
 * Decides when the engine should call back and what becomes of each event. Every change to the
 * installed flag, the file or the observers ends in updateListener(), which calls Trace only when
 * the answer differs from listening_. An event then runs through onEvent(): first the file line,
 * stamped from the atomic clock, then the observers under their mutex.
 */
#include "TraceRecorder.h"

#include <cinttypes>
#include <filesystem>

#include "core/Log.h"

namespace mw {

TraceRecorder::~TraceRecorder() {
  // The listener captures this, so it has to go before the file and the members do.
  uninstall();
  if (file_) std::fclose(file_);
}

bool TraceRecorder::openFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    log("Trace: cannot write the trace file %s", path.c_str());
    return false;
  }
  // A failed open has already returned, so an earlier trace file stays open and keeps its path.
  if (file_) std::fclose(file_);
  file_ = f;
  path_ = path;
  writeFailed_ = false;
  updateListener();
  return true;
}

void TraceRecorder::install() {
  installed_ = true;
  updateListener();
}

void TraceRecorder::uninstall() {
  installed_ = false;
  updateListener();
}

void TraceRecorder::updateListener() {
  bool wanted = installed_ && file_ != nullptr;
  if (installed_ && !wanted) {
    std::lock_guard<std::mutex> lock(observersMutex_);
    wanted = !observers_.empty();
  }
  // Adding a second observer, for example, changes nothing here, and Trace is left alone.
  if (wanted == listening_) return;
  // Outside observersMutex_: emit() holds the trace lock while it takes that one.
  if (wanted) {
    Trace::setListener([this](const TraceEvent& event) { onEvent(event); });
  } else {
    Trace::setListener(nullptr);
  }
  listening_ = wanted;
}

void TraceRecorder::setClock(uint64_t frame, double seconds) {
  frame_.store(frame);
  seconds_.store(seconds);
}

int TraceRecorder::addObserver(Observer observer) {
  int id = 0;
  {
    std::lock_guard<std::mutex> lock(observersMutex_);
    // Ids count up from 1 and are not reused, so 0 names no observer.
    id = nextObserver_++;
    observers_[id] = std::move(observer);
  }
  updateListener();
  return id;
}

void TraceRecorder::removeObserver(int id) {
  {
    std::lock_guard<std::mutex> lock(observersMutex_);
    observers_.erase(id);
  }
  updateListener();
}

std::string TraceRecorder::formatLine(const TraceEvent& event, uint64_t frame, double seconds) {
  char head[64];
  std::snprintf(head, sizeof head, "{\"frame\":%" PRIu64 ",\"t\":%.4f,", frame, seconds);
  const std::string body = traceEventToJson(event);  // {"kind":...}
  // Dropping the body's opening brace joins both parts into one object: frame 12 at 0.2 s starts
  // {"frame":12,"t":0.2000,"kind":
  return std::string(head) + body.substr(1);
}

void TraceRecorder::onEvent(const TraceEvent& event) {
  if (file_ && !writeFailed_) {
    const std::string line = formatLine(event, frame_.load(), seconds_.load()) + "\n";
    // Flushed line by line, so a reader (the window test) sees events as they happen.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
      writeFailed_ = true;  // reported once; a log line from here would come back into the trace
      std::fprintf(stderr, "Trace: writing %s failed; the trace stops here\n", path_.c_str());
    }
  }
  // Held during the callbacks, so an observer must not add or remove observers from inside one:
  // the mutex is not recursive.
  std::lock_guard<std::mutex> lock(observersMutex_);
  for (auto& observer : observers_) observer.second(event);
}

}  // namespace mw
