// Runs an engine on the virtual clock for tests and benchmarks: fresh engine, seeded
// randomness, in-memory preferences, the sample scenes registered, and an automation
// script driven exactly as the headless front end does (tick, then frame).
#pragma once
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/script/runner.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "tests/sample/sample_scene.h"

namespace sample {

struct Driver {
  static constexpr double kFrame = 1.0 / 60;

  // Without a scene name nothing is registered or loaded.
  explicit Driver(const char* scene = kSampleScene, SampleScale scale = {}) {
    pf::Prefs::instance().close();
    pf::Prefs::instance().DeleteAll();
    pf::Random::Seed(1);
    engine = std::make_unique<pf::Engine>();
    if (scene) {
      registerSampleScene(scale);
      engine->LoadSceneNow(scene);
    }
  }
  ~Driver() {
    engine.reset();
    pf::Prefs::instance().DeleteAll();
  }

  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine->Frame(dt);
  }

  // Runs the script to its end; returns the runner's status. `ran` counts the frames.
  pf::script::Status run(pf::script::Runner& r, int maxFrames = 60 * 120) {
    ran = 0;
    for (; ran < maxFrames; ++ran) {
      auto st = r.tick(kFrame);
      if (st != pf::script::Status::Running) return st;
      engine->Frame(kFrame);
    }
    return pf::script::Status::Running;
  }
  pf::script::Status run(const std::string& text) {
    runner = std::make_unique<pf::script::Runner>(pf::script::Runner::fromText(text));
    return run(*runner);
  }
  std::string error() const { return runner ? runner->error() : std::string(); }

  pf::log::Capture quiet;  // missing pictures and sounds are expected here
  std::unique_ptr<pf::Engine> engine;
  std::unique_ptr<pf::script::Runner> runner;
  int ran = 0;
};

}  // namespace sample
