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

// One launch: the figure the program prints after `prefix` and the time from spawn to
// that line, in ms; nullopt (with the reason in `failure`) when it never came.
struct Launch {
  double inside, outside;
};
std::optional<Launch> launch(const std::vector<std::string>& args, const std::vector<std::string>& env,
                             const std::string& prefix, std::string& failure) {
  auto t0 = Clock::now();
  Child ch = spawn(args, env);
  if (ch.pid <= 0) {
    failure = "cannot start " + args[0];
    return std::nullopt;
  }
  std::string buf;
  auto line = readLine(ch.out, prefix, 30000, buf);
  double seen = msSince(t0);
  int rc = finish(ch, line ? 0 : SIGKILL);
  close(ch.out);
  if (!line) {
    failure = "no first frame (exit " + std::to_string(rc) + ")";
    return std::nullopt;
  }
  return Launch{std::stod(line->substr(prefix.size())), seen};
}

struct Series {
  std::vector<double> inside, outside;
  void add(const Launch& l, double less = 0) {
    inside.push_back(l.inside - less);
    outside.push_back(l.outside - less);
  }
  static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  static double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
  void print(const char* label, const std::string& failure) const {
    if (inside.empty()) {
      std::printf("  %s: not measured: %s\n", label, failure.c_str());
      return;
    }
    std::printf("  %s: median %.1f ms from main(), %.1f ms from spawn (best %.1f / %.1f, %zu runs)%s\n", label,
                median(inside), median(outside), best(inside), best(outside), inside.size(),
                failure.empty() ? "" : (" then " + failure).c_str());
  }
};

// A fresh data folder for one launch, with the consent given or not.
bool dataFolder(const fs::path& data, bool agreed) {
  fs::create_directories(data);
  if (!agreed) return true;
  pf::Prefs prefs(data / "prefs.txt");
  prefs.SetInt(PrefKeys::PolicyAgreed.name, 1);
  return prefs.lastWriteOk();
}

// (0) and (a) alternate, so that a change in the machine's load between them falls on
// both alike; the figure of our own code is the median of the pairs' differences.
void consentAgainstBare(const std::string& self, const std::string& game, const fs::path& root, int runs) {
  Series bare, game_, ours;
  std::string failure;
  for (int i = 0; i < runs && failure.empty(); ++i) {
    auto b = launch({self, "--bare"}, {}, "first-frame-ms ", failure);
    fs::path data = root / ("consent-" + std::to_string(i));
    if (!b || !dataFolder(data, false)) break;
    auto g = launch({game, "--data-dir", data.string()}, {"MARKET_DAY_EXIT_AFTER_SCENE=Consent"},
                    "scene-first-frame-ms Consent ", failure);
    if (!g) break;
    bare.add(*b);
    game_.add(*g);
    ours.add({g->inside - b->inside, g->outside - b->outside});
  }
  bare.print("(0) a bare SDL window", failure);
  game_.print("(a) launch to the consent screen, fresh data", failure);
  if (!ours.inside.empty())
    std::printf("      our own code before the first present: median %.1f ms from main(), %.1f ms from spawn "
                "(each launch less the bare window's before it; aim < 40 ms)\n",
                Series::median(ours.inside), Series::median(ours.outside));
}

void menu(const std::string& game, const fs::path& root, int runs) {
  Series s;
  std::string failure;
  for (int i = 0; i < runs; ++i) {
    fs::path data = root / ("menu-" + std::to_string(i));
    if (!dataFolder(data, true)) {
      failure = "cannot write the preferences";
      break;
    }
    auto l = launch({game, "--data-dir", data.string()}, {"MARKET_DAY_EXIT_AFTER_SCENE=MainMenu"},
                    "scene-first-frame-ms MainMenu ", failure);
    if (!l) break;
    s.add(*l, kSplashWaitMs);
  }
  s.print("(b) launch to the main menu, consent given, less the splash's 5 s", failure);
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
  consentAgainstBare(fs::canonical("/proc/self/exe").string(), game, root, runs);
  std::fflush(stdout);
  menu(game, root, runs);
  std::fflush(stdout);
  if (xvfb > 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
