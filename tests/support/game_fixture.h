// A test fixture that runs the real game scenes on a fresh engine with the virtual
// clock: in-memory preferences, the baked resources, recorded sounds and adverts.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/script/runner.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a scene by name at once (its Start runs on the next frame).
  void load(const std::string& scene);
  // Runs frames of 1/60 s for the given virtual seconds (at least one frame).
  void run(double seconds);
  void frames(int n);
  // Runs an automation script to its end; fails the test with the runner's message.
  void script(const std::string& text);
  // Plays a runner made elsewhere to its end, the same way.
  void play(pf::script::Runner& runner);
  // The object with this name active in the hierarchy, or nullptr.
  pf::Object* find(const std::string& name) const;
  bool visible(const std::string& name) const;
  // Names of sounds started since the last call (and clears the record).
  std::vector<std::string> sounds();
  bool played(const std::string& name);  // since the last sounds()/played() call

  std::unique_ptr<pf::Engine> engine;
  size_t soundMark = 0;
};
