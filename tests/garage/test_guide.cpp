// The screen guide: the first prompt when the screen shows, the next prompt as each
// step is done (several at once if they are), and the reward exactly once.
#include <gtest/gtest.h>

#include "garage/garage_guide.h"
#include "tests/garage/garage_lab.h"

namespace {

class Guide : public GarageLab {};

TEST_F(Guide, SpeaksEachStepAndRewardsOnce) {
  int stage = 0, rewards = 0;
  GarageGuide* g = nullptr;
  pf::Object* screen = nullptr;
  lab([&] {
    screen = &node("screen");
    g = &node("guide", screen).Add<GarageGuide>();
    g->steps = {{"one", screen->ref(), [&] { return stage >= 1; }, {}, {}},
                {"two", {}, [&] { return stage >= 2; }, {}, {}},
                {"three", {}, [&] { return stage >= 3; }, [&] { ++rewards; }, {}}};
  });
  auto& said = engine->audio().spoken();
  EXPECT_EQ(said, std::vector<std::string>{"one"});
  EXPECT_EQ(g->hintTarget(), screen);
  stage = 1;
  run(0.25);
  EXPECT_EQ(said.back(), "two");
  EXPECT_EQ(g->hintTarget(), nullptr);
  stage = 3;  // two steps done at once: straight to the reward
  run(0.25);
  EXPECT_TRUE(g->finished());
  EXPECT_EQ(said.size(), 2u);
  EXPECT_EQ(rewards, 1);
  run(1);
  EXPECT_EQ(rewards, 1);

  // Hidden and shown again (back to the screen), it speaks where it stands.
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_EQ(said.size(), 2u) << "a finished guide says nothing more";
}

}  // namespace
