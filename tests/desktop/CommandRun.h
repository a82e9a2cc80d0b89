#pragma once
// Runs a shell command to its end, for the tests that start the real program
// (or a tool) as a user would and read what it printed.
#include <string>

struct CommandRun {
  int status = -1;     // the exit status; -1 when it could not run or was killed
  std::string output;  // what it wrote to its standard output
};

CommandRun runCommand(const std::string& command);
