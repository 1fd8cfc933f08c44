// Per-screen figures of the real game in a window (printed, never a pass/fail): for
// every screen an automation script reaches, CPU of the game process while nobody
// touches anything (from 5 s after arrival), after settling (from 25 s after arrival),
// while a piece is dragged, and resident memory, at 1280 x 720 and 1920 x 1080, beside a
// bare SDL window measured in the same run.
//
// Screens are found, not listed: a script under tests/scripts/ marks a screen with a
// comment line where the screen has been reached,
//     # bench: candy shelf
//     # bench: candy shelf | drag candyShopItems0 to candyShoppingPanelRibbon
//     # bench: splash (still from 1 s)
// The bench plays the script's lines up to the marker in the window, with the script's
// own "# args:" line and without its "expect" lines (real time in a window is not
// exact), then measures. After "|" comes a drag that leaves the screen as
// it was (a piece dropped beside its goal returns); it is repeated for the drag figure.
// "(still from N s)" in the name measures the still figure earlier, for a screen that
// moves on by itself.
//
// Every launch has an Xvfb of its own (GL through Mesa's software rasteriser) and a
// fresh data folder. The machine may be shared: each figure is the best of --runs.
//
//   screens_bench [--runs N] [--jobs N] [--only TEXT] [--size 720|1080] [--render gpu|surface]
//   screens_bench --bare [--fullscreen]   the bare SDL window (used by the bench)
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/child_process.h"
#include "bench/screen_scripts.h"

namespace fs = std::filesystem;
using namespace bench;

namespace {

// ---- the bare window ---------------------------------------------------------

int bareWindow(bool fullscreen) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  int w = 1280, h = 720, x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_DisplayMode desktop;
  if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) x = y = 0, w = desktop.w, h = desktop.h;
  SDL_Window* win = SDL_CreateWindow("bare", x, y, w, h, flags);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r) return 1;
  auto paint = [&] {
    SDL_SetRenderDrawColor(r, 159, 216, 239, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  };
  paint();
  std::printf("bare-ready\n");
  std::fflush(stdout);
  for (SDL_Event e; SDL_WaitEvent(&e);) {
    if (e.type == SDL_QUIT) break;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) paint();
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}

// ---- measuring a child ----------------------------------------------------------

double rssMiB(pid_t pid) {
  long k = rssKiB(pid);
  return k < 0 ? NAN : double(k) / 1024.0;
}

bool alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

