// Resident memory of the drawn demo as a player runs it: the whole process of
// `mirthwick --demo` with its default host (headless, every scene by its
// winning taps, a screenshot after every step at 1280x720). Its resident size
// is read from /proc as it reports each script done
// (DemoResidentAfter_<script>_on_<the scene it ended on>), its peak
// (DemoPeakResident), and the largest rise from one level's script to the
// next where both end on the same scene (DemoLargestRiseFromLevelToLevel: the
// growth the levels leave behind; a script that ends on another scene shows
// that scene's own pictures). Figures, not timings: the demo runs once.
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

#include "support/ResidentMemory.h"

namespace {

// Resident size of process `pid` now, in megabytes (/proc/PID/statm); 0 when gone.
double residentMB(pid_t pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/statm").c_str(), "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  const int read = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / mwbench::kMB : 0;
}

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
  while (lines && std::fgets(line, sizeof line, lines)) {
    std::string text(line);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // "<script>:" opens each script's report, printed once the script has run.
    if (!text.empty() && text[0] != ' ' && text.back() == ':') {
      text.pop_back();
      run.after.push_back({text, "", residentMB(pid)});
    } else if (text.rfind("  ", 0) == 0 && text.find(" steps ") != std::string::npos && !run.after.empty()) {
      // "  <scene>  <n> steps ...": the script's scenes in order; the last is where it ended.
      const size_t start = text.find_first_not_of(' ');
      run.after.back().scene = text.substr(start, text.find(' ', start) - start);
    }
  }
  if (lines) std::fclose(lines);
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.peakMB = static_cast<double>(usage.ru_maxrss) * 1024.0 / mwbench::kMB;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !run.after.empty();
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
  const DemoRun run = runDemo(pattern);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  if (!run.ok) {
    std::fprintf(stderr, "bench_demo: the demo failed\n");
    return 1;
  }
  const double peak = run.peakMB;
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
