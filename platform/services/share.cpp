/*
 * Passes a picture file to the current share handler, or records the request when there is none.
 * shareFile confines and checks the path before any handler sees it. The folder handlers copy the
 * file under a free name in the target folder, then give the copy's link to the launcher. The
 * default target comes from the environment, then user-dirs.dirs, then a fixed fallback. The
 * handler and the recorded list are process-wide and hold no lock.
 */
#include "platform/services/share.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <system_error>

#include "platform/services/atomic_file.h"
#include "platform/services/files.h"
#include "platform/services/links.h"
#include "platform/services/log.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kMaxShareBytes = 256u << 20;
// Bounds the search for a free name: the plain name first, then " (2)" up to " (10000)".
constexpr int kMaxNumberedNames = 10000;

std::vector<SharedFile>& recorded() {
  static std::vector<SharedFile> shares;
  return shares;
}

ShareHandler& handler() {
  static ShareHandler h;
  return h;
}

// Returns true, so with no handler set shareFile reports success although no file is copied.
bool recordShare(const fs::path& file, std::string_view subject, std::string_view text) {
  recorded().push_back({file, std::string(subject), std::string(text)});
  log::info("share (recorded): " + file.string());
  return true;
}

// Without a usable HOME the root stands in, and the fallback in picturesDir becomes /Pictures.
fs::path homeDir() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::path("/");
}

// One value of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures". The file
// allows only "$HOME/..." or an absolute path, with backslash escapes.
std::optional<fs::path> parseUserDir(std::string_view value, const fs::path& home) {
  // The size test stops a lone quote from counting as both the opening and the closing one.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Drops the backslash and keeps the character after it; a backslash at the very end has
    // nothing to escape and stays.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    unescaped += value[i];
  }
  if (unescaped == "$HOME") return home;
  if (unescaped.rfind("$HOME/", 0) == 0) return home / unescaped.substr(6);
  if (!unescaped.empty() && unescaped[0] == '/') return fs::path(unescaped);
  // Relative paths and other variables end here, and the caller ignores the line.
  return std::nullopt;
}

std::optional<fs::path> picturesFromUserDirs(const fs::path& home) {
  fs::path config;
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c && fs::path(c).is_absolute()) {
    config = c;
  } else {
    config = home / ".config";
  }
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  std::optional<fs::path> found;
  // A missing file leaves the stream failed, so the loop never runs and the result is empty. A
  // malformed later entry does not undo a good earlier one.
  while (std::getline(in, line)) {
    std::string_view l(line);
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t' || l.back() == '\r')) l.remove_suffix(1);
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    if (l.rfind(key, 0) != 0) continue;
    if (auto p = parseUserDir(l.substr(key.size()), home)) found = p;  // the last one wins, as in a shell
  }
  return found;
}

// Moves `from` to `to` unless `to` exists (errno EEXIST then).
bool claimName(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These three codes mean this kind of rename is not supported here, so another way is tried. For
  // other failures errno is left as it is, because copyWithoutOverwrite reads it to choose between
  // the next number and giving up.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // File systems without the no-replace rename: a hard link fails the same way.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != ENOTSUP) return false;
  // Neither: check, then rename; only another program writing the same name
  // at the same instant could be overwritten.
  std::error_code ec;
  if (fs::exists(to, ec)) {
    // Set by hand because fs::exists does not report a found file through errno, and the caller
    // tries another number only on EEXIST.
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// The number goes before the last extension: for n = 2, "cat.png" becomes "cat (2).png" and
// "a.tar.gz" becomes "a.tar (2).gz".
std::string numberedName(const fs::path& original, int n) {
  if (n == 1) return original.filename().string();
  return original.stem().string() + " (" + std::to_string(n) + ")" + original.extension().string();
}

}  // namespace

// An absolute XDG_PICTURES_DIR in the environment wins, and the config file is then not read, even
// if the variable names the home folder. Appending an empty part gives both sides a trailing
// slash, so "/home/u" and "/home/u/" compare equal.
fs::path picturesDir() {
  const fs::path home = homeDir();
  std::optional<fs::path> dir;
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env && fs::path(env).is_absolute()) {
    dir = fs::path(env);
  } else {
    dir = picturesFromUserDirs(home);
  }
  // A user directory set to $HOME itself means "switched off".
  if (!dir || (*dir / "").lexically_normal() == (home / "").lexically_normal()) return home / "Pictures";
  return *dir;
}

