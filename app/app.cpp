#include "app/app.h"

#include <cstdlib>
#include <iostream>
#include <optional>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/prefs/prefs.h"
#include "platform/script/runner.h"
#include "platform/sdl/window.h"
#include "platform/services/log.h"
#include "platform/services/paths.h"
#include "platform/services/random.h"
#include "platform/ui/sprite.h"

namespace app {

namespace {

bool envFlag(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

std::uint64_t timeSeed() {
  return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
         std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int runApp(const AppOptions& o, const std::function<void()>& registerScenes,
           std::chrono::steady_clock::time_point startedAt) {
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
  pf::Random::Seed(o.seed ? *o.seed : timeSeed());

  pf::Engine engine;
  engine.audio().setMuted(o.mute);
  if (registerScenes) registerScenes();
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

  int status;
  if (o.headless) {
    pf::headless::Config cfg;
    cfg.script = script ? &*script : nullptr;
    // Headless runs never touch the user's pictures folder.
    cfg.shareFolder = paths.dataDir / "shared";
    status = pf::headless::run(engine, cfg);
  } else {
    pf::window::Config cfg;
    cfg.fullscreen = o.fullscreen;
    cfg.mute = o.mute;
    cfg.script = script ? &*script : nullptr;
    // With a data folder of its own, a run keeps its shared pictures there too.
    if (o.dataDir) cfg.shareFolder = paths.dataDir / "shared";
    cfg.exitAfterFirstFrame = envFlag("MARKET_DAY_EXIT_AFTER_FIRST_FRAME");
    if (const char* scene = std::getenv("MARKET_DAY_EXIT_AFTER_SCENE")) cfg.exitAfterScene = scene;
    cfg.startedAt = startedAt;
    status = pf::window::run(engine, cfg);
  }
  pf::Prefs::instance().close();
  return status;
}

int main(int argc, const char* const argv[], const std::function<void()>& registerScenes) {
  auto startedAt = std::chrono::steady_clock::now();
  ParsedOptions parsed = parseOptions(argc, argv);
  if (!parsed.options) {
    std::cerr << "market-day: " << parsed.error << "\n" << usage();
    return kExitUsage;
  }
  const AppOptions& o = *parsed.options;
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
