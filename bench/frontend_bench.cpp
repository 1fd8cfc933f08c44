// Front-end figures, printed (never a pass/fail):
//  (c) window start-up to the first presented frame, as the program reports it and as
//      seen from outside (spawn to that line);
//  (d) resident memory of the idle window after 2 s;
//  (e) CPU used by the idle window over 10 s (it should sleep: frames and presents
//      during that time are printed too);
//  plus the cost of one headless software frame of the sample board.
// Each window figure is taken for build/market-day (when it has scenes to show) and for
// a static board of this program's own (`--child`), with and without sound. Without a
// DISPLAY an Xvfb server is started for the run.
//
//   frontend_bench [--quick]       --quick: shorter idle spans and fewer start-ups
//   frontend_bench --child [FLAGS] the static board in a window (used by the bench)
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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "bench/child_process.h"
#include "platform/core/engine.h"
#include "platform/render/offscreen.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "tests/sample/sample_scene.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace bench;

// ---- the static board ----------------------------------------------------------

pf::Object& box(pf::Scene& s, pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size) {
  pf::Object& o = s.Create(name, parent);
  o.setPosition({centre.x, centre.y, 0});
  o.size = size;
  return o;
}

// Pictures, labels and buttons, but nothing that moves by itself: what a store looks
// like while a child thinks.
void registerStaticBoard() {
  pf::Engine::get().RegisterScene("StaticBoard", [](pf::Scene& s) {
    auto& board = box(s, nullptr, "Board", {960, 540}, {1920, 1080});
    board.Add<pf::Image>().color = pf::Color::hex(0xfff4e0);
    box(s, &board, "Title", {960, 90}, {1200, 110}).Add<pf::Text>("Market Day", 80);
    const char* names[] = {"Gas station", "Candy shop", "Quick mart", "Dresses"};
    for (int i = 0; i < 4; ++i) {
      auto& shop = box(s, &board, std::string("Shop") + std::to_string(i), {300.f + 440 * i, 480}, {380, 420});
      auto& img = shop.Add<pf::Image>();
      img.color = pf::Color::hex(i % 2 ? 0x8ecae6 : 0xffb547);
      img.cornerRadius = 40;
      shop.Add<pf::Button>();
      box(s, &shop, "Picture", {300.f + 440 * i, 440}, {220, 220})
          .Add<pf::Image>(pf::Resources::sprite("sample/star"));
      box(s, &shop, "Label", {300.f + 440 * i, 630}, {360, 90}).Add<pf::Text>(names[i], 52);
    }
    auto& gauge = box(s, &board, "Gauge", {960, 900}, {800, 60});
    auto& g = gauge.Add<pf::Image>();
    g.color = pf::Color::hex(0x3bceac);
    g.cornerRadius = 30;
    g.fillMethod = pf::FillMethod::Horizontal;
    g.fillAmount = 0.6f;
  });
}

// ---- child processes -----------------------------------------------------------

struct Target {
  std::string name;
  std::vector<std::string> args;
};

void startup(const Target& t, int runs) {
  std::vector<double> inside, outside;
  std::string failure;
  for (int i = 0; i < runs; ++i) {
    auto t0 = Clock::now();
    Child c = spawn(t.args, {"MARKET_DAY_EXIT_AFTER_FIRST_FRAME=1"});
    if (c.pid <= 0) {
      failure = "cannot start";
      break;
    }
    std::string buf;
    auto line = readLine(c.out, "first-frame-ms ", 10000, buf);
    double seen = msSince(t0);
    int rc = finish(c, line ? 0 : SIGKILL);
    close(c.out);
    if (!line) {
      failure = "no first frame (exit " + std::to_string(rc) + ")";
      break;
    }
    inside.push_back(std::stod(line->substr(15)));
    outside.push_back(seen);
  }
  if (inside.empty()) {
    std::printf("  (c) start-up to first frame: not measured: %s\n", failure.c_str());
    return;
  }
  std::sort(inside.begin(), inside.end());
  std::sort(outside.begin(), outside.end());
  std::printf("  (c) start-up to first frame: median %.1f ms from main(), %.1f ms from spawn (best %.1f / %.1f, %zu runs; aim < 150 ms)\n",
              inside[inside.size() / 2], outside[outside.size() / 2], inside[0], outside[0], inside.size());
}

