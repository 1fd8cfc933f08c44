#include "platform/services/log.h"

#include <cstdio>
#include <mutex>

namespace pf::log {
namespace {

// The sink may be swapped while a sound or loader thread is logging, so it is
// copied under the lock and called outside it (a sink may log in turn).
std::mutex& sink_mutex() {
  static std::mutex m;
  return m;
}

Sink& current_sink() {
  static Sink sink;
  return sink;
}

}  // namespace

const char* level_name(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}

void stderr_sink(Level level, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 10);
  line += '[';
  line += level_name(level);
  line += "] ";
  static const char hex[] = "0123456789abcdef";
  for (unsigned char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      line += "\\x";
      line += hex[c >> 4];
      line += hex[c & 15];
    } else {
      line += static_cast<char>(c);
    }
  }
  line += '\n';
  // One write per message keeps lines whole when several threads log.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void write(Level level, std::string_view text) {
  Sink sink;
  {
    std::lock_guard<std::mutex> lock(sink_mutex());
    sink = current_sink();
  }
  if (sink) {
    sink(level, text);
  } else {
    stderr_sink(level, text);
  }
}

void info(std::string_view text) { write(Level::Info, text); }
void warn(std::string_view text) { write(Level::Warn, text); }
void error(std::string_view text) { write(Level::Error, text); }

Sink set_sink(Sink sink) {
  std::lock_guard<std::mutex> lock(sink_mutex());
  Sink previous = std::move(current_sink());
  current_sink() = std::move(sink);
  return previous;
}

Capture::Capture() {
  previous_ = set_sink([this](Level level, std::string_view text) {
    lines_.emplace_back(text);
    levels_.push_back(level);
  });
}

Capture::~Capture() { set_sink(std::move(previous_)); }

std::size_t Capture::count(std::string_view needle) const {
  std::size_t n = 0;
  for (const std::string& line : lines_) {
    if (line.find(needle) != std::string::npos) ++n;
  }
  return n;
}

void Capture::clear() {
  lines_.clear();
  levels_.clear();
}

}  // namespace pf::log
