// The preference store: restarts, damaged files, escaping, and crashes in the middle of a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace fs = std::filesystem;
using pf::Prefs;

namespace {

// Decodes the file on disk; fails the test with the reason if it does not.
Prefs::Map decodeFile(const fs::path& p) {
  std::string why;
  auto map = Prefs::decode(readText(p), why);
  EXPECT_TRUE(map.has_value()) << "file does not decode: " << why;
  return map.value_or(Prefs::Map{});
}

class PrefsFile : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir.path() / "prefs.txt";
};

}  // namespace

TEST_F(PrefsFile, ValuesSurviveReopenAndTypesAreKept) {
  {
    Prefs p(file);
    p.SetInt("PolicyAgreed", 1);
    p.SetInt("PlayerCoins", -250);
    p.SetString("Level_Status", "DressUp");
    p.SetString("Empty", "");
    p.SetString("ChangesType", "text");
    p.SetInt("ChangesType", 7);
  }
  pf::log::Capture log;
  Prefs p(file);
  EXPECT_EQ(log.size(), 0u);
  EXPECT_EQ(p.GetInt("PolicyAgreed"), 1);
  EXPECT_EQ(p.GetInt("PlayerCoins"), -250);
  EXPECT_EQ(p.GetString("Level_Status"), "DressUp");
  EXPECT_TRUE(p.HasKey("Empty"));
  EXPECT_EQ(p.GetString("Empty", "default"), "");
  EXPECT_EQ(p.GetInt("ChangesType"), 7);

  // A key of the other type reads as the default, as does a missing one.
  EXPECT_EQ(p.GetInt("Level_Status", 42), 42);
  EXPECT_EQ(p.GetString("PlayerCoins", "none"), "none");
  EXPECT_EQ(p.GetInt("Missing", 3), 3);
  EXPECT_EQ(p.GetString("Missing"), "");
  EXPECT_FALSE(p.HasKey("Missing"));

  p.DeleteKey("PlayerCoins");
  EXPECT_FALSE(Prefs(file).HasKey("PlayerCoins"));
  p.DeleteAll();
  EXPECT_TRUE(decodeFile(file).empty());
}

// A batch of changes is one write at the end of the outermost batch; until then the
// file keeps what it had.
TEST_F(PrefsFile, ABatchWritesOnceAtItsEnd) {
  Prefs p(file);
  p.SetString("before", "1");
  {
    Prefs::Batch outer(p);
    for (int i = 0; i < 48; ++i) p.SetString("key" + std::to_string(i), "NotCompleted");
    {
      Prefs::Batch inner(p);
      p.DeleteKey("before");
    }
    EXPECT_EQ(decodeFile(file).size(), 1u) << "nothing written inside the batch";
    EXPECT_EQ(p.GetString("key7"), "NotCompleted");
  }
  EXPECT_EQ(decodeFile(file).size(), 48u);
  EXPECT_FALSE(Prefs(file).HasKey("before"));
  // A batch that changes nothing writes nothing.
  fs::remove(file);
  { Prefs::Batch idle(p); }
  EXPECT_FALSE(fs::exists(file));
}

TEST(Prefs, WithoutOpenWorksInMemoryOnly) {
  Prefs p;
  p.SetInt("a", 5);
  p.SetString("b", "x");
  EXPECT_FALSE(p.is_open());
  EXPECT_EQ(p.GetInt("a"), 5);
  EXPECT_EQ(p.GetString("b"), "x");
  EXPECT_TRUE(p.lastWriteOk());
}

TEST_F(PrefsFile, MissingFileIsAQuietFirstStart) {
  pf::log::Capture log;
  Prefs p(file);
  EXPECT_EQ(log.size(), 0u);
  EXPECT_FALSE(p.HasKey("PolicyAgreed"));
  p.SetInt("PolicyAgreed", 1);
  EXPECT_EQ(decodeFile(file).size(), 1u);
}