void sleepUntil(Clock::time_point from, double seconds) {
  std::this_thread::sleep_until(from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

// Percent of one core used by `pid` over `seconds` from now.
double cpuOver(pid_t pid, double seconds) {
  long a = cpuTicks(pid);
  auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  long b = cpuTicks(pid);
  double wall = msSince(t0) / 1000;
  if (a < 0 || b < 0) return NAN;
  return 100.0 * double(b - a) / double(sysconf(_SC_CLK_TCK)) / wall;
}

bool waitForFile(const fs::path& f, pid_t pid, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    std::error_code ec;
    if (fs::exists(f, ec)) {
      // Written in one go once rendered; a short pause lets the write finish.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return true;
    }
    if (!alive(pid)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

struct Figures {
  double still = NAN, settled = NAN, drag = NAN, rss = NAN;
  double worstMs = NAN;  // the longest frame of the launch after its first
  double heldMs = NAN;   // the longest frame held back (nothing new shown: the engine's work)
  std::string error;
};

struct Size {
  const char* label;
  bool fullscreen;
};
constexpr Size kSizes[] = {{"1280x720", false}, {"1920x1080", true}};

constexpr double kStillAt = 5, kSettledAt = 25, kSpan = 2.5, kDragSpan = 2;
constexpr int kDragRepeats = 40;

struct Run {
  std::string game, self, res, display;
  std::string output;  // MARKET_DAY_RENDER for the game (empty: its own choice)
  fs::path work;
};

std::vector<std::string> gameArgs(const Run& run, const Screen& s, const Size& size, const fs::path& dir,
                                  const fs::path& script) {
  std::vector<std::string> a{run.game, "--data-dir", (dir / "data").string(), "--script", script.string()};
  if (size.fullscreen) a.push_back("--fullscreen");
  a.insert(a.end(), s.args.begin(), s.args.end());
  return a;
}

fs::path writeScript(const fs::path& dir, const Screen& s, const std::vector<std::string>& after) {
  fs::create_directories(dir);
  fs::path f = dir / "script.txt";
  std::ofstream out(f);
  for (auto& l : s.lines) out << l << "\n";
  out << "screenshot " << (dir / "arrived.png").string() << "\n";
  for (auto& l : after) out << l << "\n";
  return f;
}

std::vector<std::string> env(const Run& run) {
  std::vector<std::string> e{"DISPLAY=" + run.display, "MARKET_DAY_RES=" + run.res, "SDL_AUDIODRIVER=dummy",
                             "MARKET_DAY_FRAME_STATS=1"};
  if (!run.output.empty()) e.push_back("MARKET_DAY_RENDER=" + run.output);
  return e;
}

// Ends the game as a window close would (SDL turns SIGTERM into one) and reads its
// frame figures; killed if it does not end.
void stop(Child& c, Figures& f) {
  kill(c.pid, SIGTERM);
  std::string buf;
  if (auto line = readLine(c.out, "frames ", 5000, buf)) {
    size_t at = line->find("worst-frame-ms ");
    if (at != std::string::npos) f.worstMs = std::atof(line->c_str() + at + 15);
    at = line->find("worst-held-ms ");
    if (at != std::string::npos) f.heldMs = std::atof(line->c_str() + at + 14);
    finish(c, 0);
  } else {
    finish(c, SIGKILL);
  }
  close(c.out);
}

void stillAndSettled(const Run& run, const Screen& s, const Size& size, const fs::path& dir, Figures& f) {
  fs::path script = writeScript(dir, s, {});
  Child c = spawn(gameArgs(run, s, size, dir, script), env(run));
  if (c.pid <= 0) {
    f.error = "cannot start";
    return;
  }
  if (!waitForFile(dir / "arrived.png", c.pid, s.reachWithin())) {
    f.error = "screen not reached";
  } else {
    auto arrived = Clock::now();
    sleepUntil(arrived, s.stillAt);
    f.rss = rssMiB(c.pid);
    f.still = cpuOver(c.pid, kSpan);
    sleepUntil(arrived, kSettledAt);
    f.settled = cpuOver(c.pid, kSpan);
  }
  stop(c, f);
}

void dragging(const Run& run, const Screen& s, const Size& size, const fs::path& dir, Figures& f) {
  std::vector<std::string> after(kDragRepeats, s.drag);
  fs::path script = writeScript(dir, s, after);
  Child c = spawn(gameArgs(run, s, size, dir, script), env(run));
  if (c.pid <= 0) return;
  if (waitForFile(dir / "arrived.png", c.pid, s.reachWithin())) f.drag = cpuOver(c.pid, kDragSpan);
  Figures ignored;  // the worst frame is the still launch's
  stop(c, ignored);
}

void bare(const Run& run, const Size& size, Figures& f) {
  std::vector<std::string> a{run.self, "--bare"};
  if (size.fullscreen) a.push_back("--fullscreen");
  Child c = spawn(a, {"DISPLAY=" + run.display});
  std::string buf;
  if (c.pid <= 0 || !readLine(c.out, "bare-ready", 20000, buf)) {
    f.error = "bare window did not start";
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(kStillAt));
    f.rss = rssMiB(c.pid);
    f.still = cpuOver(c.pid, kSpan);
    f.settled = f.still;
  }
  finish(c, SIGTERM);
  close(c.out);
}

// The best of several runs, figure by figure.
void keepBest(Figures& best, const Figures& f) {
  auto low = [](double& a, double b) {
    if (std::isnan(a) || (!std::isnan(b) && b < a)) a = b;
  };
  low(best.still, f.still);
  low(best.settled, f.settled);
  low(best.drag, f.drag);
  low(best.rss, f.rss);
  low(best.worstMs, f.worstMs);
  low(best.heldMs, f.heldMs);
  if (best.error.empty() && std::isnan(f.still)) best.error = f.error;
}

std::string cell(double v, const char* unit) {
  if (std::isnan(v)) return "-";
  char b[32];
  std::snprintf(b, sizeof b, v < 10 ? "%.1f%s" : "%.0f%s", v, unit);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--bare") return bareWindow(argc > 2 && std::string(argv[2]) == "--fullscreen");
  signal(SIGPIPE, SIG_IGN);
  int runs = 2, jobs = 6;
  std::string only, onlySize, output;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--runs") runs = std::max(1, std::atoi(v.c_str()));
    else if (k == "--jobs") jobs = std::max(1, std::atoi(v.c_str()));
    else if (k == "--only") only = v;
    else if (k == "--size") onlySize = v;
    else if (k == "--render") output = v;
  }
  const char* bin = std::getenv("MARKET_DAY_BIN");
  Run base{bin ? bin : MD_APP_PATH, fs::canonical("/proc/self/exe").string(), MD_RES_DIR, "", output, {}};
  base.work = fs::temp_directory_path() / ("md-screens-bench-" + std::to_string(getpid()));
  if (!fs::exists(base.game)) {
    std::printf("screens: build/market-day not built\n");
    return 0;
  }

  std::vector<Screen> screens = findScreens(MD_SCRIPTS_DIR);
  if (!only.empty())
    screens.erase(std::remove_if(screens.begin(), screens.end(),
                                 [&](const Screen& s) { return s.name.find(only) == std::string::npos; }),
                  screens.end());
  std::vector<Size> sizes;
  for (auto& s : kSizes)
    if (onlySize.empty() || std::string(s.label).find(onlySize) != std::string::npos) sizes.push_back(s);

  // One Xvfb per job: a busy server must not slow another launch's presents.
  std::vector<pid_t> servers;
  std::vector<std::string> displays;
  for (int j = 0; j < jobs; ++j) {
    pid_t x = startXvfb();
    if (x <= 0) break;
    servers.push_back(x);
    displays.push_back(std::getenv("DISPLAY"));
  }
  if (displays.empty()) {
    std::printf("screens: skipped (no Xvfb)\n");
    return 0;
  }

  // Work items: (row, size, run, kind); row 0 is the bare window.
  struct Item {
    int row;
    size_t size;
    int run;
    bool drag;
  };
  std::vector<Item> items;
  for (int r = 0; r < runs; ++r)
    for (size_t z = 0; z < sizes.size(); ++z) {
      items.push_back({0, z, r, false});
      for (size_t i = 0; i < screens.size(); ++i) {
        items.push_back({int(i) + 1, z, r, false});
        if (!screens[i].drag.empty()) items.push_back({int(i) + 1, z, r, true});
      }
    }
  std::map<std::pair<int, size_t>, Figures> best;
  std::mutex m;
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  std::printf("screens: %zu screens from %s, %zu launches, %zu at a time, best of %d runs, drawing: %s\n",
              screens.size(), MD_SCRIPTS_DIR, items.size(), displays.size(), runs,
              output.empty() ? "the game's own choice" : output.c_str());
  std::fflush(stdout);
  for (size_t w = 0; w < displays.size(); ++w)
    workers.emplace_back([&, w] {
      Run run = base;
      run.display = displays[w];
      for (size_t k; (k = next++) < items.size();) {
        const Item& it = items[k];
        Figures f;
        fs::path dir = base.work / std::to_string(k);
        if (it.row == 0) bare(run, sizes[it.size], f);
        else if (it.drag) dragging(run, screens[size_t(it.row - 1)], sizes[it.size], dir, f);
        else stillAndSettled(run, screens[size_t(it.row - 1)], sizes[it.size], dir, f);
        std::error_code ec;
        fs::remove_all(dir, ec);
        std::lock_guard<std::mutex> lock(m);
        auto [pos, fresh] = best.try_emplace({it.row, it.size}, Figures{});
        keepBest(pos->second, f);
      }
    });
  for (auto& t : workers) t.join();
  for (pid_t x : servers) {
    kill(x, SIGTERM);
    waitpid(x, nullptr, 0);
  }
  std::error_code ec;
  fs::remove_all(base.work, ec);

  std::printf("CPU in %% of one core of the game process (still: from %.0f s after arrival; settled: from %.0f s;\n"
              "drag: a piece dragged to and fro), resident memory in MiB, the longest frame after the first (of\n"
              "the launch that reaches the screen, still and settled) and the longest held back (nothing new\n"
              "shown: the engine's own work, pictures and labels got ready); window under Xvfb, software GL\n",
              kStillAt, kSettledAt);
  for (size_t z = 0; z < sizes.size(); ++z) {
    std::printf("\n%-42s %-26s %8s %8s %8s %8s %9s %8s   (%s)\n", "screen", "script", "still", "settled", "drag", "RSS",
                "worst ms", "held ms", sizes[z].label);
    for (size_t r = 0; r <= screens.size(); ++r) {
      const Figures& f = best[{int(r), z}];
      std::string name = r == 0 ? "bare SDL window" : screens[r - 1].name;
      std::string script = r == 0 ? "" : screens[r - 1].script;
      std::printf("%-42s %-26s %8s %8s %8s %8s %9s %8s", name.c_str(), script.c_str(), cell(f.still, "%").c_str(),
                  cell(f.settled, "%").c_str(), cell(f.drag, "%").c_str(), cell(f.rss, "").c_str(),
                  cell(f.worstMs, "").c_str(), cell(f.heldMs, "").c_str());
      if (!f.error.empty() && std::isnan(f.still)) std::printf("   %s", f.error.c_str());
      std::printf("\n");
    }
  }
  return 0;
}
