// Decorations: what the engine reports as moving, and how endless decorations settle
// after a calm stretch and start again at the next input, while the design's own
// endless motion never settles.
#include <gtest/gtest.h>

#include "platform/core/decoration.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/particles.h"
#include "tests/sample/sample_driver.h"

using pf::Motion;
using pf::Object;

namespace {
constexpr int kFps = 60;
constexpr int kCalmFrames = int(pf::decoration::kSettleAfter * kFps);

struct Stage {
  sample::Driver d{nullptr};
  Object* o = nullptr;
  Stage() {
    d.engine->RegisterScene("T", [this](pf::Scene& s) {
      o = &s.Create("o");
      o->size = {100, 100};
    });
    d.engine->LoadSceneNow("T");
    d.frames(1);
  }
  Motion motion() const { return d.engine->motion(); }
  void tap() {
    auto& in = d.engine->input();
    in.pointerDown({5, 5});
    in.pointerUp({5, 5});
    d.frames(1);
  }
};
}  // namespace

TEST(Decorations, EndlessTweenSettlesAtTheEndOfItsLapAndWakesOnInput) {
  Stage st;
  // A lap there and back is 1.4 s: the calm stretch ends in the middle of the 15th.
  auto t = pf::tween::Scale(*st.o, 2, 0.7f);
  t->SetEase(pf::Ease::Linear).SetLoops(-1, pf::LoopType::Yoyo).SetDecorative();
  st.d.frames(30);
  EXPECT_EQ(st.motion(), Motion::Decorative);
  // Calm long enough, part way through a lap: it finishes the lap (at 21 s).
  st.d.frames(kCalmFrames - 30 + 15);
  EXPECT_FALSE(t->resting()) << "mid-lap it goes on";
  st.d.frames(60);
  EXPECT_TRUE(t->resting());
  EXPECT_FLOAT_EQ(st.o->localScale.x, 1) << "rests where the lap began";
  EXPECT_EQ(st.motion(), Motion::None);
  st.d.frames(600);
  EXPECT_FLOAT_EQ(st.o->localScale.x, 1);

  st.tap();
  EXPECT_FALSE(t->resting());
  EXPECT_EQ(st.motion(), Motion::Decorative);
  st.d.frames(15);
  EXPECT_GT(st.o->localScale.x, 1.2f) << "moves again from the start of a lap";
  st.d.frames(kCalmFrames / 2);
  st.tap();  // the calm starts afresh
  st.d.frames(kCalmFrames - 60);
  EXPECT_FALSE(t->resting());
}

TEST(Decorations, TheDesignsOwnMotionNeverSettles) {
  Stage st;
  auto t = pf::tween::Scale(*st.o, 2, 0.5f);
  t->SetLoops(-1, pf::LoopType::Yoyo);
  st.d.frames(kCalmFrames * 2);
  EXPECT_EQ(st.motion(), Motion::Full);
  EXPECT_FALSE(t->resting());
  // Beside a decoration, the whole frame rate is still asked for.
  pf::tween::Rotate(*st.o, 360, 1)->SetLoops(-1).SetDecorative();
  EXPECT_EQ(st.motion(), Motion::Full);
}

TEST(Decorations, CalmCountsOnlyWhileShown) {
  Stage st;
  auto t = pf::tween::Rotate(*st.o, 360, 1.2f);
  t->SetEase(pf::Ease::Linear).SetLoops(-1).SetDecorative();
  st.o->SetActive(false);
  EXPECT_EQ(st.motion(), Motion::None) << "a hidden loop lets the window sleep";
  st.d.frames(kCalmFrames * 2);
  st.o->SetActive(true);
  st.d.frames(kCalmFrames - 60);
  EXPECT_FALSE(t->resting()) << "shown less than the calm stretch";
  st.d.frames(60 + 90);
  EXPECT_TRUE(t->resting());
  EXPECT_FLOAT_EQ(st.o->localRotation, 0);
}

TEST(Decorations, LoopingBurstStopsAfterItsBurstAndPlaysAgainOnInput) {
  struct Case {
    bool decorative;
    bool playingAfterCalm;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    Stage st;
    auto& fx = st.o->Add<pf::ParticleBurst>();
    fx.loop = true;
    fx.lifetime = 1;
    fx.seed = 3;
    fx.decorative = c.decorative;
    fx.Play();
    st.d.frames(2);
    EXPECT_EQ(st.motion(), c.decorative ? Motion::Decorative : Motion::Full);
    st.d.frames(kCalmFrames + 90);
    EXPECT_EQ(fx.isPlaying(), c.playingAfterCalm) << c.decorative;
    EXPECT_EQ(fx.resting(), !c.playingAfterCalm);
    if (c.playingAfterCalm) continue;
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_EQ(st.motion(), Motion::None);
    st.tap();
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_FALSE(fx.particles().empty());
  }
}
