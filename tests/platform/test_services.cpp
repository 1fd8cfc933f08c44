// The engine's services: log, data paths, confined files, PNG, random numbers, links and sharing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/files.h"
#include "platform/services/links.h"
#include "platform/services/log.h"
#include "platform/services/paths.h"
#include "platform/services/png.h"
#include "platform/services/random.h"
#include "platform/services/share.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied into a string before the change, because the pointer from getenv may
  // stop being valid once setenv or unsetenv runs. Two objects for the same variable may nest,
  // since C++ destroys them in reverse order and so puts the values back in the right order.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object. The tests pass string
  // literals.
  const char* name_;
  // Empty means the variable did not exist, which differs from existing with an empty value. The
  // destructor unsets it in the first case and sets it in the second.
  std::optional<std::string> old_;
};

// A file that cannot be opened gives an empty string instead of an error, so a comparison with the
// expected text fails in the usual way.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Missing parent folders are created first, so callers can name a nested file directly. An
// existing file is emptied and rewritten.
void writeText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// A plain literal is measured up to its first zero byte. Data with zeros inside must come as a
// std::string with an explicit length, as in WriteThenReadInTheCache.
std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

// Resource and cache folders in a temporary place, with a folder beside them
// that nothing may reach.
class Roots : public ::testing::Test {
 protected:
  // The data paths are one setting for the whole process, so the current ones are saved here and
  // put back in TearDown. A subclass that overrides SetUp has to call this one first, because res
  // and cache are empty until it has run.
  void SetUp() override {
    saved_ = pf::paths();
    pf::DataPaths p;
    p.dataDir = tmp.path() / "data";
    // The cache lies inside the data folder, two levels below the temporary folder. Tests rely on
    // this depth when they climb out with "../../outside".
    p.cacheDir = p.dataDir / "cache";
    p.resourceRoot = tmp.path() / "res";
    fs::create_directories(p.cacheDir);
    fs::create_directories(p.resourceRoot / "__UI/Puzzles/Animals");
    writeText(p.resourceRoot / "__UI/Puzzles/Animals/1.png", "piece");
    writeText(p.resourceRoot / "privacy.html", "<p>privacy</p>");
    writeText(tmp.path() / "outside/secret.txt", "secret");
    // Same name prefix as the root: a string-prefix check would let it through.
    writeText(tmp.path() / "res-evil/secret.txt", "secret");
    pf::setPaths(p);
    res = p.resourceRoot;
    cache = p.cacheDir;
  }
  void TearDown() override { pf::setPaths(saved_); }

  TempDir tmp;
  fs::path res, cache;

 private:
  pf::DataPaths saved_;
};

}  // namespace

// ---------------------------------------------------------------- log

TEST(Log, CaptureCollectsAndRestoresThePreviousSink) {
  // Captures nest: the inner one takes the messages while it lives, and its destructor hands them
  // back to the outer one. The exact comparison at the end also proves that "inner" never reached
  // the outer capture.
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
  // The message holds a real line break and a real escape byte. Both must come out as visible
  // text, so one call can neither fake a second log line nor send a colour code to the terminal.
  // Only the final newline is real.
  pf::log::stderrSink(pf::log::Level::Info, "link: market://x\nforged line\x1b[31m");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] link: market://x\\nforged line\\x1b[31m\n");
}

// ---------------------------------------------------------------- paths

TEST(Paths, DataDirFlagHoldsPrefsAndCache) {
  TempDir tmp;
  pf::DataPaths p = pf::resolvePaths(tmp.path() / "d");
  EXPECT_EQ(p.dataDir, tmp.path() / "d");
  EXPECT_EQ(p.cacheDir, tmp.path() / "d" / "cache");
  EXPECT_TRUE(fs::is_directory(p.cacheDir));

  // A relative flag is pinned to the working folder of the start.
  fs::path oldCwd = fs::current_path();
  // The working folder belongs to the whole process, so it is put back straight after the call.
  // The result must still name the temporary folder afterwards, which shows that the path was made
  // absolute during the call.
  fs::current_path(tmp.path());
  p = pf::resolvePaths(fs::path("rel"));
  fs::current_path(oldCwd);
  EXPECT_EQ(p.dataDir, tmp.path() / "rel");
}

