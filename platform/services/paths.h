// Where the game keeps its data: the preference folder, the picture cache and
// the shipped resources. The app resolves them once at start and sets them here.
#pragma once
#include <filesystem>
#include <optional>

namespace pf {

struct DataPaths {
  std::filesystem::path dataDir;       // holds prefs.txt
  std::filesystem::path cacheDir;      // the temporary cache folder (captured pictures)
  std::filesystem::path resourceRoot;  // packaged pictures, sounds, pages
};

// With `--data-dir DIR`: preferences in DIR, cache in DIR/cache. Without it the
// XDG base directories (~/.local/share/market-day, ~/.cache/market-day).
// The resource root is $MARKET_DAY_RES, else findResources() for the executable's folder.
// Creates the data and cache folders; a failure is not fatal. The preference store
// reports a data folder it cannot use; a cache folder outside it is reported here.
DataPaths resolvePaths(std::optional<std::filesystem::path> dataDirFlag);

// The resources of a game whose executable lies in `exeDir`: "res" beside it (a build
// folder), else "../share/market-day" (an install, moved or not), else the folder the
// build installs to; "res" beside it when none exists.
std::filesystem::path findResources(const std::filesystem::path& exeDir);

// The process-wide paths. Empty until set: file services refuse to work on an
// empty root rather than guess one.
const DataPaths& paths();
void setPaths(DataPaths p);

}  // namespace pf