TEST_F(PrefsFile, DamagedFileGivesDefaultsOneLogLineAndIsReplacedByTheNextSet) {
  Prefs::Map good{{"PolicyAgreed", 1}, {"Level_Status", std::string("ShoeShop")}};
  const std::string intact = Prefs::encode(good);
  std::string flipped = intact;
  flipped[flipped.size() - 3] ^= 0x01;

  struct Case {
    const char* name;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"garbage", std::string("\x00\xff\x13garbage\n\tmore", 16)},
      {"truncated", intact.substr(0, intact.size() - 4)},
      {"truncated inside header", intact.substr(0, 10)},
      {"longer than header says", intact + "i\tExtra\t1\n"},
      {"flipped bit", flipped},
      {"wrong magic", "other-app-prefs\t1\t0\t00000000\n"},
      {"newer version", "market-day-prefs\t2\t0\t00000000\n"},
      // Intact frames around bodies that a correct writer never produces.
      {"number not a number", Prefs::frame("i\tPolicyAgreed\tyes\n")},
      {"number overflow", Prefs::frame("i\tPolicyAgreed\t99999999999\n")},
      {"unknown type", Prefs::frame("f\tPolicyAgreed\t1.5\n")},
      {"bad escape", Prefs::frame("s\tLevel_Status\tabc\\q\n")},
      {"missing field", Prefs::frame("s\tLevel_Status\n")},
      {"key twice", Prefs::frame("i\tPolicyAgreed\t1\ni\tPolicyAgreed\t0\n")},
      {"unterminated line", Prefs::frame("i\tPolicyAgreed\t1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(file, c.content);
    {
      pf::log::Capture log;
      Prefs p(file);
      EXPECT_EQ(log.size(), 1u);
      EXPECT_FALSE(p.HasKey("PolicyAgreed"));
      EXPECT_EQ(p.GetString("Level_Status"), "");
      // The damaged file is kept aside, not lost.
      EXPECT_EQ(readText(fs::path(file) += ".bad"), c.content);
      p.SetInt("UnlockCity2", 1);
      EXPECT_EQ(log.size(), 1u);
    }
    pf::log::Capture log;
    Prefs reopened(file);
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(reopened.GetInt("UnlockCity2"), 1);
    EXPECT_EQ(decodeFile(file).size(), 1u);
  }
}

TEST_F(PrefsFile, EachDamagedFileIsSetAsideAndTheLastThreeAreKept) {
  const fs::path aside0 = Prefs::asideName(file, 0), aside1 = Prefs::asideName(file, 1),
                 aside2 = Prefs::asideName(file, 2);
  EXPECT_EQ(aside0.filename(), "prefs.txt.bad");
  EXPECT_EQ(aside2.filename(), "prefs.txt.bad.2");
  for (int round = 1; round <= 4; ++round) {
    writeText(file, "damaged " + std::to_string(round));
    pf::log::Capture log;
    Prefs p(file);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(log.contains("kept as prefs.txt.bad")) << log.lines()[0];
    p.SetInt("round", round);
  }
  EXPECT_EQ(readText(aside0), "damaged 4");
  EXPECT_EQ(readText(aside1), "damaged 3");
  EXPECT_EQ(readText(aside2), "damaged 2");
  EXPECT_FALSE(fs::exists(Prefs::asideName(file, 3)));
  EXPECT_EQ(Prefs(file).GetInt("round"), 4);
}

// A file that exists but cannot be read is set aside as well, never replaced by
// the next save: the next start may read it again, or a grown-up may want it back.
TEST_F(PrefsFile, FileThatCannotBeReadIsSetAsideNotReplaced) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::function<bool(const fs::path& aside)> keptAside;
  };
  const std::vector<Case> cases = {
      {"larger than the size limit",
       [&] {
         writeText(file, "i\tPolicyAgreed\t1\n");
         fs::resize_file(file, (16u << 20) + 1);  // sparse: costs no disk
       },
       [](const fs::path& a) { return fs::file_size(a) == (16u << 20) + 1; }},
      {"a folder at its name",
       [&] {
         fs::create_directory(file);
         writeText(file / "inside", "x");
       },
       [](const fs::path& a) { return readText(a / "inside") == "x"; }},
      {"a pipe at its name (never waited on)", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       [](const fs::path& a) { return fs::is_fifo(a); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    c.make();
    {
      pf::log::Capture log;
      Prefs p(file);
      EXPECT_EQ(log.size(), 1u);
      EXPECT_TRUE(log.contains("unreadable")) << log.lines().at(0);
      EXPECT_FALSE(p.HasKey("PolicyAgreed"));
      p.SetInt("UnlockCity2", 1);
      EXPECT_TRUE(p.lastWriteOk());
      EXPECT_EQ(log.size(), 1u);
    }
    EXPECT_TRUE(c.keptAside(Prefs::asideName(file, 0)));
    EXPECT_EQ(Prefs(file).GetInt("UnlockCity2"), 1);
  }

  // Permission denied: a file the player cannot read.
  fs::remove_all(dir.path());
  fs::create_directories(dir.path());
  writeText(file, Prefs::encode({{"PolicyAgreed", 1}}));
  fs::permissions(file, fs::perms::none);
  runUnprivileged(dir.path(), [&](Failures& f) {
    pf::log::Capture log;
    Prefs p(file);
    MD_CHECK(f, log.size() == 1u && log.contains("unreadable"));
    p.SetInt("UnlockCity2", 1);
    MD_CHECK(f, p.lastWriteOk() && log.size() == 1u);
  });
  fs::permissions(Prefs::asideName(file, 0), fs::perms::owner_read);
  EXPECT_EQ(Prefs(Prefs::asideName(file, 0)).GetInt("PolicyAgreed"), 1) << "the unreadable file was lost";
  EXPECT_EQ(Prefs(file).GetInt("UnlockCity2"), 1);
}

// When the file can be neither read nor set aside, or its folder cannot be written,
// nothing is saved: saving would lose the file or fail at every change. One line says
// so at the start and none follow.
TEST_F(PrefsFile, NothingIsSavedWhenTheFileCannotBeKeptSafe) {
  const std::string intact = Prefs::encode({{"PolicyAgreed", 1}});
  writeText(file, intact);
  fs::permissions(file, fs::perms::none);
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  runUnprivileged(dir.path(), [&](Failures& f) {
    pf::log::Capture log;
    Prefs p(file);
    MD_CHECK(f, log.size() == 1u && log.contains("settings will not be kept"));
    MD_CHECK(f, !p.saving());
    for (int i = 0; i < 5; ++i) p.SetInt("n", i);
    MD_CHECK(f, p.GetInt("n") == 4);
    MD_CHECK(f, log.size() == 1u);
  });
  fs::permissions(dir.path(), fs::perms::owner_all);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readText(file), intact);
  EXPECT_FALSE(fs::exists(Prefs::asideName(file, 0)));

  // A readable file in a folder that cannot be written: its values are read, and kept
  // only in memory.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  runUnprivileged(dir.path(), [&](Failures& f) {
    pf::log::Capture log;
    Prefs p(file);
    MD_CHECK(f, p.GetInt("PolicyAgreed") == 1);
    MD_CHECK(f, log.size() == 1u && log.contains("settings will not be kept: cannot write in folder"));
    p.SetInt("PolicyAgreed", 0);
    MD_CHECK(f, log.size() == 1u);
  });
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(readText(file), intact);

  // A data folder that cannot exist (a file in the way).
  writeText(dir.path() / "plain", "");
  pf::log::Capture log;
  Prefs p(dir.path() / "plain" / "sub" / "prefs.txt");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log.contains("settings will not be kept: cannot use folder")) << log.lines()[0];
  p.SetInt("n", 1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PrefsFile, SaveThatStartsFailingIsLoggedOnceAndValuesStayInMemory) {
  const fs::path sub = dir.path() / "sub";
  Prefs p(sub / "prefs.txt");
  p.SetInt("n", -1);
  fs::remove_all(sub);
  writeText(sub, "a file where the folder was");
  pf::log::Capture log;
  for (int i = 0; i < 5; ++i) p.SetInt("n", i);
  EXPECT_EQ(log.size(), 1u) << "a failing save is reported once, not per change";
  EXPECT_FALSE(p.lastWriteOk());
  EXPECT_EQ(p.GetInt("n"), 4);

  // Once the obstacle is gone, the next change saves everything, even a
  // change to the value it already holds.
  fs::remove(sub);
  fs::create_directory(sub);
  p.SetInt("n", 4);
  EXPECT_TRUE(p.lastWriteOk());
  EXPECT_EQ(Prefs(sub / "prefs.txt").GetInt("n"), 4);
}

