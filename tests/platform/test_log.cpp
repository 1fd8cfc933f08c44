// The log: capture and the default sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/log.h"

// Checks the log from both ends: captures that nest and hand back the previous sink when
// destroyed, and the stderr sink, whose escaping keeps a message on one line.
TEST(Log, CaptureCollectsAndRestoresThePreviousSink) {
  pf::log::Capture outer;
  {
    pf::log::Capture inner;
    pf::log::warn("inner");
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"inner"});
    EXPECT_EQ(inner.levels(), std::vector<pf::log::Level>{pf::log::Level::Warn});
  }
  // Must land in outer, whose single line also shows that the inner warning was not passed on.
  pf::log::info("outer");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"outer"});
}

TEST(Log, DefaultSinkWritesExactlyOnePlainLine) {
  ::testing::internal::CaptureStderr();
  // Called directly, so no capture stands between the message and stderr.
  pf::log::stderrSink(pf::log::Level::Info, "link: market://x\nforged line\x1b[31m");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] link: market://x\\nforged line\\x1b[31m\n");
}

TEST(Log, PrintableEscapesWhatATerminalActsOnAndCutsWholeCharacters) {
  struct Case {
    std::string in;
    size_t max;
    std::string out;
  };
  // The cut counts characters and adds the dots on top: three two-byte letters with max 2 keep
  // four bytes plus "...", while "abc" with max 3 fits and gets none. The C1 literal is split
  // because \x9b would otherwise swallow the digits 31.
  const std::vector<Case> cases = {
      {"plain text", std::string::npos, "plain text"},
      {"tab\there\r\n", std::string::npos, "tab\\there\\r\\n"},
      {"\x1b[2J\x7f", std::string::npos, "\\x1b[2J\\x7f"},
      {"caf\xc3\xa9 \xe2\x82\xac", std::string::npos, "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 kept
      {"\xc2\x9b" "31m", std::string::npos, "\\u009b31m"},                            // C1 control
      {"\x9b\xff\xc3", std::string::npos, "\\x9b\\xff\\xc3"},                          // not UTF-8
      {"\xc0\xaf", std::string::npos, "\\xc0\\xaf"},                                   // overlong '/'
      {"abcdef", 3, "abc..."},
      {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9..."},  // characters, not bytes
      {"abc", 3, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(pf::log::printable(c.in, c.max), c.out) << c.in;
}
