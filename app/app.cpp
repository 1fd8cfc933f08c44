/*
 * Turns parsed options into a running game. main() parses the command line, answers help and
 * version itself, and hands the rest to runApp(), which sets up in a fixed order: script, data
 * paths, preferences, resources, random seed, kiosk state, engine, scenes. The headless or the
 * window front end then runs the engine, and its status becomes the exit code. The script and the
 * monkey are owned here and lent to the front end as plain pointers, null when not asked for.
 */
#include "app/app.h"

#include <cstdlib>
#include <iostream>
#include <optional>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/prefs/prefs.h"
#include "platform/script/monkey.h"
#include "platform/script/runner.h"
#include "platform/sdl/window.h"
#include "platform/services/kiosk.h"
#include "platform/services/log.h"
#include "platform/services/paths.h"
#include "platform/services/random.h"
#include "platform/ui/sprite.h"

namespace app {

namespace {

// Unset, empty and exactly "0" count as off; any other text turns the flag on, even "false".
bool envFlag(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

std::uint64_t timeSeed() {
  return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
         std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The command line that starts this run again, less --seed, --monkey and --scene.
std::string replayCommand(const AppOptions& o) {
  std::string cmd = "market-day";
  if (o.headless) cmd += " --headless";
  if (o.mute) cmd += " --mute";
  if (o.kiosk) cmd += " --kiosk";
  if (o.dataDir) cmd += " --data-dir " + o.dataDir->string();
  return cmd;
}

}  // namespace

int runApp(const AppOptions& o, const std::function<void()>& registerScenes,
           std::chrono::steady_clock::time_point startedAt) {
  // Declared outside the if because cfg.script points into it until the front end returns. Loading
  // comes first, so an unreadable script ends the run before preferences are opened.
  std::optional<pf::script::Runner> script;
  if (o.script) {
    std::string why;
    script = pf::script::Runner::load(*o.script, &why);
    if (!script) {
      std::cerr << "market-day: cannot read the script " << pf::log::printable(o.script->string(), 200) << ": "
                << why << "\n";
      return kExitUsage;
    }
  }

  pf::DataPaths paths = pf::resolvePaths(o.dataDir);
  pf::setPaths(paths);
  pf::Prefs::instance().open(paths.dataDir / "prefs.txt");
  pf::Resources::setRoot(paths.resourceRoot);
  // Tests whether a seed was given, not its value, so --seed 0 is honoured. The result is kept
  // because the monkey below needs the same number.
  const std::uint64_t seed = o.seed ? *o.seed : timeSeed();
  pf::Random::Seed(seed);
  pf::kiosk::enable(o.kiosk);

  pf::Engine engine;
  engine.audio().setMuted(o.mute);
  if (registerScenes) registerScenes();
  // Must come before sceneNameAt(0), which asks for a first scene that may not be there.
  if (engine.sceneCountInBuild() == 0) {
    std::cerr << "market-day: this build has no scenes to show\n";
    return 1;
  }
  std::string first = engine.sceneNameAt(0);
  if (o.scene) {
    if (!engine.hasScene(*o.scene)) {
      std::cerr << "market-day: unknown scene '" << *o.scene << "'; the scenes are:";
      for (int i = 0; i < engine.sceneCountInBuild(); ++i) std::cerr << " " << engine.sceneNameAt(i);
      std::cerr << "\n" << usage();
      return kExitUsage;
    }
    first = *o.scene;
  }
  engine.LoadSceneNow(first);

  std::unique_ptr<pf::script::Monkey> monkey;
  if (o.monkey) {
    pf::script::Monkey::Config mc;
    mc.seconds = *o.monkey;
    mc.seed = seed;
    // Every scene of the build in turn, from the registry, or only the one asked for.
    if (o.scene)
      mc.scenes = {*o.scene};
    else
      for (int i = 0; i < engine.sceneCountInBuild(); ++i) mc.scenes.push_back(engine.sceneNameAt(i));
    mc.replayCommand = replayCommand(o);
    pf::script::Monkey::reportCrashes();
    monkey = std::make_unique<pf::script::Monkey>(std::move(mc));
  }

  int status;
  if (o.headless) {
    pf::headless::Config cfg;
    cfg.script = script ? &*script : nullptr;
    // Headless runs never touch the user's pictures folder.
    cfg.shareFolder = paths.dataDir / "shared";
    cfg.monkey = monkey.get();
    status = pf::headless::run(engine, cfg);
  } else {
    pf::window::Config cfg;
    cfg.fullscreen = o.fullscreen || o.kiosk;
    cfg.kiosk = o.kiosk;
    cfg.mute = o.mute;
    cfg.script = script ? &*script : nullptr;
    // With a data folder of its own, a run keeps its shared pictures there too.
    if (o.dataDir) cfg.shareFolder = paths.dataDir / "shared";
    cfg.monkey = monkey.get();
    cfg.exitAfterFirstFrame = envFlag("MARKET_DAY_EXIT_AFTER_FIRST_FRAME");
    if (const char* scene = std::getenv("MARKET_DAY_EXIT_AFTER_SCENE")) cfg.exitAfterScene = scene;
    cfg.startedAt = startedAt;
    status = pf::window::run(engine, cfg);
  }
  // Waits until the front end has returned, which is why the status goes through a variable
  // instead of being returned from each branch.
  pf::Prefs::instance().close();
  return status;
}

int main(int argc, const char* const argv[], const std::function<void()>& registerScenes) {
  // Taken before parsing, so the start time given to the window front end covers that work too.
  auto startedAt = std::chrono::steady_clock::now();
  ParsedOptions parsed = parseOptions(argc, argv);
  if (!parsed.options) {
    std::cerr << "market-day: " << parsed.error << "\n" << usage();
    return kExitUsage;
  }
  const AppOptions& o = *parsed.options;
  // Checked before --version, so help wins when both are given; neither path touches the data
  // folder. A bad option elsewhere on the line has already ended in a usage error.
  if (o.help) {
    std::cout << usage();
    return 0;
  }
  if (o.version) {
    std::cout << "market-day " << MD_VERSION << "\n";
    return 0;
  }
  return runApp(o, registerScenes, startedAt);
}

}  // namespace app