TEST(Paths, WithoutFlagFollowsXdgAndHome) {
  TempDir tmp;
  // resolvePaths creates the folders it returns, so HOME points into the temporary folder to keep
  // the fallback case out of the user's real home.
  ScopedEnv home("HOME", tmp.path().string());
  {
    ScopedEnv data("XDG_DATA_HOME", (tmp.path() / "xdata").string());
    ScopedEnv cache("XDG_CACHE_HOME", (tmp.path() / "xcache").string());
    pf::DataPaths p = pf::resolvePaths(std::nullopt);
    EXPECT_EQ(p.dataDir, tmp.path() / "xdata/market-day");
    EXPECT_EQ(p.cacheDir, tmp.path() / "xcache/market-day");
    EXPECT_TRUE(fs::is_directory(p.dataDir));
    EXPECT_TRUE(fs::is_directory(p.cacheDir));
  }
  {
    // Unset and relative values fall back to the home folder, as XDG says.
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    // A relative value counts as unset and is not joined to the working folder.
    ScopedEnv cache("XDG_CACHE_HOME", "relative/cache");
    pf::DataPaths p = pf::resolvePaths(std::nullopt);
    EXPECT_EQ(p.dataDir, tmp.path() / ".local/share/market-day");
    EXPECT_EQ(p.cacheDir, tmp.path() / ".cache/market-day");
  }
}

TEST(Paths, ResourceRootFromEnvironmentOrBesideTheExecutable) {
  TempDir tmp;
  {
    // The variable is taken as it stands: nothing in this test creates "myres", and it is still
    // the answer.
    ScopedEnv res("MARKET_DAY_RES", (tmp.path() / "myres").string());
    EXPECT_EQ(pf::resolvePaths(tmp.path()).resourceRoot, tmp.path() / "myres");
  }
  ScopedEnv res("MARKET_DAY_RES", std::nullopt);
  // On Linux /proc/self/exe links to the running program, so the expected folder depends on where
  // the test binary lies and not on where it was started.
  EXPECT_EQ(pf::resolvePaths(tmp.path()).resourceRoot, fs::read_symlink("/proc/self/exe").parent_path() / "res");
}

// ---------------------------------------------------------------- files

