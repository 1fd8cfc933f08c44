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

// Starts args[0] with the extra environment entries; its stderr goes to /dev/null.
Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env);
// Reads the child's stdout until `prefix` starts a line or `timeoutMs` passes.
std::optional<std::string> readLine(int fd, const std::string& prefix, int timeoutMs, std::string& buf);
// Sends `sig` (0: none), waits, and returns the exit status (128 + signal if killed).
int finish(Child& c, int sig);
// An Xvfb of our own on a free display number, set as DISPLAY; -1 when none starts.
pid_t startXvfb();

}  // namespace bench
