#pragma once
// The least a durable replace of a file needs, with nothing of the store
// around it: write a temporary file, sync it, rename it over the file, sync
// the folder. The baseline cases of the store and push benchmarks.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline bool bareDurableWrite(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::string path = folder + "/" + name, tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = ok && dfd >= 0 && ::fsync(dfd) == 0;
  if (dfd >= 0) ::close(dfd);
  return ok;
}

// A private folder on the same disk as the build, removed afterwards.
struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mwbench-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
  }
  ~BenchFolder() {
    std::error_code ec;
    if (path != ".") std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

}  // namespace bench