TEST_F(Roots, ConfineAllowsNestedPathsAndRefusesEscapes) {
  // The first two links lead out of the resource root and the third stays inside it. The last has
  // a relative target, which counts from the folder of the link: from data/cache, "../../outside"
  // is the outside folder.
  fs::create_symlink(tmp.path() / "outside", res / "linkOut");
  fs::create_symlink(tmp.path() / "res-evil", res / "linkEvil");
  fs::create_symlink(res / "__UI", res / "linkIn");
  fs::create_symlink("../../outside/secret.txt", cache / "relativeLink");

  struct Case {
    pf::Root root;
    std::string rel;
    std::optional<fs::path> expect;  // nullopt: refused
  };
  // Accepted paths come back normalised with links followed, so "./__UI//Puzzles/" loses its extra
  // parts and "linkIn/Puzzles" becomes "__UI/Puzzles". A file need not exist yet, since writing
  // has to confine new names too. Absolute paths are refused even when they point into the root.
  // The last case has an explicit length of 18, nine characters, a zero byte and eight more,
  // because a plain literal would end at the zero.
  const std::vector<Case> cases = {
      {pf::Root::Resources, "privacy.html", res / "privacy.html"},
      {pf::Root::Resources, "__UI/Puzzles/Animals/1.png", res / "__UI/Puzzles/Animals/1.png"},
      {pf::Root::Resources, "./__UI//Puzzles/", res / "__UI/Puzzles"},
      {pf::Root::Resources, "not/yet/there.png", res / "not/yet/there.png"},
      {pf::Root::Resources, "linkIn/Puzzles", res / "__UI/Puzzles"},
      {pf::Root::Resources, "", res},
      {pf::Root::Cache, "Image.png", cache / "Image.png"},
      {pf::Root::Resources, "../outside/secret.txt", std::nullopt},
      {pf::Root::Resources, "__UI/../../outside/secret.txt", std::nullopt},
      {pf::Root::Resources, "__UI/../privacy.html", std::nullopt},  // any ".." is refused
      {pf::Root::Resources, "..", std::nullopt},
      {pf::Root::Resources, "/etc/passwd", std::nullopt},
      {pf::Root::Resources, (tmp.path() / "res/privacy.html").string(), std::nullopt},
      {pf::Root::Resources, "linkOut/secret.txt", std::nullopt},
      {pf::Root::Resources, "linkOut", std::nullopt},
      {pf::Root::Resources, "linkEvil/secret.txt", std::nullopt},
      {pf::Root::Cache, "relativeLink", std::nullopt},
      {pf::Root::Cache, std::string("Image.png\0/../../x", 18), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    pf::log::Capture log;
    std::optional<fs::path> got = pf::confine(c.root, c.rel);
    EXPECT_EQ(got, c.expect);
    // A refusal logs exactly one line and an accepted path logs none, so a second message for the
    // same refusal would fail here.
    EXPECT_EQ(log.size(), c.expect ? 0u : 1u);
  }
}

TEST_F(Roots, ConfineRefusesWhenNoRootIsSet) {
  // Empty paths stand for a program that has not set its folders. A missing root must refuse the
  // request, not let the name be looked up in the working folder. TearDown restores the saved
  // paths.
  pf::setPaths({});
  pf::log::Capture log;
  EXPECT_FALSE(pf::confine(pf::Root::Cache, "Image.png"));
  EXPECT_FALSE(pf::readFile("Image.png", pf::Root::Cache));
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Roots, ConfineFullAcceptsOnlyPathsUnderARoot) {
  pf::log::Capture log;
  EXPECT_EQ(pf::confineFull(cache / "Image.png"), cache / "Image.png");
  EXPECT_EQ(pf::confineFull(res / "privacy.html"), res / "privacy.html");
  // Unlike confine, this function accepts ".." and judges where the path ends up. This one returns
  // to the cache, while the one with "../../outside" below leaves it.
  EXPECT_EQ(pf::confineFull(cache / "../cache/Image.png"), cache / "Image.png");
  EXPECT_EQ(log.size(), 0u);
  // Without a second argument either root will do. Naming a root narrows the check, so a good
  // resource path is refused for the cache.
  EXPECT_FALSE(pf::confineFull(res / "privacy.html", pf::Root::Cache));
  EXPECT_FALSE(pf::confineFull(cache / "../../outside/secret.txt"));
  EXPECT_FALSE(pf::confineFull(tmp.path() / "res-evil/secret.txt"));
  EXPECT_FALSE(pf::confineFull("FILEPATH"));  // the share screen's initial text
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(Roots, WriteThenReadInTheCache) {
  // The zero byte in the middle shows that contents are handled as bytes with a length. The count
  // is four for the start, one zero and four for "data".
  const auto data = bytesOf(std::string("\x89PNG\0data", 9));
  EXPECT_TRUE(pf::writeFile("Image.png", data, pf::Root::Cache));
  EXPECT_EQ(pf::readFile("Image.png", pf::Root::Cache), data);
  EXPECT_TRUE(pf::writeFile("Image.png", bytesOf("v2"), pf::Root::Cache));  // replaces
  // The new content is shorter than the old, so an overwrite without truncation would leave a tail
  // and fail here.
  EXPECT_EQ(pf::readFileFull(cache / "Image.png"), bytesOf("v2"));

  // Neither "gallery" nor "deep" exists yet, so writeFile has to create the missing folders
  // itself.
  EXPECT_TRUE(pf::writeFile("gallery/deep/Image1.png", data, pf::Root::Cache));
  EXPECT_EQ(readText(cache / "gallery/deep/Image1.png"), std::string("\x89PNG\0data", 9));
  EXPECT_TRUE(pf::writeFileFull(cache / "Image2.png", data));
  EXPECT_EQ(pf::readFile("__UI/Puzzles/Animals/1.png", pf::Root::Resources), bytesOf("piece"));
}

TEST_F(Roots, RefusedReadsAndWritesTouchNothing) {
  // The link sits inside the cache, so "out/secret.txt" looks harmless as text and is caught only
  // by following the link.
  fs::create_symlink(tmp.path() / "outside", cache / "out");
  pf::log::Capture log;
  EXPECT_FALSE(pf::writeFile("privacy.html", bytesOf("x"), pf::Root::Resources));  // read only
  EXPECT_FALSE(pf::writeFile("../outside/secret.txt", bytesOf("x"), pf::Root::Cache));
  EXPECT_FALSE(pf::writeFile("out/secret.txt", bytesOf("x"), pf::Root::Cache));
  EXPECT_FALSE(pf::writeFileFull(tmp.path() / "outside/secret.txt", bytesOf("x")));
  EXPECT_FALSE(pf::readFile("out/secret.txt", pf::Root::Cache));
  EXPECT_FALSE(pf::readFile("Image9.png", pf::Root::Cache));  // missing
  EXPECT_FALSE(pf::readFile("__UI", pf::Root::Resources));    // a folder
  // Each of the seven calls logs once, including the missing file and the folder, which pass the
  // confinement check and fail later.
  EXPECT_EQ(log.size(), 7u);
  // Both files keep their contents, so the refusal comes before a file is opened for writing.
  // Opening first would already have emptied them.
  EXPECT_EQ(readText(tmp.path() / "outside/secret.txt"), "secret");
  EXPECT_EQ(readText(res / "privacy.html"), "<p>privacy</p>");
}

TEST_F(Roots, ListDirIsSortedAndHidesTemporaries) {
  writeText(cache / "Image2.png", "");
  writeText(cache / "Image10.png", "");
  writeText(cache / "Image1.png", "");
  writeText(cache / ".Image3.png.123.tmp", "");
  fs::create_directory(cache / "sub");
  auto entries = pf::listDir("", pf::Root::Cache);
  ASSERT_TRUE(entries);
  std::vector<std::string> names;
  for (const auto& e : *entries) names.push_back(e.name + (e.isDir ? "/" : ""));
  // Names are ordered by character and not by number. "Image1.png" precedes "Image10.png" because
  // a dot sorts before a zero, and "Image10.png" precedes "Image2.png" because 1 sorts before 2.
  EXPECT_EQ(names, (std::vector<std::string>{"Image1.png", "Image10.png", "Image2.png", "sub/"}));

  pf::log::Capture log;
  EXPECT_FALSE(pf::listDir("../outside", pf::Root::Cache));
  EXPECT_FALSE(pf::listDir("missing", pf::Root::Cache));
  EXPECT_EQ(log.size(), 2u);
}

// ---------------------------------------------------------------- png

namespace {

// Pixels are stored row by row from the top, four bytes each, and the formulas make a swapped axis
// or channel show up. At x = 4, y = 2 the bytes are 160, 180, 6 and 255 - 136 = 119. Larger
// pictures wrap modulo 256 in the casts.
pf::ImageRGBA testImage(int w, int h) {
  pf::ImageRGBA img;
  img.w = w;
  img.h = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      img.px.insert(img.px.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 90),
                                   static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x * y * 17)});
    }
  }
  return img;
}

