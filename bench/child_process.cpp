/*
 * Runs other programs for the benchmarks and measures them from outside. spawn puts a program's
 * stdout on a pipe, readLine picks lines from it, and finish signals and reaps the process.
 * cpuTicks and rssKiB read /proc by pid, so call them before finish, which resets the pid to -1.
 * The caller closes the read end. startXvfb changes DISPLAY, so it must run before the spawn calls
 * that need it.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace bench {

Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  Child c;
  int fds[2];
  // Close-on-exec keeps both ends out of the child; the dup2 copy on descriptor 1 stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) return c;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  // The extra entries go first: the first of two equal names is the one a program reads.
  std::vector<std::string> envStore = env;
  for (char** e = environ; *e; ++e) envStore.push_back(*e);
  std::vector<char*> envp, argv;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStore = args;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&c.pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  // With our write end closed, readLine sees end of file once no process holds the pipe open for
  // writing.
  close(fds[1]);
  c.out = fds[0];
  return c;
}

std::optional<std::string> readLine(int fd, const std::string& prefix, int timeoutMs, std::string& buf) {
  auto t0 = Clock::now();
  for (;;) {
    size_t pos = 0;
    for (size_t nl; (nl = buf.find('\n', pos)) != std::string::npos;) {
      std::string line = buf.substr(pos, nl - pos);
      pos = nl + 1;
      if (line.rfind(prefix, 0) == 0) {
        buf.erase(0, pos);
        return line;
      }
    }
    // Lines without the prefix are dropped; an unfinished tail stays in buf for the next read or
    // call.
    buf.erase(0, pos);
    // The time left is recounted each round, so a chatty child cannot stretch the deadline.
    int left = timeoutMs - int(msSince(t0));
    if (left <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) return std::nullopt;
    char tmp[4096];
    ssize_t n = read(fd, tmp, sizeof tmp);
    if (n <= 0) return std::nullopt;
    buf.append(tmp, size_t(n));
  }
}

int finish(Child& c, int sig) {
  if (c.pid <= 0) return -1;
  if (sig) kill(c.pid, sig);
  int st = 0;
  waitpid(c.pid, &st, 0);
  c.pid = -1;
  // A child killed by SIGKILL (9) gives 137.
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  // The command name may itself hold spaces or brackets, so fields are counted from the last ')';
  // the first one after it is field 3.
  size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> f; ++i) {
    if (i == 14) utime = std::stol(f);
    if (i == 15) stime = std::stol(f);
  }
  return utime + stime;
}

long rssKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

pid_t startXvfb() {
  int fds[2];
  // No close-on-exec here: the server must inherit the write end to report its display number.
  if (pipe(fds) != 0) return -1;
  std::vector<std::string> args{"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24",
                                "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes when the bench does
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(fds[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  bool ok = false;
  if (pid > 0) {
    std::string buf;
    // The empty prefix accepts the first line, so "99" becomes DISPLAY ":99".
    if (auto line = readLine(fds[0], "", 10000, buf)) {
      setenv("DISPLAY", (":" + *line).c_str(), 1);
      ok = true;
    }
  }
  close(fds[0]);
  if (!ok && pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

}  // namespace bench