void idle(const Target& t, double settle, double span) {
  Child c = spawn(t.args, {"MARKET_DAY_FRAME_STATS=1"});
  if (c.pid <= 0) {
    std::printf("  (d, e) idle window: cannot start\n");
    return;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  long rss = rssKiB(c.pid);
  long a = cpuTicks(c.pid);
  auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(span));
  long b = cpuTicks(c.pid);
  double wall = msSince(t0) / 1000;
  int rc = finish(c, SIGTERM);  // SDL turns SIGTERM into a quit event
  std::string buf;
  auto stats = readLine(c.out, "frames ", 2000, buf);
  close(c.out);
  if (rss < 0 || a < 0 || b < 0) {
    std::printf("  (d, e) idle window: exited early (status %d)\n", rc);
    return;
  }
  double cpu = 100.0 * double(b - a) / double(sysconf(_SC_CLK_TCK)) / wall;
  std::printf("  (d) resident memory after %.0f s idle: %.1f MiB\n", settle, rss / 1024.0);
  std::printf("  (e) CPU over %.0f s idle: %.2f %% of a core (aim < 1 %%); whole run: %s\n", span, cpu,
              stats ? stats->c_str() : "no frame count");
}

// ---- a display for the window figures ------------------------------------------

struct Display {
  pid_t xvfb = -1;
  bool ok = false;
};

Display ensureDisplay() {
  Display d;
  if (const char* dpy = std::getenv("DISPLAY"); dpy && *dpy) {
    d.ok = true;
    return d;
  }
  d.xvfb = startXvfb();
  d.ok = d.xvfb > 0;
  return d;
}

// ---- headless frame cost ------------------------------------------------------------

void headlessFrame(int frames) {
  pf::log::Capture quiet;
  pf::Engine engine;
  registerSampleScene();
  engine.LoadSceneNow(kSampleScene);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
  pf::OffscreenTarget target(1920, 1080);
  if (!target.ok()) return;
  auto t0 = Clock::now();
  target.render(engine);  // first frame: pictures and labels are made
  double first = msSince(t0);
  t0 = Clock::now();
  for (int i = 0; i < frames; ++i) {
    engine.Frame(1.0 / 60);
    target.render(engine);
  }
  double each = msSince(t0) / frames;
  std::printf("headless software frame of the sample board, 1920x1080: first %.2f ms, then %.2f ms a frame (simulation included)\n",
              first, each);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--child") {
    std::vector<const char*> args{argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    return app::main(int(args.size()), args.data(), registerStaticBoard);
  }
  signal(SIGPIPE, SIG_IGN);  // a closed pipe (| head) must not skip the clean-up below
  bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  double settle = quick ? 1 : 2, span = quick ? 2 : 10;
  int runs = quick ? 2 : 7;

  headlessFrame(quick ? 10 : 60);

  setenv("MARKET_DAY_RES", MD_RES_DIR, 0);  // the children find the baked resources
  fs::path data = fs::temp_directory_path() / ("md-frontend-bench-" + std::to_string(getpid()));
  fs::create_directories(data);
  std::string self = fs::canonical("/proc/self/exe").string();
  const char* bin = std::getenv("MARKET_DAY_BIN");
  std::string game = bin ? bin : MD_APP_PATH;

  Display d = ensureDisplay();
  if (!d.ok) {
    std::printf("window figures: skipped (no DISPLAY and no Xvfb)\n");
  } else {
    std::vector<std::pair<Target, bool>> targets;  // bool: measure start-up
    if (fs::exists(game))
      targets.push_back({{"build/market-day", {game, "--data-dir", (data / "game").string()}}, true});
    else
      std::printf("build/market-day: not built (%s)\n", game.c_str());
    targets.push_back({{"static board", {self, "--child", "--data-dir", (data / "board").string()}}, true});
    targets.push_back({{"static board --mute", {self, "--child", "--mute", "--data-dir", (data / "board").string()}}, false});
    for (auto& [t, measureStartup] : targets) {
      std::printf("%s (DISPLAY %s):\n", t.name.c_str(), std::getenv("DISPLAY"));
      std::fflush(stdout);
      if (measureStartup) startup(t, runs);
      idle(t, settle, span);
      std::fflush(stdout);
    }
  }
  if (d.xvfb > 0) {
    kill(d.xvfb, SIGTERM);
    waitpid(d.xvfb, nullptr, 0);
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  return 0;
}
