#pragma once
// The desktop program: `mirthwick [options]` (see Options.h). main() only calls runDesktop.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Options.h"

namespace mw {

class ScriptDriver;
class TraceRecorder;
struct Script;

// Exit status: 0 fine; 1 an expectation failed (or the game could not run); 2 bad command line or script.
int runDesktop(int argc, char** argv);

// The modes, after the options were parsed and the trace installed.
int runHeadlessScript(const DesktopOptions& options, TraceRecorder& recorder);
// The headless run's script: --script, or without one the start-only script. False with `error`.
bool loadHeadlessScript(const DesktopOptions& options, Script& script, std::string& error);
// True when `dir` holds the packaged game data; otherwise one line
// "PROGRAM: DIR holds no readable game data ..." on stderr and false.
bool usableAssetsFolder(const std::string& dir, const char* program);
// Takes the data folder's lock for the rest of the process: one program per
// folder, and a second one leaves it alone. False, with one line from
// `program`, when another holds it or the folder cannot be made or written.
bool lockDataFolder(const std::string& dir, const char* program);
// Prints the run's outcome (the failure, or "FILE: ok (...)") and returns `result`.
int reportScriptResult(const DesktopOptions& options, const Script& script, const ScriptDriver& driver, int result,
                       uint64_t frames);
// The demo plays the scripts of `scriptsFolder` (default: installLayout().demoDir(),
// desktop/demo of the source tree when run from a build folder)
// and prints its summary to `out`.
int runDemo(const DesktopOptions& options, TraceRecorder& recorder);
int runDemo(const DesktopOptions& options, TraceRecorder& recorder, const std::string& scriptsFolder,
            std::FILE* out);
int runWindow(const DesktopOptions& options, TraceRecorder& recorder);

// The demo's defaults: screenshots in "mirthwick-demo", a trace beside them,
// and a fresh data folder of its own unless --data-dir names one.
void prepareDemoOptions(DesktopOptions& options);

// Seconds since runDesktop began (the program's start, less its loading by the system).
double secondsSinceProgramStart();

// The session settings the options name (audio and renderer are the mode's).
SessionSettings sessionSettingsFrom(const DesktopOptions& options);

}  // namespace mw
