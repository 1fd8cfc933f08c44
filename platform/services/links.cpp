/*
 * Decides whether a link may leave the game and passes accepted ones to a replaceable launcher.
 * openLink() first honours classroom mode, then classifies the link, then launches it; with no
 * launcher installed the link is just recorded, and that counts as success. spawnDetached() is the
 * process side: it starts a program that outlives its parent's attention and learns through a pipe
 * whether the exec worked. The launcher and the recorded list are process-wide statics.
 */
#include "platform/services/links.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/services/files.h"
#include "platform/services/kiosk.h"
#include "platform/services/log.h"

// The process environment, passed unchanged to the program that spawnDetached() starts.
extern char** environ;

namespace pf {
namespace fs = std::filesystem;
namespace {

// Longer than any link the game carries; longer ones are not links it made.
constexpr std::size_t kMaxLinkLength = 4096;

std::vector<std::string>& recorded() {
  static std::vector<std::string> links;
  return links;
}

bool recordLink(const std::string& url) {
  recorded().push_back(url);
  log::info("link (recorded, not opened): " + url);
  return true;
}

LinkLauncher& launcher() {
  static LinkLauncher l;
  return l;
}

// No program outside the game is started in classroom mode, whatever the link.
bool refusedInClassroom(std::string_view url) {
  if (!kiosk::enabled()) return false;
  log::info("link not opened (classroom mode): " + std::string(url));
  return true;
}

bool launch(const std::string& url) {
  LinkLauncher& l = launcher();
  return l ? l(url) : recordLink(url);
}

// ASCII only, so the result does not depend on the locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `s` is folded, so `prefix` must be given in lower case.
bool startsWithNocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(s[i]) != prefix[i]) return false;
  }
  return true;
}

bool hasSpaceOrControl(std::string_view s) {
  // Read as unsigned, so UTF-8 bytes from 0x80 up are not mistaken for negative control values.
  for (unsigned char c : s) {
    if (c <= 0x20 || c == 0x7f) return true;
  }
  return false;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns "%41" into "A". One bad escape fails the whole string rather than being copied through.
std::optional<std::string> percentDecode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two digits must follow: in "a%4" the sign is at 1 and the size is 3, so 1 + 2 >= 3 refuses
    // it.
    if (i + 2 >= s.size()) return std::nullopt;
    int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    char c = static_cast<char>(hi * 16 + lo);
    // A decoded NUL would cut the path short in system calls.
    if (c == '\0') return std::nullopt;
    out += c;
    i += 2;
  }
  return out;
}

