// --demo: plays the demo scripts (desktop/demo/*.mws, installed as
// share/mirthwick/demo; in name order) in one headless game, a screenshot
// after every step, and prints one line a scene.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Desktop.h"
#include "HeadlessHost.h"
#include "InstallLayout.h"
#include "Script.h"
#include "ScriptDriver.h"
#include "TraceRecorder.h"

namespace mw {
namespace {

// What the demo saw of one scene, from the trace.
struct SceneVisit {
  std::string scene;
  // Goes up after each command, even when its screenshot could not be written.
  int steps = 0;
  std::vector<std::string> dialogs;
  std::string firstShot, lastShot;
};

// Shots print as the first path and the last file name, such as "out/a-001.png .. a-004.png"; a
// single shot prints once.
void printVisit(std::FILE* out, const SceneVisit& v) {
  std::string dialogs;
  for (const std::string& d : v.dialogs) dialogs += (dialogs.empty() ? "" : ", ") + d;
  std::string shots = v.firstShot;
  if (v.lastShot != v.firstShot) shots += " .. " + std::filesystem::path(v.lastShot).filename().string();
  std::fprintf(out, "  %-16s %3d steps  dialogs: %s  %s\n", v.scene.c_str(), v.steps,
              dialogs.empty() ? "none" : dialogs.c_str(), shots.c_str());
}

}  // namespace

void prepareDemoOptions(DesktopOptions& options) {
  if (options.screenshotDir.empty()) options.screenshotDir = "mirthwick-demo";
  // Built from screenshotDir, so that default has to be settled first.
  if (options.traceFile.empty()) options.traceFile = options.screenshotDir + "/trace.jsonl";
  // Fresh data is requested just for the demo's own folder; a folder the user named keeps the
  // setting it came with.
  if (!options.dataDirGiven) {
    options.dataDir = defaultDataDir() + "/demo";
    options.freshData = true;
  }
}

int runDemo(const DesktopOptions& options, TraceRecorder& recorder) {
  return runDemo(options, recorder, installLayout().demoDir(), stdout);
}

int runDemo(const DesktopOptions& options, TraceRecorder& recorder, const std::string& scriptsFolder,
            std::FILE* out) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields an empty range instead of throwing,
  // and ends in the "no scripts" message below.
  for (const auto& entry : std::filesystem::directory_iterator(scriptsFolder, ec)) {
    if (entry.path().extension() == ".mws") files.push_back(entry.path());
  }
  // Directory iteration has no defined order; sorting makes the scripts play by name.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "demo: no scripts in %s\n", scriptsFolder.c_str());
    return 2;
  }
  // Every script is loaded before the host starts, so a bad one returns 2 with nothing played.
  std::vector<Script> scripts(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    std::string error;
    if (!loadScript(files[i].string(), scripts[i], error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }

  HeadlessHost host(sessionSettingsFrom(options), recorder, options.showBones);
  // Starts with one blank visit, so back() is valid from the first event; the first scene event
  // fills it in rather than adding another.
  std::vector<SceneVisit> visits(1);
  const int observer = recorder.addObserver([&visits](const TraceEvent& e) {
    if (e.kind == "scene") {
      if (!visits.back().scene.empty()) visits.emplace_back();
      visits.back().scene = e.text("class");
    } else if (e.kind == "dialog" && e.text("action") == "open") {
      visits.back().dialogs.push_back(e.text("class"));
    }
  });
  std::string error;
  if (!host.start(error)) {
    // The observer refers to the local visits, so it must be removed on this early return as well
    // as at the end.
    recorder.removeObserver(observer);
    std::fprintf(stderr, "demo: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(out, "Demo: %zu scripts from %s\n", scripts.size(), scriptsFolder.c_str());
  int result = 0;
  for (const Script& script : scripts) {
    const std::string stem = std::filesystem::path(script.file).stem().string();
    ScriptDriver driver(host, &recorder, options.screenshotDir);
    // Shots are numbered from 1 within a script: index 0 of "intro.mws" gives "intro-001.png".
    // Shot and step go to the latest visit, so a command whose scene event has already arrived
    // counts for the new scene.
    driver.setAfterCommand([&](const ScriptCommand&, size_t index) {
      char name[32];
      std::snprintf(name, sizeof name, "-%03zu.png", index + 1);
      const std::string path = options.screenshotDir + "/" + stem + name;
      std::string shotError;
      if (host.screenshot(path, shotError)) {
        SceneVisit& v = visits.back();
        if (v.firstShot.empty()) v.firstShot = path;
        v.lastShot = path;
      }
      ++visits.back().steps;
    });
    // The last entry is the blank one or the one carried over from the previous script, so this
    // script's report begins there.
    const size_t firstVisit = visits.size() - 1;
    const int status = driver.run(script);
    std::fprintf(out, "%s:\n", stem.c_str());
    for (size_t i = firstVisit; i < visits.size(); ++i) printVisit(out, visits[i]);
    // The scene the next script starts in is reported again there, from its first step.
    SceneVisit carry;
    carry.scene = visits.back().scene;
    // A new entry with the same scene but no steps, dialogs or shots, so what was already printed
    // is not counted twice.
    visits.push_back(carry);
    std::fflush(out);  // a scene's lines as it ends, also through a pipe
    // The failing script's visits are already printed; later scripts are skipped, but the host is
    // still stopped and the output paths are still reported.
    if (status != 0) {
      std::fprintf(out, "  FAILED: %s\n", driver.message().c_str());
      result = 1;
      break;
    }
  }
  recorder.removeObserver(observer);
  host.stop();
  const std::string shots = std::filesystem::absolute(options.screenshotDir, ec).string();
  if (options.traceFile.empty()) {
    std::fprintf(out, "Screenshots are in %s\n", shots.c_str());
  } else {
    std::fprintf(out, "Screenshots are in %s, the trace is %s\n", shots.c_str(),
                 std::filesystem::absolute(options.traceFile, ec).c_str());
  }
  return result;
}

}  // namespace mw
