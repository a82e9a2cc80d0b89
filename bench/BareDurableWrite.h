#pragma once
// The least a durable replace of a file needs, with nothing of the store
// around it: write a temporary file, sync it, rename it over the file, sync
// the folder. The baseline cases of the store and push benchmarks.
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The file's bytes are the pieces one after the other, written as they are (no copy).
inline bool bareDurableWrite(const std::string& folder, const std::string& name,
                             const std::vector<const std::string*>& pieces) {
  const std::string path = folder + "/" + name, tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::vector<iovec> parts;
  size_t total = 0;
  for (const std::string* p : pieces) {
    parts.push_back(iovec{const_cast<char*>(p->data()), p->size()});
    total += p->size();
  }
  bool ok = ::writev(fd, parts.data(), static_cast<int>(parts.size())) == static_cast<ssize_t>(total) &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = ok && dfd >= 0 && ::fsync(dfd) == 0;
  if (dfd >= 0) ::close(dfd);
  return ok;
}

inline bool bareDurableWrite(const std::string& folder, const std::string& name, const std::string& bytes) {
  return bareDurableWrite(folder, name, std::vector<const std::string*>{&bytes});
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
