#pragma once
// The process's own view of its memory, from /proc (Linux): what is resident
// now and the most that has been. 0 where /proc cannot be read.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mwbench {

// Resident set size now, in bytes (/proc/self/statm, second field).
inline double residentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  const int read = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

// The highest resident set size of the process so far, in bytes (VmHWM in /proc/self/status).
inline double peakResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) {
      kb = std::strtod(line + 6, nullptr);
      break;
    }
  }
  std::fclose(f);
  return kb * 1024;
}

constexpr double kMB = 1024.0 * 1024.0;

// Whether this build runs under AddressSanitizer, which keeps freed memory in
// quarantine: a figure of memory given back means nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

}  // namespace mwbench
