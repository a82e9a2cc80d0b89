#include "InstallLayout.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

namespace mw {

std::vector<std::string> shareDirCandidates(const std::string& binaryFolder) {
  namespace fs = std::filesystem;
  const fs::path bin(binaryFolder.empty() ? "." : binaryFolder);
  // Installed program (<bindir>), installed library (<libdir>/mirthwick), and
  // the build folder, where the program and the library sit at the top.
  const fs::path candidates[] = {bin / MIRTHWICK_SHARE_FROM_BIN, bin / MIRTHWICK_SHARE_FROM_LIB,
                                 bin / MIRTHWICK_SHARE_IN_BUILD};
  std::vector<std::string> out;
  for (const fs::path& c : candidates) {
    const std::string path = c.lexically_normal().string();
    bool seen = false;
    for (const std::string& o : out) seen = seen || o == path;
    if (!seen) out.push_back(path);
  }
  return out;
}

InstallLayout findInstallLayout(const std::string& binaryFolder) {
  const std::vector<std::string> candidates = shareDirCandidates(binaryFolder);
  for (const std::string& c : candidates) {
    std::error_code ec;
    if (std::filesystem::is_directory(c + "/data", ec)) return InstallLayout{c};
  }
  return InstallLayout{candidates.front()};
}

std::string binaryFolder() {
  // A shared object (libmirthwick.so loaded by a Java process) is named by its
  // link map; the main program's entry there has an empty name, and SDL reads
  // the program's own path from the system instead.
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&binaryFolder), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) &&
      map && map->l_name && map->l_name[0] != '\0') {
    std::error_code ec;
    const std::filesystem::path lib = std::filesystem::canonical(map->l_name, ec);
    if (!ec) return lib.parent_path().string();
  }
  std::string folder;
  if (char* base = SDL_GetBasePath()) {
    folder = base;
    SDL_free(base);
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

const InstallLayout& installLayout() {
  static const InstallLayout layout = findInstallLayout(binaryFolder());
  return layout;
}

}  // namespace mw
