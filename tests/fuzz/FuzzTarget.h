#pragma once
// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput; it
// is linked either with libFuzzer (`make fuzz`) or with FuzzReplayMain.cpp,
// which feeds it the checked-in corpus in the plain suite.
//
// A target states what must hold for any input with FUZZ_CHECK: a broken
// promise prints the condition and aborts, which libFuzzer records as a crash
// with its input and the replayer turns into a failed test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace mwfuzz {

[[noreturn]] inline void checkFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
  std::abort();
}

// Silences the engine log (every damaged input logs a line) for the whole run.
void quietLog();

// A private scratch folder on a RAM-backed file system when there is one
// (store writes fsync), made on first use and emptied by clearScratch().
const std::string& scratchDir();
void clearScratch();

// Writes `text` to `path`; aborts when it cannot (the run would test nothing).
void writeFileOrDie(const std::string& path, const std::string& text);
// The file's bytes; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);

}  // namespace mwfuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::mwfuzz::checkFailed(#condition, __FILE__, __LINE__))
