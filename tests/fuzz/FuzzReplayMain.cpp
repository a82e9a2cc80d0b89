// Runs a fuzz target over files instead of libFuzzer's generated inputs: each
// argument is a file or a folder of files (the checked-in corpus, a crash
// input). A failed check aborts, so ctest reports the target as failed; the
// name of the input being run is printed first so the failure names it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

bool runFile(const std::filesystem::path& path) {
  std::string data;
  if (!mwfuzz::readWholeFile(path.string(), data)) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  std::fprintf(stderr, "running %s (%zu bytes)\n", path.c_str(), data.size());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
    return 2;
  }
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    std::filesystem::path arg(argv[i]);
    if (std::filesystem::is_directory(arg, ec)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, ec)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else if (std::filesystem::exists(arg, ec)) {
      files.push_back(arg);
    } else {
      std::fprintf(stderr, "no such file or folder: %s\n", argv[i]);
      return 2;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "no inputs under the given folders\n");
    return 2;
  }
  std::sort(files.begin(), files.end());  // the same order on every machine
  for (const auto& f : files) {
    if (!runFile(f)) return 2;
  }
  std::fprintf(stderr, "%zu inputs ran without a failed check\n", files.size());
  return 0;
}
