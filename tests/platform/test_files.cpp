// Whole-file access confined to the resource and cache folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/atomic_file.h"
#include "platform/services/files.h"
#include "platform/services/log.h"
#include "tests/platform/service_roots.h"

namespace fs = std::filesystem;

// Puts relative paths through pf::confine and checks both the resolved path and the number of log
// lines.
TEST_F(Roots, ConfineAllowsNestedPathsAndRefusesEscapes) {
  fs::create_symlink(tmp.path() / "outside", res / "linkOut");
  // The name res-evil starts with the same characters as the resource folder's own name, so a
  // plain text prefix comparison would take it for a path inside.
  fs::create_symlink(tmp.path() / "res-evil", res / "linkEvil");
  // This link stays inside the root and must be followed: linkIn/Puzzles comes back as
  // __UI/Puzzles, with the link resolved away.
  fs::create_symlink(res / "__UI", res / "linkIn");
  fs::create_symlink("../../outside/secret.txt", cache / "relativeLink");

  struct Case {
    pf::Root root;
    std::string rel;
    std::optional<fs::path> expect;  // nullopt: refused
  };
  // An accepted path comes back absolute and normalised, so "./__UI//Puzzles/" loses its dot,
  // doubled slash and trailing slash. The target need not exist, and an empty path means the root
  // itself. An absolute path is refused even when it points into the root. The last entry passes
  // its length, 18 (9 for Image.png, 1 for the zero byte, 8 for the rest), because without it the
  // string would end at the zero and look like plain Image.png.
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
    // Made anew on each pass, so the count below belongs to this case alone.
    pf::log::Capture log;
    std::optional<fs::path> got = pf::confine(c.root, c.rel);
    EXPECT_EQ(got, c.expect);
    EXPECT_EQ(log.size(), c.expect ? 0u : 1u);
  }
}

// With empty paths there is no folder to confine to, so both calls fail, and the read logs its
// refusal just once, giving two lines.
TEST_F(Roots, ConfineRefusesWhenNoRootIsSet) {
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
  // Unlike pf::confine, the full-path form accepts ".." as long as the result still lands under a
  // root.
  EXPECT_EQ(pf::confineFull(cache / "../cache/Image.png"), cache / "Image.png");
  EXPECT_EQ(log.size(), 0u);
  // Naming a root narrows the check: the file lies under the resources, but not under the cache.
  EXPECT_FALSE(pf::confineFull(res / "privacy.html", pf::Root::Cache));
  EXPECT_FALSE(pf::confineFull(cache / "../../outside/secret.txt"));
  EXPECT_FALSE(pf::confineFull(tmp.path() / "res-evil/secret.txt"));
  EXPECT_FALSE(pf::confineFull("FILEPATH"));  // the share screen's initial text
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(Roots, WriteThenReadInTheCache) {
  // The explicit length of 9 keeps the zero byte in the data, so a write or read that stopped at a
  // zero would be caught.
  const auto data = bytesOf(std::string("\x89PNG\0data", 9));
  EXPECT_TRUE(pf::writeFile("Image.png", data, pf::Root::Cache));
  EXPECT_EQ(pf::readFile("Image.png", pf::Root::Cache), data);
  // The new content is shorter than the old, so leftover bytes would show in the next read.
  EXPECT_TRUE(pf::writeFile("Image.png", bytesOf("v2"), pf::Root::Cache));  // replaces
  EXPECT_EQ(pf::readFileFull(cache / "Image.png"), bytesOf("v2"));

  EXPECT_TRUE(pf::writeFile("gallery/deep/Image1.png", data, pf::Root::Cache));
  EXPECT_EQ(readText(cache / "gallery/deep/Image1.png"), std::string("\x89PNG\0data", 9));
  EXPECT_TRUE(pf::writeFileFull(cache / "Image2.png", data));
  EXPECT_EQ(pf::readFile("__UI/Puzzles/Animals/1.png", pf::Root::Resources), bytesOf("piece"));
}

TEST_F(Roots, RefusedReadsAndWritesTouchNothing) {
  // Lets a path without any ".." lead outside the cache.
  fs::create_symlink(tmp.path() / "outside", cache / "out");
  pf::log::Capture log;
  EXPECT_FALSE(pf::writeFile("privacy.html", bytesOf("x"), pf::Root::Resources));  // read only
  EXPECT_FALSE(pf::writeFile("../outside/secret.txt", bytesOf("x"), pf::Root::Cache));
  EXPECT_FALSE(pf::writeFile("out/secret.txt", bytesOf("x"), pf::Root::Cache));
  EXPECT_FALSE(pf::writeFileFull(tmp.path() / "outside/secret.txt", bytesOf("x")));
  EXPECT_FALSE(pf::readFile("out/secret.txt", pf::Root::Cache));
  EXPECT_FALSE(pf::readFile("Image9.png", pf::Root::Cache));  // missing
  EXPECT_FALSE(pf::readFile("__UI", pf::Root::Resources));    // a folder
  // One line for each of the seven calls above, whether refused, missing or a folder.
  EXPECT_EQ(log.size(), 7u);
  EXPECT_EQ(readText(tmp.path() / "outside/secret.txt"), "secret");
  EXPECT_EQ(readText(res / "privacy.html"), "<p>privacy</p>");
}

// Names sort by character, not by number: "Image10" precedes "Image2" because '1' is less than
// '2'.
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
  EXPECT_EQ(names, (std::vector<std::string>{"Image1.png", "Image10.png", "Image2.png", "sub/"}));

  pf::log::Capture log;
  EXPECT_FALSE(pf::listDir("../outside", pf::Root::Cache));
  EXPECT_FALSE(pf::listDir("missing", pf::Root::Cache));
  EXPECT_EQ(log.size(), 2u);
}

// Someone with access to the folder plants a hard link to a file of theirs, or a link,
// at the temporary name a write will use: the write goes to a fresh file all the same.
TEST_F(Roots, AtomicWritesNeverWriteThroughWhatIsPlantedAtTheTemporaryName) {
  const fs::path victim = tmp.path() / "victim.txt";
  for (bool hard : {true, false}) {
    {
      // The inner block closes the stream, so "keep" is on disk before the link is made;
      // truncating restores it for the second pass.
      std::ofstream(victim, std::ios::trunc) << "keep";
    }
    const fs::path target = cache / "Image.png";
    // The test depends on this being the very name the write picks; otherwise the planted link
    // would not be in its way.
    const fs::path temp = pf::atomicTempPath(target);
    fs::remove(temp);
    if (hard) fs::create_hard_link(victim, temp);
    else fs::create_symlink(victim, temp);
    const std::vector<unsigned char> data = {'n', 'e', 'w'};
    EXPECT_EQ(pf::writeFileAtomically(target, data), "") << hard;
    std::ifstream in(victim);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "keep") << hard;
    std::ifstream out(target);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(out)), {}), "new") << hard;
    // symlink_status looks at the name itself instead of following it, so a leftover link counts
    // as present whatever it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
  }
}
