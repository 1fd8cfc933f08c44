// Runs a piece of a test in a child process without root's right to read and write
// anything, so that "permission denied" can be tested whoever runs the suite.
#pragma once
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the body found wrong, one message each; the parent reports them.
using Failures = std::vector<std::string>;

// Forks; in the child, when running as root, hands `dir` (recursively) to the user
// nobody and becomes nobody, then runs `body`. The body's failures and a crash of the
// child fail the calling test.
inline void runUnprivileged(const std::filesystem::path& dir, const std::function<void(Failures&)>& body) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(out[0]);
    Failures failures;
    if (::geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      constexpr gid_t kNogroup = 65534;
      std::error_code ec;
      (void)!::chown(dir.c_str(), kNobody, kNogroup);
      for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        (void)!::lchown(it->path().c_str(), kNobody, kNogroup);
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
        failures.push_back("cannot become nobody");
    }
    if (failures.empty()) body(failures);
    std::string text;
    for (const std::string& f : failures) text += f + "\n";
    (void)!::write(out[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part crashed";
  EXPECT_EQ(text, "") << "unprivileged part:\n" << text;
}

// Adds a failure message to `f` unless `ok`.
#define MD_CHECK(f, ok) \
  do {                                                                            \
    if (!(ok)) (f).push_back(std::string(__FILE__ ":") + std::to_string(__LINE__) + ": " #ok); \
  } while (0)
