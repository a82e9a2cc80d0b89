/*
 * Collects a shell command's standard output through a pipe and turns the raw wait status into a
 * plain exit status.
 */
#include "desktop/CommandRun.h"

#include <sys/wait.h>

#include <cstdio>

CommandRun runCommand(const std::string& command) {
  CommandRun r;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  return r;
}
