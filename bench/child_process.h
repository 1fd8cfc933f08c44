// Child processes and a private X server for the benchmarks that run the real game.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;
inline double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Child {
  pid_t pid = -1;
  int out = -1;  // its stdout
};

// Starts args[0] with the extra environment entries (they win over the inherited ones);
// its stderr goes to /dev/null.
Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env);
// Reads the child's stdout until `prefix` starts a line or `timeoutMs` passes.
std::optional<std::string> readLine(int fd, const std::string& prefix, int timeoutMs, std::string& buf);
// Sends `sig` (0: none), waits, and returns the exit status (128 + signal if killed).
int finish(Child& c, int sig);
// CPU time used so far (user + system, in clock ticks) and resident memory (KiB) of a
// process; -1 when it cannot be read.
long cpuTicks(pid_t pid);
long rssKiB(pid_t pid);
// An Xvfb of our own on a free display number, set as DISPLAY; -1 when none starts.
pid_t startXvfb();

}  // namespace bench
