#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/services/atomic_file.h"
#include "platform/services/crc32.h"
#include "platform/services/log.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

// Header: magic, format version, body length and CRC-32 of the body, tab
// separated. The length catches a file cut short even where the CRC might
// not, and the version lets a later build refuse a format it cannot read.
constexpr std::string_view kMagic = "market-day-prefs";
constexpr std::string_view kVersion = "1";
// Far beyond a handful of keys; anything bigger is garbage, not preferences.
constexpr std::size_t kMaxFileBytes = 16u << 20;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = s.find(sep, start);
    if (pos == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, pos - start));
    start = pos + 1;
  }
}

template <typename Int>
bool parseWhole(std::string_view s, Int& out, int base = 10) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

Prefs& Prefs::instance() {
  static Prefs prefs;
  return prefs;
}

std::string Prefs::escape(std::string_view raw) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(raw.size());
  for (unsigned char c : raw) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::optional<std::string> Prefs::unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) return std::nullopt;  // the writer never leaves these raw
    if (c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        if (i + 2 >= s.size()) return std::nullopt;
        int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

std::string Prefs::encode(const Map& values) {
  std::string body;
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      body += "i\t";
      body += escape(key);
      body += '\t';
      body += std::to_string(*i);
    } else {
      body += "s\t";
      body += escape(key);
      body += '\t';
      body += escape(std::get<std::string>(value));
    }
    body += '\n';
  }
  return frame(body);
}

std::string Prefs::frame(std::string_view body) {
  char crc[9];
  static const char hex[] = "0123456789abcdef";
  std::uint32_t c = crc32(body);
  for (int k = 7; k >= 0; --k, c >>= 4) crc[k] = hex[c & 15];
  crc[8] = '\0';
  std::string out;
  out.reserve(body.size() + 48);
  out += kMagic;
  out += '\t';
  out += kVersion;
  out += '\t';
  out += std::to_string(body.size());
  out += '\t';
  out += crc;
  out += '\n';
  out += body;
  return out;
}

std::optional<Prefs::Map> Prefs::decode(std::string_view text, std::string& why) {
  std::size_t eol = text.find('\n');
  if (eol == std::string_view::npos) {
    why = text.empty() ? "empty file" : "no header line";
    return std::nullopt;
  }
  std::vector<std::string_view> header = split(text.substr(0, eol), '\t');
  if (header.empty() || header[0] != kMagic) {
    why = "not a preference file";
    return std::nullopt;
  }
  if (header.size() < 2 || header[1] != kVersion) {
    why = "unknown format version";
    return std::nullopt;
  }
  std::size_t length = 0;
  std::uint32_t crc = 0;
  if (header.size() != 4 || !parseWhole(header[2], length) || header[3].size() != 8 ||
      !parseWhole(header[3], crc, 16)) {
    why = "damaged header";
    return std::nullopt;
  }
  std::string_view body = text.substr(eol + 1);
  if (body.size() != length) {
    why = body.size() < length ? "file cut short" : "file longer than its header says";
    return std::nullopt;
  }
  if (crc32(body) != crc) {
    why = "checksum mismatch";
    return std::nullopt;
  }

  Map values;
  while (!body.empty()) {
    std::size_t end = body.find('\n');
    if (end == std::string_view::npos) {
      why = "last line unterminated";
      return std::nullopt;
    }
    std::string_view line = body.substr(0, end);
    body.remove_prefix(end + 1);
    std::vector<std::string_view> f = split(line, '\t');
    std::optional<std::string> key;
    if (f.size() != 3 || f[0].size() != 1 || !(key = unescape(f[1]))) {
      why = "damaged entry";
      return std::nullopt;
    }
    Value value;
    if (f[0] == "i") {
      int v = 0;
      if (!parseWhole(f[2], v)) {
        why = "damaged number for key \"" + *key + "\"";
        return std::nullopt;
      }
      value = v;
    } else if (f[0] == "s") {
      std::optional<std::string> v = unescape(f[2]);
      if (!v) {
        why = "damaged text for key \"" + *key + "\"";
        return std::nullopt;
      }
      value = std::move(*v);
    } else {
      why = "unknown entry type";
      return std::nullopt;
    }
    if (!values.emplace(std::move(*key), std::move(value)).second) {
      why = "key stored twice";
      return std::nullopt;
    }
  }
  return values;
}

fs::path Prefs::asideName(const fs::path& file, int age) {
  fs::path p = file;
  p += ".bad";
  if (age > 0) p += "." + std::to_string(age);
  return p;
}