// This is the CRC-32 that PNG uses, worked out bit by bit with the reflected polynomial. It lets a
// test change a chunk and still give it a valid checksum.
std::uint32_t pngCrc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// PNG stores its numbers with the highest byte first: 60000 is 0xEA60 and becomes 00 00 EA 60.
// There is no bounds check, so the vector must already hold at least at + 4 bytes.
void putBe32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<std::uint8_t>(x >> (24 - 8 * i));
}

}  // namespace

TEST(Png, RoundTripKeepsEveryPixelAndTheTopRowFirst) {
  const pf::ImageRGBA img = testImage(5, 3);
  const std::vector<std::uint8_t> png = pf::pngEncode(img);
  // The PNG signature alone takes 8 bytes, so anything useful must be longer.
  ASSERT_GT(png.size(), 8u);
  auto back = pf::pngDecode(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 5);
  EXPECT_EQ(back->h, 3);
  EXPECT_EQ(back->px, img.px);
}

TEST(Png, EncodeRefusesMalformedImages) {
  pf::log::Capture log;
  pf::ImageRGBA shortBuffer = testImage(4, 4);
  // A 4 by 4 picture needs 64 bytes and now has 63, so an encoder that trusted w and h would read
  // past the end.
  shortBuffer.px.pop_back();
  EXPECT_TRUE(pf::pngEncode(shortBuffer).empty());
  EXPECT_TRUE(pf::pngEncode(pf::ImageRGBA{}).empty());
  pf::ImageRGBA negative;
  negative.w = -2;
  negative.h = -2;
  // Two negative sizes multiply to a positive number: -2 * -2 * 4 is 16, just the length of this
  // buffer. Comparing lengths alone would accept it, so the sign needs its own check.
  negative.px.resize(16);
  EXPECT_TRUE(pf::pngEncode(negative).empty());
  EXPECT_EQ(log.size(), 3u);
}