std::optional<fs::path> copyWithoutOverwrite(const fs::path& file, const fs::path& dir) {
  std::string error;
  // Reading comes before the folder is made, so an unreadable source does not leave a new empty
  // folder behind.
  auto bytes = readWholeFile(file, kMaxShareBytes, error);
  if (!bytes) {
    log::warn("share: cannot read " + file.string() + ": " + error);
    return std::nullopt;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    log::warn("share: cannot create " + dir.string() + ": " + ec.message());
    return std::nullopt;
  }
  // The copy is complete under a hidden name before it gets a visible one,
  // and the visible name is claimed by an operation that fails rather than
  // replace a file that appeared in the meantime.
  const fs::path staged = dir / (".incoming-" + std::to_string(::getpid()) + "-" + file.filename().string());
  // Staging in the target folder itself keeps both names on one file system, which rename and hard
  // links need. The process id keeps two running programs from staging under the same name.
  error = writeFileAtomically(staged, *bytes);
  if (!error.empty()) {
    log::warn("share: cannot copy into " + dir.string() + ": " + error);
    return std::nullopt;
  }
  for (int n = 1; n <= kMaxNumberedNames; ++n) {
    const fs::path target = dir / numberedName(file, n);
    if (claimName(staged, target)) return target;
    // Only a taken name is worth another number: with "cat.png" and "cat (2).png" present, the
    // third pass yields "cat (3).png". Any other error ends the search, and the staged copy is
    // removed.
    if (errno != EEXIST) {
      log::warn("share: cannot name the copy " + target.string() + ": " + std::strerror(errno));
      ::unlink(staged.c_str());
      return std::nullopt;
    }
  }
  ::unlink(staged.c_str());
  log::warn("share: no free name for " + file.filename().string() + " in " + dir.string());
  return std::nullopt;
}

bool shareToFolder(const fs::path& file, const fs::path& dir) {
  std::optional<fs::path> copy = copyWithoutOverwrite(file, dir);
  if (!copy) return false;
  log::info("share: picture saved as " + copy->string());
  // The launcher's answer is ignored: the share has succeeded once the copy exists, whether or not
  // anything opens it.
  detail::launchUnchecked(fileUrl(*copy));
  return true;
}

bool shareToPicturesFolder(const fs::path& file, std::string_view, std::string_view) {
  return shareToFolder(file, picturesDir() / "Market Day");
}

ShareHandler shareToFolderHandler(fs::path dir) {
  // The handler owns its folder path, so it may outlive the caller's argument.
  return [dir = std::move(dir)](const fs::path& file, std::string_view, std::string_view) {
    return shareToFolder(file, dir);
  };
}

bool shareFile(const fs::path& file, std::string_view subject, std::string_view text) {
  log::info("share " + file.string() + ", subject \"" + std::string(subject) + "\", text \"" + std::string(text) +
            "\"");
  // From here on the confined path is used, so the handler gets the same path that was checked,
  // not the caller's spelling.
  std::optional<fs::path> real = confineFull(file);
  std::error_code ec;
  if (!real) return false;
  if (!fs::is_regular_file(*real, ec)) {
    log::warn("share: no picture at " + file.string());
    return false;
  }
  ShareHandler& h = handler();
  return h ? h(*real, subject, text) : recordShare(*real, subject, text);
}

// Passing an empty handler brings back recording; keep the returned one to restore it later.
ShareHandler setShareHandler(ShareHandler h) {
  ShareHandler previous = std::move(handler());
  handler() = std::move(h);
  return previous;
}

// This is the live list, so a later recorded share or a clear can invalidate references to its
// elements.
const std::vector<SharedFile>& recordedShares() { return recorded(); }
void clearRecordedShares() { recorded().clear(); }

}  // namespace pf
