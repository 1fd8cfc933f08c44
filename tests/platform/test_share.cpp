// The share sheet: confined files to the handler, and the desktop copy into the pictures folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "platform/services/share.h"
#include "tests/platform/service_roots.h"
#include "tests/support/scoped_env.h"

namespace fs = std::filesystem;

namespace {

// Checks the path from a share request through the installed handler to what the user gets, and
// how the pictures folder is chosen. The fixture puts one picture in the cache folder, and its
// tests swap in a handler, share that picture, then put the former handler back. One handler
// records its arguments; the other copies files and shows them, so its results are read from disk
// and from the list of launched URLs. The folder lookup is tested apart, with its own home and
// environment.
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
  // The handler returns true, so a false result from shareFile further down is its own refusal and
  // not the handler's answer.
  auto previous = pf::setShareHandler([&](const fs::path& f, std::string_view s, std::string_view t) {
    got.push_back({f, std::string(s), std::string(t)});
    return true;
  });
  pf::log::Capture log;
  const std::string link = "market://details?id=com.pbm.tidynest.home";
  EXPECT_TRUE(pf::shareFile(cache / "Image.png", "Tidy Nest Story", link));
  // This has to stop the test on failure, because the next lines index got[0].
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
    EXPECT_FALSE(pf::shareFile(bad, "Tidy Nest Story", link));
  }
  // The count is still one, so the four refused paths were turned away before the handler was
  // called.
  EXPECT_EQ(got.size(), 1u);
  pf::setShareHandler(std::move(previous));
}

TEST_F(Share, DesktopCopiesIntoPicturesWithoutOverwritingAndShowsTheCopy) {
  ScopedEnv home("HOME", (tmp.path() / "home").string());
  // Without these two variables the lookup falls back to .config under the temporary home and
  // reads user-dirs.dirs there.
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
  writeText(tmp.path() / "home/.config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  auto previous = pf::setShareHandler(pf::shareToPicturesFolder);
  const fs::path folder = tmp.path() / "home/Bilder/Market Day";

  EXPECT_TRUE(pf::shareFile(cache / "Image.png", "Tidy Nest Story", "text"));
  // New content under the same name tells the copies apart: Image.png must keep "picture" while
  // the second share goes to Image (2).png. The third share repeats the second's content and still
  // gets a number of its own.
  writeText(cache / "Image.png", "second picture");
  EXPECT_TRUE(pf::shareFile(cache / "Image.png", "Tidy Nest Story", "text"));
  EXPECT_TRUE(pf::shareFile(cache / "Image.png", "Tidy Nest Story", "text"));
  EXPECT_EQ(readText(folder / "Image.png"), "picture");
  EXPECT_EQ(readText(folder / "Image (2).png"), "second picture");
  EXPECT_TRUE(fs::exists(folder / "Image (3).png"));
  int files = 0;
  // The loop counts every entry whatever its name, so a leftover temporary file would make it
  // four.
  for (const auto& e : fs::directory_iterator(folder)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 3) << "no staging file is left behind";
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
  // An absolute environment value wins over the file, and the file over the default Pictures. An
  // entry of just "$HOME/" names the home folder itself and counts as no setting. Leading blanks
  // and a carriage return at the line's end are tolerated.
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
    // The previous case's file must go first. Otherwise the relative-environment case would find
    // the "$HOME/Ignored" entry left by the case before it.
    fs::remove_all(home / "cfg");
    if (c.userDirs) writeText(home / "cfg/user-dirs.dirs", *c.userDirs);
    EXPECT_EQ(pf::picturesDir(), c.expect);
  }
}
