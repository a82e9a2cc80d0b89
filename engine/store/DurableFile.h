#pragma once
// Replacing a file so that a kill or a power cut at any moment leaves a
// whole file behind: the store's way to disk (it reads through
// FileUtils::readBounded).
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class DurableFile {
 public:
  // Replaces the file at `path` with `data`: writes `temporary` (mode 0600),
  // syncs it, keeps the file it replaces at `previous` (the last good
  // generation; "" keeps none), renames `temporary` to `path`, syncs the
  // folder and ends with the platform's storage sync. When it returns true
  // the data survives a power cut; on false `failure` names the step and
  // the error, `temporary` is gone and the old file is at `path` (on a
  // platform without hard links possibly only at `previous`).
  static bool replace(const std::string& path, const std::string& temporary, const std::string& previous,
                      const std::string& data, std::string& failure);
  // The same with the file's bytes given as pieces, one after the other, each
  // written where it lies (no copy into one buffer first).
  static bool replace(const std::string& path, const std::string& temporary, const std::string& previous,
                      const std::vector<std::string_view>& pieces, std::string& failure);

  // Removes what a writer killed inside replace() may have left: the
  // temporary file (never acknowledged) and the half-made second name of
  // the previous generation.
  static void removeLeftovers(const std::string& temporary, const std::string& previous);

  // Renames `path` to the first free "<path>.damaged-N". True with the new
  // name in `aside`; false (errno kept) when it cannot.
  static bool moveAside(const std::string& path, std::string& aside);

  // True when something (of any kind) is at `path`.
  static bool exists(const std::string& path);
};

}  // namespace mw
