#include "platform/services/log.h"

#include <cstdio>
#include <mutex>

namespace pf::log {
namespace {

// The sink may be swapped while a sound or loader thread is logging, so it is
// copied under the lock and called outside it (a sink may log in turn).
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

Sink& currentSink() {
  static Sink sink;
  return sink;
}

}  // namespace

const char* levelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}

void stderrSink(Level level, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 10);
  line += '[';
  line += levelName(level);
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
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink = currentSink();
  }
  if (sink) {
    sink(level, text);
  } else {
    stderrSink(level, text);
  }
}

void info(std::string_view text) { write(Level::Info, text); }
void warn(std::string_view text) { write(Level::Warn, text); }
void error(std::string_view text) { write(Level::Error, text); }

Sink setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

Capture::Capture() {
  previous_ = setSink([this](Level level, std::string_view text) {
    lines_.emplace_back(text);
    levels_.push_back(level);
  });
}

Capture::~Capture() { setSink(std::move(previous_)); }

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
