/*
 * Sends each message to one process-wide sink, or to stderr when none is set. The level helpers go
 * through write, which copies the current sink under a mutex and calls the copy after unlocking;
 * setSink swaps the sink under the same mutex. The stderr path escapes the text first, so a
 * message cannot break its line. Capture is built on setSink and puts the earlier sink back when
 * it ends, so nested captures must end in reverse order.
 */
#include "platform/services/log.h"

#include <algorithm>
#include <cstdint>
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

// Hold sinkMutex() for as long as the returned reference is in use, as write and setSink do.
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

// The limit counts characters of input, so an escape such as "\x1b" counts as one. It is tested
// before the next character is read: "abc" with a limit of 3 stays whole, with 2 it becomes
// "ab...".
std::string printable(std::string_view text, std::size_t maxChars) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(std::min(text.size(), maxChars) + 8);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++chars) {
    if (chars == maxChars) {
      out += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      switch (c) {
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
      }
      if (c < 0x20 || c == 0x7f) {
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
      } else {
        out += static_cast<char>(c);
      }
      continue;
    }
    // A whole, shortest-form UTF-8 sequence, or one escaped byte.
    const std::size_t len = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 0;
    std::uint32_t cp = len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
    // The length test comes first, so the loop below cannot read past the end of the text.
    bool whole = len > 0 && i + len <= text.size();
    for (std::size_t k = 1; whole && k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      whole = (d & 0xc0) == 0x80;
      cp = cp << 6 | (d & 0x3f);
    }
    // A longer form than needed is refused: c0 af decodes to 0x2f, below 0x80, and comes out as
    // "\xc0\xaf".
    const std::uint32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (!whole || cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
      // Skipping just one byte keeps good text after a broken lead byte: e2 followed by "A" gives
      // "\xe2A".
      ++i;
    } else if (cp < 0xa0) {  // C1 controls: some terminals act on them
      out += "\\u00";
      out += hex[cp >> 4];
      out += hex[cp & 15];
      i += len;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

void stderrSink(Level level, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 10);
  line += '[';
  line += levelName(level);
  line += "] ";
  line += printable(text);
  line += '\n';
  // One write per message keeps lines whole when several threads log.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void write(Level level, std::string_view text) {
  Sink sink;
  {
    std::lock_guard<std::mutex> lock(sinkMutex());
    // The copy keeps the callable alive if setSink replaces it now, so a replaced sink may still
    // get this message.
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

// The sink holds this object's address, so a Capture must stay where it was built. Text is stored
// unescaped, and lines_[i] pairs with levels_[i].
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
