#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace pf {
namespace fs = std::filesystem;
namespace {

std::string errnoText(const char* what, const fs::path& p, int err) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

bool writeAll(int fd, const unsigned char* data, std::size_t size, int& err) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

fs::path atomicTempPath(const fs::path& target) {
  return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
}

std::string writeFileAtomically(const fs::path& target, std::span<const unsigned char> data, mode_t mode) {
  const fs::path tmp = atomicTempPath(target);
  // A fresh file only: O_EXCL with O_NOFOLLOW, so that neither a link nor a hard link
  // planted at the temporary name makes the write land in some other file. A leftover
  // of this process (its name carries our pid) is removed once and the create retried;
  // unlinking removes the name, never what a link points at.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
  int fd = ::open(tmp.c_str(), flags, mode);
  if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), flags, mode);
  if (fd < 0) return errnoText("cannot create", tmp, errno);

  int err = 0;
  if (!writeAll(fd, data.data(), data.size(), err)) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return errnoText("cannot write", tmp, err);
  }
  if (::fsync(fd) != 0) {
    err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return errnoText("cannot sync", tmp, err);
  }
  if (::close(fd) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return errnoText("cannot close", tmp, err);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return errnoText("cannot replace", target, err);
  }
  // Without this the rename itself may not survive a power cut. The new
  // content is already in place, so a folder that cannot be synced (some
  // file systems refuse) is no reason to report failure.
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

void removeStaleTemps(const fs::path& target) {
  const std::string prefix = "." + target.filename().string() + ".";
  const std::string suffix = ".tmp";
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    long pid = 0;
    auto [ptr, perr] = std::from_chars(first, last, pid);
    if (perr != std::errc() || ptr != last || pid <= 0) continue;
    // Another running copy of the game may be mid-write: leave its file alone.
    if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code rm;
    fs::remove(it->path(), rm);
  }
}

std::optional<std::vector<unsigned char>> readWholeFile(const fs::path& file, std::size_t maxBytes,
                                                          std::string& error) {
  // O_NONBLOCK: opening a FIFO planted at the name must not wait for a writer.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno == ENOENT ? std::string("missing") : std::string(std::strerror(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "file too large (" + std::to_string(st.st_size) + " bytes)";
    ::close(fd);
    return std::nullopt;
  }
  std::vector<unsigned char> data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  unsigned char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow while it is read; the limit holds regardless.
    if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = "file too large";
      ::close(fd);
      return std::nullopt;
    }
    data.insert(data.end(), buf, buf + n);
  }
  ::close(fd);
  return data;
}

}  // namespace pf
