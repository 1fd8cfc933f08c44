// Every screen the automation scripts mark ("# bench: NAME") is reached on the virtual
// clock and left alone: once its decorations have settled, nothing may ask for frames,
// or the window keeps running the engine at display rate for nothing. The screens whose
// design keeps something moving are named here with what moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "bench/screen_scripts.h"
#include "platform/core/engine.h"
#include "platform/services/random.h"
#include "tests/support/game_fixture.h"

namespace {

// Name fragment of a marked screen -> what keeps moving there by design.
const std::map<std::string, std::string> kMovingByDesign = {
    {"dress counter till", "the pointing hands"},
    {"dress counter drawer", "the pointing hands"},
    {"garage title", "the logo's pulse"},
    {"garage vehicle choice", "the tyres and the sky"},
    {"garage drive-off", "the road"},
    {"house catching game", "the falling things"},
    {"quick mart", "the wobbling goods"},
};

bool movesByDesign(const std::string& screen) {
  for (const auto& [fragment, what] : kMovingByDesign)
    if (screen.find(fragment) != std::string::npos) return true;
  return false;
}

class ScreensSleep : public GameFixture {};

}  // namespace

TEST_F(ScreensSleep, OnceSettledNothingAsksForFrames) {
  const auto screens = bench::findScreens(std::filesystem::path(MD_SOURCE_DIR) / "tests/scripts");
  ASSERT_FALSE(screens.empty());
  for (const bench::Screen& s : screens) {
    if (movesByDesign(s.name)) continue;
    SCOPED_TRACE(s.name + " (" + s.script + ")");
    TearDown();
    SetUp();
    for (size_t i = 0; i + 1 < s.args.size(); ++i)
      if (s.args[i] == "--seed") pf::Random::Seed(std::atoi(s.args[i + 1].c_str()));
    pf::script::Runner runner = bench::startScript(*engine, s);
    play(runner);
    if (HasFailure()) return;
    run(30);  // decorations settle 20 s after the last input
    EXPECT_EQ(engine->motion(), pf::Motion::None);
  }
}