TEST(Png, GarbageAndTruncatedInputDecodeToNothing) {
  pf::log::Capture log;
  const std::vector<std::uint8_t> png = pf::pngEncode(testImage(16, 16));
  EXPECT_FALSE(pf::pngDecode({}));
  EXPECT_FALSE(pf::pngDecode(bytesOf("not a picture at all")));
  EXPECT_FALSE(pf::pngDecode(bytesOf("BM\x3a\0\0\0\0\0\0\0")));  // a BMP header: only PNG is accepted
  // Every cut of a valid file, down to the signature alone.
  for (std::size_t n = 0; n + 1 < png.size(); ++n) {
    EXPECT_FALSE(pf::pngDecode(std::span(png.data(), n))) << n;
  }
  // Damage inside the compressed data: any outcome but a crash is fine.
  for (std::size_t at = 40; at < png.size(); at += 7) {
    // Each round damages a fresh copy, so exactly one byte differs from the valid file and the
    // damage does not add up.
    std::vector<std::uint8_t> bad = png;
    bad[at] ^= 0x5a;
    (void)pf::pngDecode(bad);
  }
}

TEST(Png, HeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
  std::vector<std::uint8_t> png = pf::pngEncode(testImage(2, 2));
  // IHDR: length at 8, type at 12, width at 16, height at 20, CRC at 29.
  putBe32(png, 16, 60000);
  putBe32(png, 20, 60000);
  // The checksum covers the 4 type bytes and the 13 header bytes, 17 in all from offset 12. It
  // must be computed after both sizes are written. With a stale checksum the file could be refused
  // for that reason, and the size check would go untested.
  putBe32(png, 29, pngCrc(png.data() + 12, 17));
  pf::log::Capture log;
  EXPECT_FALSE(pf::pngDecode(png));
  EXPECT_EQ(log.size(), 1u);
}

// ---------------------------------------------------------------- random

TEST(Random, SameSeedSameSequence) {
  // The lambda mixes all the drawing functions, so the test also covers how they share one
  // generator. Each round adds seven numbers, 350 in total.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(pf::Random::Range(0, 1000)));
      out.push_back(pf::Random::Range(-2.5f, 2.5f));
      out.push_back(pf::Random::Value());
      pf::Color c = pf::Random::ColorHSV();
      out.insert(out.end(), {c.r, c.g, c.b, c.a});
    }
    return out;
  };
  pf::Random::Seed(42);
  const auto first = draw();
  // Seeding again must reset the whole state, including anything left over from the draws before
  // it.
  pf::Random::Seed(42);
  EXPECT_EQ(draw(), first);
  pf::Random::Seed(43);
  EXPECT_NE(draw(), first);
}

