#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTarget.h"
#include "core/Log.h"

namespace mwfuzz {

void quietLog() {
  static const bool quiet = (mw::setLogSink([](const std::string&) {}), true);
  (void)quiet;
}

const std::string& scratchDir() {
  // Never destroyed: the exit handler below still needs the name.
  static const std::string* dir = new std::string([] {
    struct stat st;
    const std::string base = (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) ? "/dev/shm" : "/tmp";
    const std::string prefix = "mirthwick-fuzz-";
    std::error_code ec;
    // libFuzzer ends a timed run with _Exit, past the exit handler below:
    // folders of processes that are gone are removed here instead.
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
      }
    }
    std::string path = base + "/" + prefix + std::to_string(::getpid());
    std::filesystem::remove_all(path, ec);
    if (!std::filesystem::create_directories(path, ec)) {
      std::fprintf(stderr, "fuzz: cannot make the scratch folder %s\n", path.c_str());
      std::abort();
    }
    // Removed when the process ends normally (libFuzzer's crash exits keep it for a look).
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratchDir(), ignored);
    });
    return path;
  }());
  return *dir;
}

void clearScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

void writeFileOrDie(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

bool readWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace mwfuzz
