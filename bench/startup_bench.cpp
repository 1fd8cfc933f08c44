// Start-up figures of the real game, printed (never a pass/fail):
//  (0) a bare SDL window of the game's size (video start, window, accelerated renderer,
//      one cleared frame presented): what the system costs before our code does a thing;
//  (a) launch to the first presented frame of the consent screen, fresh data folder, and
//      that less the bare window's: what our own code adds;
//  (b) launch to the first presented frame of the main menu with the consent already
//      given, less the splash's fixed 5 s on screen.
// Each is timed as the program reports it (from its main()) and as seen from outside
// (spawn to that line). Without a DISPLAY an Xvfb server is started for the run.
//
//   startup_bench [runs]      (default 9; MARKET_DAY_BIN overrides the game's path)
//   startup_bench --bare      the bare window (used by the bench)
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

#include <SDL.h>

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

// The reference: what the window front end asks of SDL before its first present, with
// the same hints, flags and size, and nothing else.
int bareWindow() {
  auto t0 = Clock::now();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r) return 1;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(r, 255, 244, 224, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::printf("first-frame-ms %f\n", msSince(t0));
  std::fflush(stdout);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

struct Figure {
  double inside = -1, outside = -1;  // medians; < 0: not measured
};

Figure bare(const std::string& self, int runs) {
  std::vector<double> inside, outside;
  for (int i = 0; i < runs; ++i) {
    auto t0 = Clock::now();
    Child ch = spawn({self, "--bare"}, {});
    if (ch.pid <= 0) break;
    std::string buf;
    auto line = readLine(ch.out, "first-frame-ms ", 30000, buf);
    double seen = msSince(t0);
    finish(ch, line ? 0 : SIGKILL);
    close(ch.out);
    if (!line) break;
    inside.push_back(std::stod(line->substr(15)));
    outside.push_back(seen);
  }
  if (inside.empty()) {
    std::printf("  (0) a bare SDL window: not measured\n");
    return {};
  }
  std::sort(inside.begin(), inside.end());
  std::sort(outside.begin(), outside.end());
  std::printf("  (0) a bare SDL window: median %.1f ms from main(), %.1f ms from spawn (best %.1f / %.1f, %zu runs)\n",
              inside[inside.size() / 2], outside[outside.size() / 2], inside[0], outside[0], inside.size());
  return {inside[inside.size() / 2], outside[outside.size() / 2]};
}

Figure measure(const std::string& game, const fs::path& root, const Case& c, int runs) {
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
    return {};
  }
  std::sort(inside.begin(), inside.end());
  std::sort(outside.begin(), outside.end());
  std::printf("  %s: median %.1f ms from main(), %.1f ms from spawn (best %.1f / %.1f, %zu runs)%s\n", c.label,
              inside[inside.size() / 2], outside[outside.size() / 2], inside[0], outside[0], inside.size(),
              failure.empty() ? "" : (" then " + failure).c_str());
  return {inside[inside.size() / 2], outside[outside.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--bare") return bareWindow();
  signal(SIGPIPE, SIG_IGN);  // a closed pipe (| head) must not skip the clean-up below
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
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
  Figure ref = bare(fs::canonical("/proc/self/exe").string(), runs);
  std::fflush(stdout);
  for (const Case& c : cases) {
    Figure f = measure(game, root, c, runs);
    if (&c == &cases[0] && f.inside >= 0 && ref.inside >= 0)
      std::printf("      our own code before the first present: %.1f ms from main(), %.1f ms from spawn "
                  "(the medians less the bare window's; aim < 40 ms)\n",
                  f.inside - ref.inside, f.outside - ref.outside);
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
