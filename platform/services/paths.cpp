#include "platform/services/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/services/log.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

DataPaths& globalPaths() {
  static DataPaths p;
  return p;
}

fs::path homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return fs::current_path();
}

// The XDG rules ignore unset, empty and relative values.
fs::path xdgDir(const char* var, const fs::path& fallback) {
  if (const char* v = std::getenv(var); v && *v) {
    fs::path p(v);
    if (p.is_absolute()) return p;
  }
  return homeDir() / fallback;
}

// Empty when the folder is there (made if need be), else why it is not.
std::string makeDir(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return ec ? ec.message() : std::string();
}

bool isInside(const fs::path& inner, const fs::path& outer) {
  const fs::path rel = inner.lexically_relative(outer);
  return !rel.empty() && *rel.begin() != "..";
}

fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec);
  return exe.parent_path();
}

}  // namespace

fs::path findResources(const fs::path& exeDir) {
  // A build folder: res/ beside the executable. An install: share/market-day/ beside
  // its bin/ (wherever the prefix was moved), else where the build meant to install it.
  std::error_code ec;
  for (const fs::path& candidate : {exeDir / "res", (exeDir.parent_path() / "share" / "market-day")})
    if (fs::is_directory(candidate, ec)) return candidate;
#ifdef MD_INSTALL_DATA
  if (fs::is_directory(MD_INSTALL_DATA, ec)) return MD_INSTALL_DATA;
#endif
  return exeDir / "res";
}

DataPaths resolvePaths(std::optional<fs::path> dataDirFlag) {
  DataPaths p;
  std::error_code ec;
  if (dataDirFlag && !dataDirFlag->empty()) {
    // Absolute so that a later change of working folder cannot move the data.
    p.dataDir = fs::absolute(*dataDirFlag, ec).lexically_normal();
    if (ec) p.dataDir = *dataDirFlag;
    p.cacheDir = p.dataDir / "cache";
  } else {
    p.dataDir = xdgDir("XDG_DATA_HOME", ".local/share") / "market-day";
    p.cacheDir = xdgDir("XDG_CACHE_HOME", ".cache") / "market-day";
  }
  // A data folder that cannot be made is reported once, by the preference store
  // that cannot keep its settings there; a cache inside it fails for the same reason.
  const bool dataOk = makeDir(p.dataDir).empty();
  if (std::string why = makeDir(p.cacheDir); !why.empty() && (dataOk || !isInside(p.cacheDir, p.dataDir)))
    log::warn("pictures will not be kept: cannot create folder " + p.cacheDir.string() + ": " + why);

  if (const char* res = std::getenv("MARKET_DAY_RES"); res && *res) {
    p.resourceRoot = fs::absolute(res, ec).lexically_normal();
    if (ec) p.resourceRoot = res;
  } else {
    p.resourceRoot = findResources(executableDir());
  }
  return p;
}

const DataPaths& paths() { return globalPaths(); }

void setPaths(DataPaths p) { globalPaths() = std::move(p); }

}  // namespace pf
