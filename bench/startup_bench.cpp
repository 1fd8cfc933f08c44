// Start-up figures of the real game, printed (never a pass/fail):
//  (a) launch to the first presented frame of the consent screen, fresh data folder;
//  (b) launch to the first presented frame of the main menu with the consent already
//      given, less the splash's fixed 5 s on screen.
// Each is timed as the game reports it (from its main()) and as seen from outside
// (spawn to that line). Without a DISPLAY an Xvfb server is started for the run.
//
//   startup_bench [runs]      (default 5; MARKET_DAY_BIN overrides the game's path)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "platform/prefs/prefs.h"
#include "shell/pref_keys.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace bench;

// The splash shows its card for 3 s and then waits its loading time of 2 s, on game
// time, before the menu loads; that wait is not start-up cost.
constexpr double kSplashWaitMs = 5000;

struct Case {
  const char* label;
  std::string scene;  // the scene whose first frame ends the run
  bool agreed;        // the data folder already holds the consent
  double subtractMs;
};

void measure(const std::string& game, const fs::path& root, const Case& c, int runs) {
  std::vector<double> inside, outside;
  std::string failure;
  const std::string prefix = "scene-first-frame-ms " + c.scene + " ";
  for (int i = 0; i < runs; ++i) {
    fs::path data = root / (c.scene + "-" + std::to_string(i));
    fs::create_directories(data);
    if (c.agreed) {
      pf::Prefs prefs(data / "prefs.txt");
      prefs.SetInt(PrefKeys::PolicyAgreed.name, 1);
      if (!prefs.lastWriteOk()) {
        failure = "cannot write the preferences";
        break;
      }
    }
    auto t0 = Clock::now();
    Child ch = spawn({game, "--data-dir", data.string()}, {"MARKET_DAY_EXIT_AFTER_SCENE=" + c.scene});
    if (ch.pid <= 0) {
      failure = "cannot start " + game;
      break;
    }
    std::string buf;
    auto line = readLine(ch.out, prefix, 30000, buf);
    double seen = msSince(t0);
    int rc = finish(ch, line ? 0 : SIGKILL);
    close(ch.out);
    if (!line) {
      failure = "no first frame of " + c.scene + " (exit " + std::to_string(rc) + ")";
      break;
    }
    inside.push_back(std::stod(line->substr(prefix.size())) - c.subtractMs);
    outside.push_back(seen - c.subtractMs);
  }
  if (inside.empty()) {
    std::printf("  %s: not measured: %s\n", c.label, failure.c_str());
    return;
  }
  std::sort(inside.begin(), inside.end());
  std::sort(outside.begin(), outside.end());
  std::printf("  %s: median %.1f ms from main(), %.1f ms from spawn (best %.1f / %.1f, %zu runs)%s\n", c.label,
              inside[inside.size() / 2], outside[outside.size() / 2], inside[0], outside[0], inside.size(),
              failure.empty() ? "" : (" then " + failure).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);  // a closed pipe (| head) must not skip the clean-up below
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* bin = std::getenv("MARKET_DAY_BIN");
  std::string game = bin && *bin ? bin : MD_APP_PATH;
  if (!fs::exists(game)) {
    std::printf("start-up: skipped (%s is not built)\n", game.c_str());
    return 0;
  }
  setenv("MARKET_DAY_RES", MD_RES_DIR, 0);

  pid_t xvfb = -1;
  if (const char* dpy = std::getenv("DISPLAY"); !dpy || !*dpy) {
    xvfb = startXvfb();
    if (xvfb <= 0) {
      std::printf("start-up: skipped (no DISPLAY and no Xvfb)\n");
      return 0;
    }
  }
  fs::path root = fs::temp_directory_path() / ("md-startup-bench-" + std::to_string(getpid()));
  std::printf("start-up of %s (DISPLAY %s):\n", game.c_str(), std::getenv("DISPLAY"));
  std::fflush(stdout);
  const Case cases[] = {
      {"(a) launch to the consent screen, fresh data", "Consent", false, 0},
      {"(b) launch to the main menu, consent given, less the splash's 5 s", "MainMenu", true, kSplashWaitMs},
  };
  for (const Case& c : cases) {
    measure(game, root, c, runs);
    std::fflush(stdout);
  }
  if (xvfb > 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
