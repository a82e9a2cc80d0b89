// Resident memory of the drawn demo (headless, every scene by its winning
// taps, a screenshot after every step at 1280x720, the default host): the peak
// of the whole process `mirthwick --demo` (DemoPeakResident), and, from the
// same demo run in this process through the program's own demo code, the
// resident size as each script is reported done, sampled while the demo waits
// for the report to be written (DemoResidentAfter_<script>_on_<the scene it
// ended on>), with the largest rise from one level's script to the next where
// both end on the same scene (DemoLargestRiseFromLevelToLevel: the growth the
// levels leave behind; a script that ends on another scene shows that scene's
// own pictures). Figures, not timings: each demo runs once.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Desktop.h"
#include "Options.h"
#include "TraceRecorder.h"
#include "core/Log.h"
#include "support/ResidentMemory.h"

namespace {

struct DemoRun {
  bool ok = false;
  double peakMB = 0;
  struct After {
    std::string script, scene;  // the scene the script ended on
    double mb;
  };
  std::vector<After> after;  // when each script was reported done
};

DemoRun runDemo(const std::string& folder) {
  DemoRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  const std::string shots = folder + "/shots", data = folder + "/data";
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    if (std::FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 2);
    execl(MIRTHWICK_PROGRAM, MIRTHWICK_PROGRAM, "--demo", "--assets", MIRTHWICK_SOURCE_DIR "/assets/data",
          "--data-dir", data.c_str(), "--lang", "en", "--screenshots", shots.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::FILE* lines = fdopen(out[0], "r");
  char line[1024];
  size_t scripts = 0;
  while (lines && std::fgets(line, sizeof line, lines)) {
    if (line[0] != ' ' && std::string(line).find(":\n") != std::string::npos) ++scripts;
  }
  if (lines) std::fclose(lines);
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.peakMB = static_cast<double>(usage.ru_maxrss) * 1024.0 / mwbench::kMB;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && scripts > 0;
  return run;
}

// The demo's report as it is written: each "<script>:" line opens a script's
// report, written once the script has run (the resident size is read then, the
// demo waiting on this write); "  <scene>  <n> steps ..." lines follow, the
// last naming the scene it ended on.
ssize_t noteReport(void* cookie, const char* data, size_t size) {
  auto* run = static_cast<DemoRun*>(cookie);
  static std::string pending;
  pending.append(data, size);
  for (size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1)) {
    const std::string text = pending.substr(0, eol);
    if (!text.empty() && text[0] != ' ' && text.back() == ':') {
      run->after.push_back({text.substr(0, text.size() - 1), "", mwbench::residentBytes() / mwbench::kMB});
    } else if (text.rfind("  ", 0) == 0 && text.find(" steps ") != std::string::npos && !run->after.empty()) {
      const size_t start = text.find_first_not_of(' ');
      run->after.back().scene = text.substr(start, text.find(' ', start) - start);
    }
  }
  return static_cast<ssize_t>(size);
}

// The same demo in this process, through the program's own options and demo code.
DemoRun runDemoHere(const std::string& folder) {
  DemoRun run;
  mw::DesktopOptions options;
  std::string error;
  if (!mw::parseDesktopOptions({"--demo", "--assets", MIRTHWICK_SOURCE_DIR "/assets/data", "--data-dir",
                                folder + "/data-here", "--lang", "en", "--screenshots", folder + "/shots-here"},
                               options, error)) {
    std::fprintf(stderr, "bench_demo: %s\n", error.c_str());
    return run;
  }
  mw::prepareDemoOptions(options);
  mw::setLogSink([](const std::string&) {});
  mw::TraceRecorder recorder;
  recorder.install();
  std::FILE* out = fopencookie(&run, "w", cookie_io_functions_t{nullptr, &noteReport, nullptr, nullptr});
  if (!out) return run;
  std::setvbuf(out, nullptr, _IONBF, 0);
  const int status = mw::runDemo(options, recorder, MIRTHWICK_SOURCE_DIR "/desktop/demo", out);
  std::fclose(out);
  mw::setLogSink(nullptr);
  run.ok = status == 0 && !run.after.empty();
  return run;
}

void figure(benchmark::State& state, double mb) {
  for (auto _ : state) {
  }
  state.counters["MB"] = mb;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string pattern = (std::filesystem::temp_directory_path() / "mwbench-demo-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const DemoRun whole = runDemo(pattern);
  const DemoRun run = runDemoHere(pattern);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  if (!whole.ok || !run.ok) {
    std::fprintf(stderr, "bench_demo: the demo failed\n");
    return 1;
  }
  const double peak = whole.peakMB;
  benchmark::RegisterBenchmark("DemoPeakResident_Mirthwick", [peak](benchmark::State& s) { figure(s, peak); })
      ->Iterations(1);
  double rise = 0;
  for (size_t i = 0; i < run.after.size(); ++i) {
    const DemoRun::After& a = run.after[i];
    const bool level = a.script.find("level") != std::string::npos;
    if (i > 0 && level && run.after[i - 1].script.find("level") != std::string::npos && a.scene == run.after[i - 1].scene)
      rise = std::max(rise, a.mb - run.after[i - 1].mb);
    const double value = a.mb;
    benchmark::RegisterBenchmark(("DemoResidentAfter_" + a.script + "_on_" + a.scene + "_Mirthwick").c_str(),
                                 [value](benchmark::State& s) { figure(s, value); })
        ->Iterations(1);
  }
  benchmark::RegisterBenchmark("DemoLargestRiseFromLevelToLevel_Mirthwick", [rise](benchmark::State& s) { figure(s, rise); })
      ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
