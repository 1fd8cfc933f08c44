// The durable preference store: a handful of int and string keys that survive
// restarts, kept in one small text file rewritten atomically on every change.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pf {

class Prefs {
 public:
  using Value = std::variant<int, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;

  // The store the game uses; the app opens it on <data-dir>/prefs.txt.
  static Prefs& instance();

  // Works in memory only until open() is called.
  Prefs() = default;
  explicit Prefs(std::filesystem::path file) { open(std::move(file)); }

  // Loads `file` (replacing whatever is in memory) and writes every later
  // change to it. A missing file is an empty store. A file that cannot be read
  // or is damaged is never overwritten: it is set aside (the last three are kept,
  // newest as "<file>.bad", then ".bad.1", ".bad.2") and the store starts empty.
  // When it cannot be set aside, or the folder cannot be written, nothing is
  // saved at all. Either way open() logs at most one line.
  void open(std::filesystem::path file);
  // Back to memory only; the values stay.
  void close();
  bool is_open() const { return !file_.empty(); }
  const std::filesystem::path& file() const { return file_; }

  // A key that is missing or holds the other type reads as the default.
  int GetInt(std::string_view key, int def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // False after a write failed (disk full, folder gone); the values are still
  // in memory and the next change tries again.
  bool lastWriteOk() const { return write_ok_; }
  // False when open() found that saving would lose or cannot keep data; the
  // store then works in memory only until the next open().
  bool saving() const { return is_open() && !blocked_; }

  // The names a damaged file is set aside under, newest first.
  static constexpr int kKeptAside = 3;
  static std::filesystem::path asideName(const std::filesystem::path& file, int age);

  // Many changes in one write: while a Batch lives, changes go to memory only; when the
  // outermost one ends, the file is written once if anything changed. A crash before
  // that keeps the file as it was before the batch (each write is still atomic).
  class Batch {
   public:
    explicit Batch(Prefs& p = instance()) : p_(p) { ++p_.batching_; }
    ~Batch() {
      if (--p_.batching_ == 0 && p_.pending_) p_.save();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Prefs& p_;
  };

  // The file format, exposed for tests and tools.
  static std::string encode(const Map& values);
  // Header (magic, version, length, checksum) followed by `body`.
  static std::string frame(std::string_view body);
  // nullopt with the reason in `why` for anything but a complete, intact file.
  static std::optional<Map> decode(std::string_view text, std::string& why);
  static std::string escape(std::string_view raw);
  static std::optional<std::string> unescape(std::string_view escaped);

 private:
  void set(std::string_view key, Value value);
  void save();
  // Says once why nothing will be saved, and stops saving.
  void block(const std::string& why);


  std::filesystem::path file_;
  Map values_;
  bool write_ok_ = true;
  bool blocked_ = false;
  int batching_ = 0;      // Batch objects alive
  bool pending_ = false;  // a change inside a batch not yet written
};

}  // namespace pf
