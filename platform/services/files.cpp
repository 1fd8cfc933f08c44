/*
 * Turns a relative or full path into a real one, checks that it lies under an allowed root, and
 * only then reads, writes or lists. The relative calls go through confine() and the full-path
 * calls through confineFull(); both resolve symlinks before comparing, and the file operation uses
 * the resolved path rather than the one passed in. Refusals and failed operations come back as
 * nullopt or false, with a log line unless the caller asked for quiet.
 */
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

// Compares whole components, not characters, so both paths must already be normalised. With base
// /d/cache, /d/cache/a gives "a" and is inside, while /d/cache2 gives "../cache2" and is not,
// although the text begins alike. An empty result means no relative path exists.
bool isWithin(const fs::path& base, const fs::path& p) {
  fs::path rel = p.lexically_relative(base);
  if (rel.empty()) return false;
  return *rel.begin() != "..";
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

void refuse(std::string_view path, const char* where, const char* why) {
  log::warn("refused path " + inQuotes(path) + " in " + where + ": " + why);
}

// The root may itself be reached through a symlink, so it is resolved too; otherwise a resolved
// file under it would seem to lie elsewhere. A folder that does not exist yet is accepted.
std::optional<fs::path> canonicalRoot(Root root) {
  fs::path dir = rootDir(root);
  if (dir.empty()) return std::nullopt;
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(dir, ec);
  if (ec) return std::nullopt;
  return canon.lexically_normal();
}

std::optional<fs::path> resolveInside(const fs::path& base, const fs::path& candidate, std::string_view shown,
                                       Root root) {
  std::error_code ec;
  // Resolves links in the part that exists and keeps the remainder as written, so a file about to
  // be created can be checked too.
  fs::path real = fs::weakly_canonical(candidate, ec);
  if (ec) {
    refuse(shown, rootName(root), ec.message().c_str());
    return std::nullopt;
  }
  real = real.lexically_normal();
  if (real != base && !isWithin(base, real)) {
    refuse(shown, rootName(root), "leads outside the folder");
    return std::nullopt;
  }
  return real;
}

std::span<const unsigned char> as_bytes(std::span<const std::uint8_t> data) {
  return {reinterpret_cast<const unsigned char*>(data.data()), data.size()};
}

std::optional<std::vector<std::uint8_t>> readReal(const fs::path& real, std::string_view shown) {
  std::string error;
  auto bytes = readWholeFile(real, kMaxReadBytes, error);
  if (!bytes) {
    log::warn("cannot read " + inQuotes(shown) + ": " + error);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool writeReal(const fs::path& real, std::span<const std::uint8_t> data, std::string_view shown) {
  std::error_code ec;
  // An error here is not reported on its own: if the folder is still missing, the write below
  // fails and logs the reason.
  fs::create_directories(real.parent_path(), ec);
  std::string error = writeFileAtomically(real, as_bytes(data));
  if (!error.empty()) {
    log::warn("cannot write " + inQuotes(shown) + ": " + error);
    return false;
  }
  return true;
}

}  // namespace

const char* rootName(Root root) { return root == Root::Resources ? "resources" : "cache"; }

fs::path rootDir(Root root) { return root == Root::Resources ? paths().resourceRoot : paths().cacheDir; }

std::optional<fs::path> confine(Root root, std::string_view relpath) {
  std::optional<fs::path> base = canonicalRoot(root);
  if (!base) {
    refuse(relpath, rootName(root), "folder not set");
    return std::nullopt;
  }
  // System calls stop at a NUL, so the path checked and the path opened could differ.
  if (relpath.find('\0') != std::string_view::npos) {
    refuse(relpath, rootName(root), "contains a NUL byte");
    return std::nullopt;
  }
  fs::path rel(relpath);
  // Joining an absolute path onto the base would replace the base altogether.
  if (rel.has_root_path()) {
    refuse(relpath, rootName(root), "absolute path");
    return std::nullopt;
  }
  for (const fs::path& part : rel) {
    // Tested by component: "a/../b" is refused, but a name such as "a..b" passes.
    if (part == "..") {
      refuse(relpath, rootName(root), "contains ..");
      return std::nullopt;
    }
  }
  return resolveInside(*base, *base / rel, relpath, root);
}

// Unlike confine(), this accepts ".." and judges where the path ends up: /d/cache/x/../y counts as
// /d/cache/y when x is a plain folder, while /d/cache/../y falls outside the cache.
std::optional<fs::path> confineFull(const fs::path& full, std::optional<Root> only, bool quiet) {
  const std::string shown = full.string();
  auto refuseFull = [&](const std::string& why) {
    if (!quiet) log::warn("refused path " + inQuotes(shown) + ": " + why);
    return std::nullopt;
  };
  if (shown.find('\0') != std::string::npos || !full.is_absolute()) return refuseFull("not a full path");
  std::error_code ec;
  fs::path real = fs::weakly_canonical(full, ec);
  if (ec) return refuseFull(ec.message());
  real = real.lexically_normal();
  for (Root root : {Root::Cache, Root::Resources}) {
    if (only && *only != root) continue;
    std::optional<fs::path> base = canonicalRoot(root);
    // A root that is unset or cannot be resolved matches nothing; the other is still tried when
    // `only` is empty.
    if (base && (real == *base || isWithin(*base, real))) return real;
  }
  return refuseFull(std::string("outside ") + (only ? rootName(*only) : "resources and cache"));
}

std::optional<std::vector<std::uint8_t>> readFile(std::string_view relpath, Root root) {
  std::optional<fs::path> real = confine(root, relpath);
  if (!real) return std::nullopt;
  return readReal(*real, relpath);
}

bool writeFile(std::string_view relpath, std::span<const std::uint8_t> data, Root root) {
  // Checked before the path is looked at, so no write reaches the resources whatever the path.
  if (root != Root::Cache) {
    refuse(relpath, rootName(root), "read only");
    return false;
  }
  std::optional<fs::path> real = confine(root, relpath);
  if (!real) return false;
  return writeReal(*real, data, relpath);
}

std::optional<std::vector<std::uint8_t>> readFileFull(const fs::path& full) {
  std::optional<fs::path> real = confineFull(full);
  if (!real) return std::nullopt;
  return readReal(*real, full.string());
}

bool writeFileFull(const fs::path& full, std::span<const std::uint8_t> data) {
  // Reading allows either root, writing the cache alone.
  std::optional<fs::path> real = confineFull(full, Root::Cache);
  if (!real) return false;
  return writeReal(*real, data, full.string());
}

std::optional<std::vector<DirEntry>> listDir(std::string_view relpath, Root root) {
  std::optional<fs::path> real = confine(root, relpath);
  if (!real) return std::nullopt;
  std::error_code ec;
  fs::directory_iterator it(*real, ec), end;
  if (ec) {
    log::warn("cannot list " + inQuotes(relpath) + " in " + rootName(root) + ": " + ec.message());
    return std::nullopt;
  }
  std::vector<DirEntry> entries;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // Kept apart from the loop's own error: an entry whose type cannot be read is listed as a
    // non-folder and the listing goes on.
    std::error_code typeEc;
    entries.push_back({std::move(name), it->is_directory(typeEc)});
  }
  // Directory order is unspecified, so sorting makes the result repeatable. The comparison is
  // bytewise, which puts "B" before "a".
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace pf
