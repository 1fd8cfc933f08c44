// The engine's debug log: plain one-line messages that nothing in the game reads.
// Front ends and tests redirect it through a sink; by default it goes to stderr.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::log {

enum class Level { Info, Warn, Error };

using Sink = std::function<void(Level, std::string_view)>;

const char* levelName(Level level);

void write(Level level, std::string_view text);
void info(std::string_view text);
void warn(std::string_view text);
void error(std::string_view text);

// An empty sink restores the default stderr sink. Returns the sink it replaces.
Sink setSink(Sink sink);

// The default sink: "[info] text" on stderr, control characters shown as
// escapes so that one message is always exactly one line.
void stderrSink(Level level, std::string_view text);

// Text from outside (a script line, a file name) made safe to echo on a terminal:
// control bytes, C1 controls and bytes that are not UTF-8 become escapes ("\n",
// "\x1b", "\u009b"), and text longer than `maxChars` characters is cut there with
// "..." appended. Printable UTF-8 is kept as it is.
std::string printable(std::string_view text, std::size_t maxChars = std::string_view::npos);

// Collects every message while it lives and restores the previous sink after.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<Level>& levels() const { return levels_; }
  std::size_t size() const { return lines_.size(); }
  // Number of messages containing `needle`.
  std::size_t count(std::string_view needle) const;
  bool contains(std::string_view needle) const { return count(needle) > 0; }
  void clear();

 private:
  Sink previous_;
  std::vector<std::string> lines_;
  std::vector<Level> levels_;
};

}  // namespace pf::log