// The path of a file link ("file:///p" or "file://localhost/p"), decoded,
// without query or fragment.
std::optional<fs::path> fileLinkPath(std::string_view url) {
  std::string_view rest = url.substr(7);
  // Removes nine of the ten matched characters, so the slash stays: "localhost/a" becomes "/a".
  if (startsWithNocase(rest, "localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  // Cut before decoding, so an escaped question mark stays in the name: "/a%3Fb?x" becomes
  // "/a%3Fb" and then "/a?b".
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::optional<std::string> decoded = percentDecode(rest);
  if (!decoded) return std::nullopt;
  return fs::path(*decoded);
}

// Looks the program up before any fork. A name with a slash is returned unchecked, leaving exec to
// report a bad one; an empty result means nothing executable was found.
std::string findInPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* pathEnv = std::getenv("PATH");
  std::string_view dirs = pathEnv && *pathEnv ? pathEnv : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    // An empty or relative entry would mean the working folder, wherever the game
    // was started from; never trust that.
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate = std::string(dir) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

namespace {

// Sets `why` only when it refuses. The length limit comes before the character scan, which bounds
// the work on a huge string.
LinkKind classify(std::string_view url, std::string& why) {
  if (url.empty()) {
    why = "empty";
    return LinkKind::Refused;
  }
  if (url.size() > kMaxLinkLength) {
    why = "too long";
    return LinkKind::Refused;
  }
  if (hasSpaceOrControl(url)) {
    why = "contains a space or control character";
    return LinkKind::Refused;
  }
  for (std::string_view prefix : {std::string_view("http://"), std::string_view("https://")}) {
    if (!startsWithNocase(url, prefix)) continue;
    std::string_view rest = url.substr(prefix.size());
    // A host must follow: "https://" alone or "https:///x" names nothing.
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#' || rest[0] == '\\') {
      why = "no host";
      return LinkKind::Refused;
    }
    return LinkKind::Web;
  }
  if (startsWithNocase(url, "file://")) {
    std::optional<fs::path> path = fileLinkPath(url);
    if (!path) {
      why = "malformed file link";
      return LinkKind::Refused;
    }
    // Quiet, because openLink() logs the refusal with its own reason.
    std::optional<fs::path> real = confineFull(*path, Root::Resources, /*quiet=*/true);
    if (!real) {
      why = "file outside the resources";
      return LinkKind::Refused;
    }
    std::error_code ec;
    // Folders are refused too, and an error while checking counts as not being a file.
    if (!fs::is_regular_file(*real, ec)) {
      why = "no such file";
      return LinkKind::Refused;
    }
    return LinkKind::ShippedFile;
  }
  std::size_t colon = url.find(':');
  // For "mailto:x" the reason names "mailto"; text without a colon has no scheme to name.
  why = colon == std::string_view::npos ? std::string("no scheme")
                                        : "no handler for \"" + std::string(url.substr(0, colon)) + "\" links here";
  return LinkKind::Refused;
}

}  // namespace

LinkKind classifyLink(std::string_view url) {
  std::string why;
  return classify(url, why);
}

bool openLink(std::string_view url) {
  if (refusedInClassroom(url)) return false;
  std::string why;
  if (classify(url, why) == LinkKind::Refused) {
    log::info("link not opened (" + why + "): " + std::string(url));
    return false;
  }
  const std::string text(url);
  if (!launch(text)) {
    log::warn("link could not be opened: " + text);
    return false;
  }
  return true;
}

LinkLauncher setLinkLauncher(LinkLauncher l) {
  LinkLauncher previous = std::move(launcher());
  launcher() = std::move(l);
  return previous;
}

const std::vector<std::string>& recordedLinks() { return recorded(); }
void clearRecordedLinks() { recorded().clear(); }

bool spawnDetached(const std::string& program, const std::vector<std::string>& args) {
  // Everything the children need is prepared first: between fork and exec a
  // threaded process may only make plain system calls.
  const std::string exe = findInPath(program);
  if (exe.empty()) {
    log::warn("cannot start " + program + ": not found");
    return false;
  }
  std::vector<char*> argv;
  std::string arg0 = program;
  // argv holds bare pointers into arg0 and copies, so neither may change or go away before the
  // exec.
  argv.push_back(arg0.data());
  std::vector<std::string> copies(args);
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  int statusPipe[2];
  // Close-on-exec is what makes this pipe a signal: a successful exec closes the program's end
  // without writing, a failure sends an errno first.
  if (::pipe2(statusPipe, O_CLOEXEC) != 0) {
    log::warn(std::string("cannot start ") + program + ": " + std::strerror(errno));
    return false;
  }
  pid_t child = ::fork();
  if (child < 0) {
    // Saved at once, since the close calls may overwrite errno.
    int e = errno;
    ::close(statusPipe[0]);
    ::close(statusPipe[1]);
    log::warn(std::string("cannot start ") + program + ": " + std::strerror(e));
    return false;
  }
  if (child == 0) {
    // The middle process exits at once so the program is adopted by init and
    // never becomes a zombie of the game.
    ::setsid();
    // The grandchild joins the new session without leading it, so it cannot acquire a controlling
    // terminal by opening one.
    pid_t grandchild = ::fork();
    if (grandchild != 0) {
      if (grandchild < 0) {
        int e = errno;
        (void)!::write(statusPipe[1], &e, sizeof e);
      }
      ::_exit(0);
    }
    int nullFd = ::open("/dev/null", O_RDWR);
    if (nullFd >= 0) {
      ::dup2(nullFd, 0);
      ::dup2(nullFd, 1);
      // If a standard descriptor was closed in the game, open() may return 0, 1 or 2, and closing
      // that would undo the redirection. Error output is left as inherited.
      if (nullFd > 2) ::close(nullFd);
    }
    // Sound devices, window sockets and open files stay with the game.
    ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
    ::execve(exe.c_str(), argv.data(), environ);
    // Reached only if exec failed. The descriptors were marked rather than closed, so the pipe can
    // still carry the number.
    int e = errno;
    (void)!::write(statusPipe[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(statusPipe[1]);
  // The parent's own write end is closed above; were it open, the read below would never see end
  // of file. This wait reaps the middle process, which exits without waiting for the program.
  int wstatus = 0;
  while (::waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
  }
  // End of file without a number means exec succeeded (the pipe closed on exec).
  int childErrno = 0;
  ssize_t n;
  while ((n = ::read(statusPipe[0], &childErrno, sizeof childErrno)) < 0 && errno == EINTR) {
  }
  ::close(statusPipe[0]);
  // The number comes from a failed second fork or a failed exec.
  if (n > 0) {
    log::warn(std::string("cannot start ") + exe + ": " + std::strerror(childErrno));
    return false;
  }
  // Means the program started, not that it went on to succeed; its exit status is not collected.
  return true;
}

// The link is passed as a single argument with no shell in between, so its characters are not
// interpreted as shell syntax.
bool launchWithXdgOpen(const std::string& url) { return spawnDetached("xdg-open", {url}); }

std::string fileUrl(const fs::path& absolute) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : absolute.string()) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

namespace detail {
// Skips classification but still obeys classroom mode.
bool launchUnchecked(const std::string& url) { return !refusedInClassroom(url) && launch(url); }
}  // namespace detail

}  // namespace pf