namespace {

std::string folderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// Why the preference file's folder cannot take a save; empty when it can. A
// missing folder is made first (the game's data folder on a first start).
std::string folderProblem(const fs::path& file) {
  const std::string dir = folderOf(file);
  std::error_code ec;
  fs::create_directories(dir, ec);
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return "cannot use folder " + dir + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return dir + " is not a folder";
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return "cannot write in folder " + dir + ": " + std::strerror(errno);
  return {};
}

// Renames `from` to `to` unless `to` exists; nothing is ever replaced by it.
bool renameNoReplace(const fs::path& from, const fs::path& to, std::string& error) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  error = "cannot rename to " + to.filename().string() + ": " + std::strerror(errno);
  return false;
}

// Moves `file` to the newest set-aside name after shifting the older ones down a
// place (the oldest of the kept ones is dropped). Returns the name it now has.
std::optional<fs::path> setAside(const fs::path& file, std::string& error) {
  std::error_code ec;
  for (int age = Prefs::kKeptAside - 1; age > 0; --age) {
    const fs::path older = Prefs::asideName(file, age - 1);
    if (!fs::exists(fs::symlink_status(older, ec))) continue;
    const fs::path dest = Prefs::asideName(file, age);
    if (age == Prefs::kKeptAside - 1) {
      // The oldest kept copy makes room; it is the only thing ever deleted.
      if (::rename(older.c_str(), dest.c_str()) != 0) {
        error = "cannot rename " + older.filename().string() + ": " + std::strerror(errno);
        return std::nullopt;
      }
    } else if (!renameNoReplace(older, dest, error)) {
      return std::nullopt;
    }
  }
  const fs::path newest = Prefs::asideName(file, 0);
  if (!renameNoReplace(file, newest, error)) return std::nullopt;
  return newest;
}

}  // namespace

void Prefs::block(const std::string& why) {
  log::warn("settings will not be kept: " + why);
  blocked_ = true;
  write_ok_ = false;
}

void Prefs::open(fs::path file) {
  file_ = std::move(file);
  values_.clear();
  write_ok_ = true;
  blocked_ = false;
  const std::string folder = folderProblem(file_);
  if (folder.empty()) removeStaleTemps(file_);

  std::string error;
  std::optional<std::vector<unsigned char>> bytes = readWholeFile(file_, kMaxFileBytes, error);
  std::string why;
  std::optional<Map> decoded;
  if (bytes) {
    decoded = decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
    if (decoded) values_ = std::move(*decoded);
  } else {
    why = error;
  }
  const bool usable = bytes && decoded;
  // A first start has no file yet; that is not worth a line unless nothing can be saved.
  // Nor is a file unreadable because its folder is: the folder is what to mend.
  if (usable || why == "missing" || (!bytes && !folder.empty())) {
    if (!folder.empty()) block(folder);
    return;
  }
  // What could not be read may be a newer build's format, a file the next start can
  // read again, or worth a look: it is never replaced, only set aside.
  const std::string shown = "preferences " + file_.string() + " " + (bytes ? "ignored" : "unreadable") + " (" + why + ")";
  if (!folder.empty()) {
    block(shown + "; " + folder);
    return;
  }
  std::string asideError;
  std::optional<fs::path> aside = setAside(file_, asideError);
  if (!aside) {
    block(shown + " and cannot be set aside (" + asideError + ")");
    return;
  }
  log::warn(shown + "; using defaults, old file kept as " + aside->filename().string());
}

void Prefs::close() {
  file_.clear();
  blocked_ = false;
}

int Prefs::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::SetInt(std::string_view key, int value) { set(key, Value(value)); }

void Prefs::SetString(std::string_view key, std::string_view value) { set(key, Value(std::string(value))); }

void Prefs::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Re-storing the same value (the inventory does it a lot) costs no sync,
    // unless the file is known to be behind the memory.
    if (it->second == value && write_ok_) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  save();
}

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

void Prefs::DeleteAll() {
  values_.clear();
  save();
}

void Prefs::save() {
  if (batching_ > 0) {
    pending_ = true;
    return;
  }
  pending_ = false;
  if (file_.empty() || blocked_) return;
  const std::string text = encode(values_);
  std::string error = writeFileAtomically(
      file_, std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(text.data()), text.size()), 0600);
  if (!error.empty()) {
    // One line when saving starts failing, not one per change.
    if (write_ok_) log::warn("preferences not saved: " + error);
    write_ok_ = false;
    return;
  }
  write_ok_ = true;
}

}  // namespace pf