TEST(PrefsEscaping, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const std::string raw(1, static_cast<char>(b));
    const std::string esc = Prefs::escape(raw);
    EXPECT_EQ(esc.find_first_of("\t\n\r"), std::string::npos) << b;
    EXPECT_EQ(Prefs::unescape(esc), raw) << b;
  }
  std::mt19937 rng(7);
  for (int n = 0; n < 200; ++n) {
    std::string raw(rng() % 64, '\0');
    for (char& c : raw) c = static_cast<char>(rng() % 256);
    EXPECT_EQ(Prefs::unescape(Prefs::escape(raw)), raw);
  }
}

TEST(PrefsEscaping, MalformedEscapesAreRejected) {
  for (const char* bad : {"\\", "abc\\", "\\q", "\\x", "\\x4", "\\xg0", "raw\ttab", "raw\nnewline"}) {
    EXPECT_FALSE(Prefs::unescape(bad).has_value()) << bad;
  }
}

// Bodies made of the format's own characters, framed with a valid checksum so
// the entry parser sees them: it must never crash, and whatever it accepts
// must encode back to an equivalent file.
TEST(PrefsDecode, ArbitraryFramedBodiesParseSafely) {
  const std::string alphabet = "is\t\n\\x0aZ9-+ ";
  std::mt19937 rng(99);
  int accepted = 0;
  for (int n = 0; n < 5000; ++n) {
    std::string body(rng() % 40, ' ');
    for (char& c : body) c = alphabet[rng() % alphabet.size()];
    std::string why;
    auto map = Prefs::decode(Prefs::frame(body), why);
    if (!map) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    ++accepted;
    auto again = Prefs::decode(Prefs::encode(*map), why);
    ASSERT_TRUE(again) << why;
    EXPECT_EQ(*again, *map);
  }
  EXPECT_GT(accepted, 0);
}

