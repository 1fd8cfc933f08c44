// The link opener: which links reach the launcher, and the desktop launcher itself.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/links.h"
#include "platform/services/log.h"
#include "tests/platform/service_roots.h"
#include "tests/support/scoped_env.h"

namespace fs = std::filesystem;

// Feeds links to the opener and compares what it returns, what reaches the launcher and what is
// logged. The first tests swap or inspect the launcher, so no program starts; the later ones run
// the real desktop launcher against a fake xdg-open placed by PATH. Those change the environment
// and the working folder of the whole process, so guard objects put both back even when an ASSERT
// leaves early.
TEST_F(Links, OnlyWebLinksAndShippedPagesReachTheLauncher) {
  // The link sits inside the resource folder but its target does not, so a check of the path text
  // alone would accept leak.html.
  fs::create_symlink(tmp.path() / "outside/secret.txt", res / "leak.html");
  const std::string privacy = pf::fileUrl(res / "privacy.html");
  struct Case {
    std::string url;
    bool accepted;
  };
  // The file cases differ in one thing each: %2e%2e decodes to "..", and %00 to a zero byte that
  // would end a C string at privacy.html although the text ends in .png.
  const std::vector<Case> cases = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://example.org/a?b=c#d", true},
      {privacy, true},
      {privacy + "#section", true},
      {"file://localhost" + (res / "privacy.html").string(), true},
      {"market://details?id=com.pbm.tidynest.home", false},
      {"market://search?q=pub:Someone", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org/file", false},
      {"intent://x#Intent;end", false},
      {"example.org", false},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"https://example.org/\x7f", false},
      {"https://example.org/\t", false},
      {"file:///etc/passwd", false},
      {pf::fileUrl(res / "missing.html"), false},
      {pf::fileUrl(res / "leak.html"), false},
      {"file://" + res.string() + "/%2e%2e/outside/secret.txt", false},
      {"file://" + res.string() + "/privacy.html%00.png", false},
      {"file://otherhost" + (res / "privacy.html").string(), false},
      {"file:relative/privacy.html", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The list outlives a case; without this the second accepted link would be compared with two
    // entries.
    launched.clear();
    pf::log::Capture log;
    EXPECT_EQ(pf::openLink(c.url), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(launched, std::vector<std::string>{c.url});
    } else {
      EXPECT_TRUE(launched.empty());
      // Stops here on an empty log, since the next line reads the first entry. That entry must
      // hold the link's raw bytes, newline included, so escaping belongs to the sink.
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log.lines()[0].find(c.url), std::string::npos) << "the refused link is logged in full";
    }
  }
}

TEST_F(Links, LauncherFailureIsReportedAndDefaultLauncherRecords) {
  pf::setLinkLauncher([](const std::string&) { return false; });
  pf::log::Capture log;
  EXPECT_FALSE(pf::openLink("https://example.org"));
  // Counted before the market link below, whose refusal would add to the same capture.
  EXPECT_EQ(log.size(), 1u);

  // Null brings back the default launcher, which records links instead of opening them.
  pf::setLinkLauncher(nullptr);
  pf::clearRecordedLinks();
  EXPECT_TRUE(pf::openLink("https://example.org/1"));
  EXPECT_FALSE(pf::openLink("market://details?id=x"));
  EXPECT_EQ(pf::recordedLinks(), std::vector<std::string>{"https://example.org/1"});
  pf::clearRecordedLinks();
}

TEST(FileUrl, EncodesEverythingButPlainPathCharacters) {
  EXPECT_EQ(pf::fileUrl("/a b/Market Day/#1%.png"), "file:///a%20b/Market%20Day/%231%25.png");
}

// The desktop launcher, with a stand-in xdg-open that records its arguments.
TEST(SpawnDetached, PassesTheLinkAsOneArgumentWithoutAShell) {
  TempDir tmp;
  const fs::path bin = tmp.path() / "bin";
  const fs::path out = tmp.path() / "args.txt";
  fs::create_directories(bin);
  // The script writes the argument count and first argument to a .part file, then renames it, so
  // once args.txt exists it is complete.
  writeText(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + ".part'\nmv '" +
                                   out.string() + ".part' '" + out.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // The fake comes first and hides an installed xdg-open; the system folders stay because the
  // script needs mv.
  ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
  // Were a shell involved, the url would create files in the working folder.
  struct Cwd {
    fs::path old = fs::current_path();
    ~Cwd() { fs::current_path(old); }
  } restore;
  fs::current_path(tmp.path());

  // ${IFS} gives a shell its blank without a space in the link, which would get it refused before
  // launch.
  const std::string url = "https://example.org/$(touch${IFS}pwned)`touch${IFS}pwned2`;touch${IFS}pwned3&x=|y";
  ASSERT_EQ(pf::classifyLink(url), pf::LinkKind::Web);
  ASSERT_TRUE(pf::launchWithXdgOpen(url));
  // The program runs detached; its output appears within moments.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait above gives up after 500 x 10 ms, about 5 seconds.
  EXPECT_EQ(readText(out), "1\n" + url + "\n");
  for (const char* f : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(tmp.path() / f)) << f;

  pf::log::Capture log;
  EXPECT_FALSE(pf::spawnDetached("no-such-program-here", {"x"}));
  EXPECT_FALSE(pf::spawnDetached((tmp.path() / "args.txt").string(), {}));  // not executable
  EXPECT_EQ(log.size(), 2u);
}

// Entries of PATH that are not absolute ("", ".", "bin") name the working folder, which
// may be anywhere the game was started from: the launcher is never looked up there.
TEST(SpawnDetached, RelativeEntriesOfPathAreSkipped) {
  TempDir tmp;
  // One fake in the working folder and one in its bin, so each relative entry below would find a
  // program if it were followed.
  for (const fs::path& dir : {tmp.path(), tmp.path() / "bin"}) {
    fs::create_directories(dir);
    writeText(dir / "xdg-open", "#!/bin/sh\ntouch '" + (tmp.path() / "ran").string() + "'\n");
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  }
  struct Cwd {
    fs::path old = fs::current_path();
    ~Cwd() { fs::current_path(old); }
  } restore;
  fs::current_path(tmp.path());
  for (const char* path : {".", "bin", "::", ".:bin:./bin", "bin/../bin"}) {
    SCOPED_TRACE(path);
    // No absolute entry remains, so an installed xdg-open cannot be found either.
    ScopedEnv env("PATH", path);
    pf::log::Capture log;
    EXPECT_FALSE(pf::launchWithXdgOpen("https://example.org/"));
    EXPECT_TRUE(log.contains("not found")) << (log.size() ? log.lines()[0] : "");
  }
  EXPECT_FALSE(fs::exists(tmp.path() / "ran"));
}