TEST(Random, SequenceForASeedIsFixedAcrossBuilds) {
  // Scripts record outcomes for a seed; a change of generator breaks them.
  pf::Random::Seed(1);
  std::vector<int> got;
  for (int i = 0; i < 8; ++i) got.push_back(pf::Random::Range(0, 100));
  EXPECT_EQ(got, (std::vector<int>{38, 58, 16, 11, 87, 63, 49, 24}));
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
  pf::Random::Seed(7);
  struct Case {
    int min, max;
  };
  // The upper bound is excluded, so {0, 1} can only give 0 and {-3, 4} has seven values. With 2000
  // draws a missing value is very unlikely, and the fixed seed makes the result the same on every
  // run.
  for (Case c : {Case{0, 1}, Case{-3, 4}, Case{10, 13}, Case{0, 5}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = pf::Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
  }
  // Empty and reversed ranges give min; the widest range does not overflow.
  EXPECT_EQ(pf::Random::Range(5, 5), 5);
  EXPECT_EQ(pf::Random::Range(7, 3), 7);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 4294967295, which does not fit in an int, so the subtraction has
    // to be done in a wider or unsigned type. No lower check is needed, as an int cannot be below
    // INT_MIN.
    int v = pf::Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, FloatsStayWithinInclusiveBounds) {
  pf::Random::Seed(9);
  // Both start at the opposite end of the range, so the draws pull them outwards. Of 20000 even
  // draws about 20 should fall below 0.001 and as many above 0.999.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = pf::Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float r = pf::Random::Range(0.5f, 1.0f);
    ASSERT_GE(r, 0.5f);
    ASSERT_LE(r, 1.0f);
    // Reversed float bounds still span the range between them, unlike reversed int bounds, which
    // give min.
    float rev = pf::Random::Range(3.0f, -3.0f);
    ASSERT_GE(rev, -3.0f);
    ASSERT_LE(rev, 3.0f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(pf::Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, HsvColours) {
  struct Case {
    float h, s, v;
    pf::Color rgb;
  };
  // Hue is a fraction of a full turn: 0 is red, 1/3 green, 2/3 blue, and 1 is red again. With
  // saturation 0 the hue has no effect and all channels equal the value. Hue 1/6 is yellow, here
  // at half brightness.
  const std::vector<Case> cases = {
      {0, 1, 1, {1, 0, 0, 1}},          {1.0f / 3, 1, 1, {0, 1, 0, 1}}, {2.0f / 3, 1, 1, {0, 0, 1, 1}},
      {1, 1, 1, {1, 0, 0, 1}},          {0.5f, 0, 0.25f, {0.25f, 0.25f, 0.25f, 1}},
      {1.0f / 6, 1, 0.5f, {0.5f, 0.5f, 0, 1}},
  };
  for (const Case& c : cases) {
    pf::Color got = pf::hsvToRgb(c.h, c.s, c.v);
    EXPECT_NEAR(got.r, c.rgb.r, 1e-5) << c.h;
    EXPECT_NEAR(got.g, c.rgb.g, 1e-5) << c.h;
    EXPECT_NEAR(got.b, c.rgb.b, 1e-5) << c.h;
    EXPECT_EQ(got.a, 1.0f);
  }
  // Fixed bounds pin the colour whatever the draw.
  pf::Random::Seed(3);
  // The arguments come in pairs of lowest and highest for hue, saturation and value.
  EXPECT_EQ(pf::Random::ColorHSV(0, 0, 1, 1, 1, 1), (pf::Color{1, 0, 0, 1}));
  for (int i = 0; i < 500; ++i) {
    pf::Color c = pf::Random::ColorHSV(0, 1, 0, 1, 0.5f, 0.5f);
    // In HSV the largest channel equals the value, so fixing the value at 0.5 fixes the maximum
    // whatever hue and saturation are drawn.
    ASSERT_NEAR(std::max({c.r, c.g, c.b}), 0.5f, 1e-6);
    ASSERT_EQ(c.a, 1.0f);
  }
}

// ---------------------------------------------------------------- links

namespace {

// Replaces the launcher with one that only records, so no test on this fixture opens a browser.
// The launcher refers to the fixture object, so TearDown has to take it out before the object is
// destroyed.
class Links : public Roots {
 protected:
  void SetUp() override {
    Roots::SetUp();
    previous_ = pf::setLinkLauncher([this](const std::string& url) {
      launched.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    pf::setLinkLauncher(std::move(previous_));
    Roots::TearDown();
  }
  std::vector<std::string> launched;

 private:
  pf::LinkLauncher previous_;
};

}  // namespace

TEST_F(Links, OnlyWebLinksAndShippedPagesReachTheLauncher) {
  // The name lies in the resource folder but the file does not, so the check must follow the link.
  fs::create_symlink(tmp.path() / "outside/secret.txt", res / "leak.html");
  const std::string privacy = pf::fileUrl(res / "privacy.html");
  struct Case {
    std::string url;
    bool accepted;
  };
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
    launched.clear();
    pf::log::Capture log;
    EXPECT_EQ(pf::openLink(c.url), c.accepted);
    if (c.accepted) {
      // The launcher gets the link exactly as given, with the upper-case scheme and the fragment
      // unchanged.
      EXPECT_EQ(launched, std::vector<std::string>{c.url});
    } else {
      EXPECT_TRUE(launched.empty());
      ASSERT_EQ(log.size(), 1u);
      // The captured line holds the raw link, as the case with a line break shows. Escaping is the
      // work of the stderr sink.
      EXPECT_NE(log.lines()[0].find(c.url), std::string::npos) << "the refused link is logged in full";
    }
  }
}

TEST_F(Links, LauncherFailureIsReportedAndDefaultLauncherRecords) {
  // This replaces the fixture's recorder. TearDown still restores the launcher from before the
  // test, because that one is kept in previous_.
  pf::setLinkLauncher([](const std::string&) { return false; });
  pf::log::Capture log;
  EXPECT_FALSE(pf::openLink("https://example.org"));
  EXPECT_EQ(log.size(), 1u);

  // A null launcher selects the default one, which here records links in a list shared by the
  // process. The list is therefore cleared before and after use.
  pf::setLinkLauncher(nullptr);
  pf::clearRecordedLinks();
  EXPECT_TRUE(pf::openLink("https://example.org/1"));
  EXPECT_FALSE(pf::openLink("market://details?id=x"));
  EXPECT_EQ(pf::recordedLinks(), std::vector<std::string>{"https://example.org/1"});
  pf::clearRecordedLinks();
}

TEST(FileUrl, EncodesEverythingButPlainPathCharacters) {
  // A bare "#" would begin a fragment and a bare "%" would begin a percent code, so they become
  // %23 and %25. Slashes stay, as they separate the folders.
  EXPECT_EQ(pf::fileUrl("/a b/Market Day/#1%.png"), "file:///a%20b/Market%20Day/%231%25.png");
}

// The desktop launcher, with a stand-in xdg-open that records its arguments.
TEST(SpawnDetached, PassesTheLinkAsOneArgumentWithoutAShell) {
  TempDir tmp;
  const fs::path bin = tmp.path() / "bin";
  const fs::path out = tmp.path() / "args.txt";
  fs::create_directories(bin);
  // The script writes the argument count and the first argument to a ".part" file and then renames
  // it. The waiting loop below therefore never sees a half-written file.
  writeText(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + ".part'\nmv '" +
                                   out.string() + ".part' '" + out.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
  // Were a shell involved, the url would create files in the working folder.
  struct Cwd {
    // The destructor also runs when an ASSERT leaves the test early. It is declared after tmp, so
    // the working folder moves back before tmp is destroyed.
    fs::path old = fs::current_path();
    ~Cwd() { fs::current_path(old); }
  } restore;
  fs::current_path(tmp.path());

  // ${IFS} stands in for a blank, because a link with a real blank would be refused. The text
  // therefore passes as a web link and still holds commands that a shell would run.
  const std::string url = "https://example.org/$(touch${IFS}pwned)`touch${IFS}pwned2`;touch${IFS}pwned3&x=|y";
  ASSERT_EQ(pf::classifyLink(url), pf::LinkKind::Web);
  ASSERT_TRUE(pf::launchWithXdgOpen(url));
  // The program runs detached; its output appears within moments.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The count of 1 shows that the link was not split, and the second line that nothing in it was
  // expanded.
  EXPECT_EQ(readText(out), "1\n" + url + "\n");
  for (const char* f : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(tmp.path() / f)) << f;

  pf::log::Capture log;
  // Although the program runs detached, a failure to start it is still reported to the caller.
  EXPECT_FALSE(pf::spawnDetached("no-such-program-here", {"x"}));
  EXPECT_FALSE(pf::spawnDetached((tmp.path() / "args.txt").string(), {}));  // not executable
  EXPECT_EQ(log.size(), 2u);
}

// ---------------------------------------------------------------- share

namespace {

// Building on Links means that a file shown after sharing is recorded and not opened on the
// desktop.
class Share : public Links {
 protected:
  void SetUp() override {
    Links::SetUp();
    writeText(cache / "Image.png", "picture");
  }
};

}  // namespace

TEST_F(Share, HandsConfinedExistingFilesToTheHandlerAndLogsSubjectAndText) {
  std::vector<pf::SharedFile> got;
  auto previous = pf::setShareHandler([&](const fs::path& f, std::string_view s, std::string_view t) {
    // The views do not own their text, so they are copied into strings to be checked after the
    // call.
    got.push_back({f, std::string(s), std::string(t)});
    return true;
  });
  pf::log::Capture log;
  const std::string link = "market://details?id=com.pbm.tidynest.home";
  // openLink refuses this market link, but here it is only text that goes along with the file, so
  // it passes unchanged.
  EXPECT_TRUE(pf::shareFile(cache / "Image.png", "Tidy Nest Story", link));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].file, cache / "Image.png");
  EXPECT_EQ(got[0].subject, "Tidy Nest Story");
  EXPECT_EQ(got[0].text, link);
  EXPECT_TRUE(log.contains("Tidy Nest Story"));
  EXPECT_TRUE(log.contains(link));

  // Before any capture the path is the placeholder text; never a crash.
  for (const fs::path& bad : {fs::path("FILEPATH"), cache / "Image7.png", tmp.path() / "outside/secret.txt",
                              fs::path(cache)}) {
    SCOPED_TRACE(bad);
    // The four cases are a text that is no real path, a missing file in the cache, an existing
    // file outside the roots, and a folder. The count after the loop proves that the handler was
    // never called for them.
    EXPECT_FALSE(pf::shareFile(bad, "Tidy Nest Story", link));
  }
  EXPECT_EQ(got.size(), 1u);
  // The handler refers to the local vector, so it must not stay installed after the test.
  pf::setShareHandler(std::move(previous));
}

TEST_F(Share, DesktopCopiesIntoPicturesWithoutOverwritingAndShowsTheCopy) {
  ScopedEnv home("HOME", (tmp.path() / "home").string());
  // With both variables unset, the folder has to come from .config/user-dirs.dirs under the
  // temporary home.
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
  writeText(tmp.path() / "home/.config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  auto previous = pf::setShareHandler(pf::shareToPicturesFolder);
  const fs::path folder = tmp.path() / "home/Bilder/Market Day";

  EXPECT_TRUE(pf::shareFile(cache / "Image.png", "Tidy Nest Story", "text"));
  // The new content tells the copies apart: the first must keep "picture" and the second must hold
  // this text. The third share has the same content as the second and still gets its own number.
  writeText(cache / "Image.png", "second picture");
  EXPECT_TRUE(pf::shareFile(cache / "Image.png", "Tidy Nest Story", "text"));
  EXPECT_TRUE(pf::shareFile(cache / "Image.png", "Tidy Nest Story", "text"));
  EXPECT_EQ(readText(folder / "Image.png"), "picture");
  EXPECT_EQ(readText(folder / "Image (2).png"), "second picture");
  EXPECT_TRUE(fs::exists(folder / "Image (3).png"));
  int files = 0;
  // The iterator also returns names that begin with a dot, so a hidden temporary file would raise
  // the count.
  for (const auto& e : fs::directory_iterator(folder)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 3) << "no staging file is left behind";
  // The desktop is shown the copies and not the cache file, one link per share and in the same
  // order.
  EXPECT_EQ(launched, (std::vector<std::string>{pf::fileUrl(folder / "Image.png"),
                                                pf::fileUrl(folder / "Image (2).png"),
                                                pf::fileUrl(folder / "Image (3).png")}));
  pf::setShareHandler(std::move(previous));
}

TEST(PicturesDir, FromEnvironmentUserDirsOrDefault) {
  TempDir tmp;
  const fs::path home = tmp.path();
  ScopedEnv h("HOME", home.string());
  ScopedEnv config("XDG_CONFIG_HOME", (home / "cfg").string());
  struct Case {
    const char* name;
    std::optional<std::string> env;
    std::optional<std::string> userDirs;
    fs::path expect;
  };
  // An absolute environment value wins, then the entry in user-dirs.dirs, then "Pictures" in the
  // home folder. An entry of just "$HOME/" means the folder is switched off and gives the default.
  // Leading blanks and a Windows line ending are accepted, but the quotes are required.
  const std::vector<Case> cases = {
      {"no setting", std::nullopt, std::nullopt, home / "Pictures"},
      {"environment", "/srv/pics", "XDG_PICTURES_DIR=\"$HOME/Ignored\"\n", "/srv/pics"},
      {"relative environment ignored", "pics", std::nullopt, home / "Pictures"},
      {"home based", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/My Pictures\"\n", home / "My Pictures"},
      {"absolute", std::nullopt, "  XDG_PICTURES_DIR=\"/data/pictures\"\r\n", "/data/pictures"},
      {"switched off", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/\"\n", home / "Pictures"},
      {"unquoted is not the format", std::nullopt, "XDG_PICTURES_DIR=$HOME/x\n", home / "Pictures"},
      {"commented out", std::nullopt, "#XDG_PICTURES_DIR=\"$HOME/x\"\n", home / "Pictures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env("XDG_PICTURES_DIR", c.env);
    // The file of the previous case must go, or a case without one would read it. Removing a
    // folder that does not exist is not an error.
    fs::remove_all(home / "cfg");
    if (c.userDirs) writeText(home / "cfg/user-dirs.dirs", *c.userDirs);
    EXPECT_EQ(pf::picturesDir(), c.expect);
  }
}
