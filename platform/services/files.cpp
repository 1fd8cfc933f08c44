#include "platform/services/files.h"

#include <algorithm>
#include <system_error>

#include "platform/services/atomic_file.h"
#include "platform/services/log.h"
#include "platform/services/paths.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

// Pictures are a few megabytes at most; this only stops a runaway read.
constexpr std::size_t kMaxReadBytes = 256u << 20;

bool is_within(const fs::path& base, const fs::path& p) {
  fs::path rel = p.lexically_relative(base);
  if (rel.empty()) return false;
  return *rel.begin() != "..";
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

void refuse(std::string_view path, const char* where, const char* why) {
  log::warn("refused path " + in_quotes(path) + " in " + where + ": " + why);
}

std::optional<fs::path> canonical_root(Root root) {
  fs::path dir = root_dir(root);
  if (dir.empty()) return std::nullopt;
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(dir, ec);
  if (ec) return std::nullopt;
  return canon.lexically_normal();
}

std::optional<fs::path> resolve_inside(const fs::path& base, const fs::path& candidate, std::string_view shown,
                                       Root root) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(candidate, ec);
  if (ec) {
    refuse(shown, root_name(root), ec.message().c_str());
    return std::nullopt;
  }
  real = real.lexically_normal();
  if (real != base && !is_within(base, real)) {
    refuse(shown, root_name(root), "leads outside the folder");
    return std::nullopt;
  }
  return real;
}

std::span<const unsigned char> as_bytes(std::span<const std::uint8_t> data) {
  return {reinterpret_cast<const unsigned char*>(data.data()), data.size()};
}

std::optional<std::vector<std::uint8_t>> read_real(const fs::path& real, std::string_view shown) {
  std::string error;
  auto bytes = read_whole_file(real, kMaxReadBytes, error);
  if (!bytes) {
    log::warn("cannot read " + in_quotes(shown) + ": " + error);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool write_real(const fs::path& real, std::span<const std::uint8_t> data, std::string_view shown) {
  std::error_code ec;
  fs::create_directories(real.parent_path(), ec);
  std::string error = write_file_atomically(real, as_bytes(data));
  if (!error.empty()) {
    log::warn("cannot write " + in_quotes(shown) + ": " + error);
    return false;
  }
  return true;
}

}  // namespace

const char* root_name(Root root) { return root == Root::Resources ? "resources" : "cache"; }

fs::path root_dir(Root root) { return root == Root::Resources ? paths().resource_root : paths().cache_dir; }

std::optional<fs::path> confine(Root root, std::string_view relpath) {
  std::optional<fs::path> base = canonical_root(root);
  if (!base) {
    refuse(relpath, root_name(root), "folder not set");
    return std::nullopt;
  }
  if (relpath.find('\0') != std::string_view::npos) {
    refuse(relpath, root_name(root), "contains a NUL byte");
    return std::nullopt;
  }
  fs::path rel(relpath);
  if (rel.has_root_path()) {
    refuse(relpath, root_name(root), "absolute path");
    return std::nullopt;
  }
  for (const fs::path& part : rel) {
    if (part == "..") {
      refuse(relpath, root_name(root), "contains ..");
      return std::nullopt;
    }
  }
  return resolve_inside(*base, *base / rel, relpath, root);
}

std::optional<fs::path> confine_full(const fs::path& full, std::optional<Root> only, bool quiet) {
  const std::string shown = full.string();
  auto refuse_full = [&](const std::string& why) {
    if (!quiet) log::warn("refused path " + in_quotes(shown) + ": " + why);
    return std::nullopt;
  };
  if (shown.find('\0') != std::string::npos || !full.is_absolute()) return refuse_full("not a full path");
  std::error_code ec;
  fs::path real = fs::weakly_canonical(full, ec);
  if (ec) return refuse_full(ec.message());
  real = real.lexically_normal();
  for (Root root : {Root::Cache, Root::Resources}) {
    if (only && *only != root) continue;
    std::optional<fs::path> base = canonical_root(root);
    if (base && (real == *base || is_within(*base, real))) return real;
  }
  return refuse_full(std::string("outside ") + (only ? root_name(*only) : "resources and cache"));
}

std::optional<std::vector<std::uint8_t>> read_file(std::string_view relpath, Root root) {
  std::optional<fs::path> real = confine(root, relpath);
  if (!real) return std::nullopt;
  return read_real(*real, relpath);
}

bool write_file(std::string_view relpath, std::span<const std::uint8_t> data, Root root) {
  if (root != Root::Cache) {
    refuse(relpath, root_name(root), "read only");
    return false;
  }
  std::optional<fs::path> real = confine(root, relpath);
  if (!real) return false;
  return write_real(*real, data, relpath);
}

std::optional<std::vector<std::uint8_t>> read_file_full(const fs::path& full) {
  std::optional<fs::path> real = confine_full(full);
  if (!real) return std::nullopt;
  return read_real(*real, full.string());
}

bool write_file_full(const fs::path& full, std::span<const std::uint8_t> data) {
  std::optional<fs::path> real = confine_full(full, Root::Cache);
  if (!real) return false;
  return write_real(*real, data, full.string());
}

std::optional<std::vector<DirEntry>> list_dir(std::string_view relpath, Root root) {
  std::optional<fs::path> real = confine(root, relpath);
  if (!real) return std::nullopt;
  std::error_code ec;
  fs::directory_iterator it(*real, ec), end;
  if (ec) {
    log::warn("cannot list " + in_quotes(relpath) + " in " + root_name(root) + ": " + ec.message());
    return std::nullopt;
  }
  std::vector<DirEntry> entries;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code type_ec;
    entries.push_back({std::move(name), it->is_directory(type_ec)});
  }
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace pf
