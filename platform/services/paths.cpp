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

DataPaths& global_paths() {
  static DataPaths p;
  return p;
}

fs::path home_dir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return fs::current_path();
}

// The XDG rules ignore unset, empty and relative values.
fs::path xdg_dir(const char* var, const fs::path& fallback) {
  if (const char* v = std::getenv(var); v && *v) {
    fs::path p(v);
    if (p.is_absolute()) return p;
  }
  return home_dir() / fallback;
}

void make_dir(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) log::warn("cannot create folder " + dir.string() + ": " + ec.message());
}

fs::path executable_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec);
  return exe.parent_path();
}

}  // namespace

DataPaths resolve_paths(std::optional<fs::path> data_dir_flag) {
  DataPaths p;
  std::error_code ec;
  if (data_dir_flag && !data_dir_flag->empty()) {
    // Absolute so that a later change of working folder cannot move the data.
    p.data_dir = fs::absolute(*data_dir_flag, ec).lexically_normal();
    if (ec) p.data_dir = *data_dir_flag;
    p.cache_dir = p.data_dir / "cache";
  } else {
    p.data_dir = xdg_dir("XDG_DATA_HOME", ".local/share") / "market-day";
    p.cache_dir = xdg_dir("XDG_CACHE_HOME", ".cache") / "market-day";
  }
  make_dir(p.data_dir);
  make_dir(p.cache_dir);

  if (const char* res = std::getenv("MARKET_DAY_RES"); res && *res) {
    p.resource_root = fs::absolute(res, ec).lexically_normal();
    if (ec) p.resource_root = res;
  } else {
    p.resource_root = executable_dir() / "res";
  }
  return p;
}

const DataPaths& paths() { return global_paths(); }

void set_paths(DataPaths p) { global_paths() = std::move(p); }

}  // namespace pf
