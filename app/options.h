// The command line of market-day: what the player or a test asked for, parsed into
// one struct that main() hands to the chosen front end.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  bool mute = false;
  bool fullscreen = false;
  bool kiosk = false;  // classroom mode: fullscreen, no Quit, no close, no links out
  std::optional<double> monkey;  // seconds of random input (headless: game seconds)
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  std::optional<AppOptions> options;  // empty on a usage error
  std::string error;                  // what was wrong, one line
};

// Accepts "--flag VALUE" and "--flag=VALUE". An unknown flag, a stray argument, a
// missing or empty value, a --seed that is not a whole number >= 0 and a --monkey that
// is not a number of seconds above 0 (at most a day) are usage errors.
ParsedOptions parseOptions(int argc, const char* const argv[]);

// One line per flag, for --help and after a usage error.
std::string usage();

constexpr int kExitUsage = 2;

}  // namespace app
