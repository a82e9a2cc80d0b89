/*
 * A mutex-guarded vector: post appends until kLimit events wait, and take hands over the whole
 * batch, which also re-arms the overflow log line.
 */
#include "HostEvents.h"

#include <mutex>

#include "core/Log.h"

namespace {
std::mutex g_lock;
std::vector<HostEvent> g_queue;  // guarded by g_lock
bool g_overflowLogged = false;   // guarded by g_lock
}  // namespace

bool HostEvents::post(const HostEvent& event) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (g_queue.size() >= kLimit) {
    if (!g_overflowLogged) mw::log("MirthwickRenderer: %zu host events wait for a frame; newer ones are dropped", kLimit);
    g_overflowLogged = true;
    return false;
  }
  g_queue.push_back(event);
  return true;
}

std::vector<HostEvent> HostEvents::take() {
  std::vector<HostEvent> out;
  std::lock_guard<std::mutex> lock(g_lock);
  // Swapping keeps the lock brief; events posted while the batch is applied wait for the next
  // take.
  out.swap(g_queue);
  g_overflowLogged = false;
  return out;
}
