// The log: capture and the default sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/log.h"

TEST(Log, CaptureCollectsAndRestoresThePreviousSink) {
  pf::log::Capture outer;
  {
    pf::log::Capture inner;
    pf::log::warn("inner");
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"inner"});
    EXPECT_EQ(inner.levels(), std::vector<pf::log::Level>{pf::log::Level::Warn});
  }
  pf::log::info("outer");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"outer"});
}

TEST(Log, DefaultSinkWritesExactlyOnePlainLine) {
  ::testing::internal::CaptureStderr();
  pf::log::stderrSink(pf::log::Level::Info, "link: market://x\nforged line\x1b[31m");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] link: market://x\\nforged line\\x1b[31m\n");
}
