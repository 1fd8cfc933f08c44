// Where the game keeps its data: the data-dir flag, XDG and home, the resource root.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/services/paths.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

TEST(Paths, DataDirFlagHoldsPrefsAndCache) {
  TempDir tmp;
  pf::DataPaths p = pf::resolvePaths(tmp.path() / "d");
  EXPECT_EQ(p.dataDir, tmp.path() / "d");
  EXPECT_EQ(p.cacheDir, tmp.path() / "d" / "cache");
  EXPECT_TRUE(fs::is_directory(p.cacheDir));

  // A relative flag is pinned to the working folder of the start.
  fs::path oldCwd = fs::current_path();
  fs::current_path(tmp.path());
  p = pf::resolvePaths(fs::path("rel"));
  fs::current_path(oldCwd);
  EXPECT_EQ(p.dataDir, tmp.path() / "rel");
}

TEST(Paths, WithoutFlagFollowsXdgAndHome) {
  TempDir tmp;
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
    ScopedEnv cache("XDG_CACHE_HOME", "relative/cache");
    pf::DataPaths p = pf::resolvePaths(std::nullopt);
    EXPECT_EQ(p.dataDir, tmp.path() / ".local/share/market-day");
    EXPECT_EQ(p.cacheDir, tmp.path() / ".cache/market-day");
  }
}

TEST(Paths, ResourceRootFromEnvironmentOrBesideTheExecutable) {
  TempDir tmp;
  {
    ScopedEnv res("MARKET_DAY_RES", (tmp.path() / "myres").string());
    EXPECT_EQ(pf::resolvePaths(tmp.path()).resourceRoot, tmp.path() / "myres");
  }
  ScopedEnv res("MARKET_DAY_RES", std::nullopt);
  EXPECT_EQ(pf::resolvePaths(tmp.path()).resourceRoot, fs::read_symlink("/proc/self/exe").parent_path() / "res");
}

TEST(Paths, ResourcesOfABuildOrAnInstall) {
  TempDir tmp;
  const fs::path build = tmp.path() / "build", prefix = tmp.path() / "prefix";
  fs::create_directories(build / "res");
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "market-day");
  EXPECT_EQ(pf::findResources(build), build / "res");
  EXPECT_EQ(pf::findResources(prefix / "bin"), prefix / "share" / "market-day");
  // Neither: "res" beside the executable, whose absence the first sound reports.
  const fs::path bare = tmp.path() / "bare";
  fs::create_directories(bare);
  fs::path found = pf::findResources(bare);
  EXPECT_TRUE(found == bare / "res" || fs::is_directory(found)) << found;
}