TEST_F(PrefsFile, KeysAndValuesWithAnyBytesSurviveReopen) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"", "empty key"},
      {"tab\tkey", "new\nline"},
      {"back\\slash", "\\x41 is not A"},
      {std::string("nul\0key", 7), std::string("nul\0value", 9)},
      {"puzzle tag" + std::string("\xc3\xa9t\xc3\xa9"), "Completed"},
      {"all", allBytes},
      {allBytes, "all as key"},
  };
  {
    Prefs p(file);
    for (const auto& [k, v] : entries) p.SetString(k, v);
    p.SetInt("\n", -2147483647 - 1);
  }
  Prefs p(file);
  for (const auto& [k, v] : entries) EXPECT_EQ(p.GetString(k), v);
  EXPECT_EQ(p.GetInt("\n"), -2147483647 - 1);
}

// A child process saves in a tight loop and is killed at a random instant.
// Whatever the instant, the file must be intact and hold a state that the
// child actually saved (or the one before it started).
TEST_F(PrefsFile, KillDuringSaveNeverLeavesAHalfWrittenFile) {
  // Several pages, so a cut-off write is visible, yet cheap to encode: most
  // of a save should be spent with the temporary file open.
  const std::string filler(24 * 1024, 'f');
  {
    Prefs p(file);
    p.SetInt("n", 0);
    p.SetString("s", "0" + filler);
  }
  std::mt19937 rng(12345);
  int previous = 0;
  int advanced = 0;
  int midSave = 0;  // kills that left a temporary file, i.e. landed inside a save
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Prefs p(file);
      for (int i = p.GetInt("n") + 1;; ++i) {
        // "s" always leads "n" by one save; the check below relies on it.
        p.SetString("s", std::to_string(i) + filler);
        p.SetInt("n", i);
      }
    }
    // A save takes some milliseconds (mostly the sync); kill anywhere in the
    // first few of them.
    std::this_thread::sleep_for(std::chrono::microseconds(3000 + rng() % 80000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    for (const auto& e : fs::directory_iterator(dir.path())) {
      if (e.path().filename().string().find(".tmp") != std::string::npos) ++midSave;
    }

    pf::log::Capture log;
    Prefs p(file);
    ASSERT_EQ(log.size(), 0u) << (log.size() ? log.lines()[0] : "");
    const int n = p.GetInt("n", -1);
    const std::string s = p.GetString("s");
    EXPECT_GE(n, previous);
    ASSERT_GT(s.size(), filler.size());
    EXPECT_EQ(s.substr(s.size() - filler.size()), filler);
    const std::string sNumber = s.substr(0, s.size() - filler.size());
    EXPECT_TRUE(sNumber == std::to_string(n) || sNumber == std::to_string(n + 1)) << sNumber << " vs " << n;
    if (n > previous) ++advanced;
    previous = n;

    // The killed child's temporary file is cleaned up by the next open.
    for (const auto& e : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
  }
  EXPECT_GT(advanced, 0) << "the child never got a save done; the test proved nothing";
  RecordProperty("kills_inside_a_save", midSave);
}
