// Tweens and easing: curve values, exact ends, loops, clocks, and targets that go away.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "tests/sample/sample_driver.h"

using pf::Ease;
using pf::Object;
using pf::Scene;

TEST(Easing, KnownValues) {
  struct Case {
    Ease e;
    float t, want;
  };
  // The four OutBounce times fall one in each arc of the bounce, so a wrong constant in one arc
  // shows up. At 0.2 the first arc gives 7.5625 * 0.04 = 0.3025. InOutBounce at 0.75 is the upper
  // half: 0.5 + 0.765625 / 2 = 0.8828125.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::Default, 0.5f, 0.75f},  // out-quad
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InBack, 0.5f, -0.0876975f},  // dips below 0 before it leaves
      {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots before it settles
      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::OutBounce, 0.95f, 0.984531f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.75f, 0.8828125f},
  };
  for (auto& c : cases) EXPECT_NEAR(pf::Evaluate(c.e, c.t), c.want, 1e-5) << int(c.e) << " at " << c.t;
  // The list is written out by hand, so a new curve is covered here only once it is added.
  for (Ease e : {Ease::Default, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                 Ease::InBack, Ease::OutBack, Ease::OutBounce, Ease::InOutBounce}) {
    EXPECT_NEAR(pf::Evaluate(e, 0), 0, 1e-6) << int(e);
    EXPECT_NEAR(pf::Evaluate(e, 1), 1, 1e-6) << int(e);
    // Unclamped, InQuad at -3 would give 9.
    EXPECT_EQ(pf::Evaluate(e, -3), pf::Evaluate(e, 0)) << "clamped below";
    EXPECT_EQ(pf::Evaluate(e, 7), pf::Evaluate(e, 1)) << "clamped above";
  }
}

namespace {
// The scene callback captures this and fills o and img while the constructor runs, so a Stage has
// to stay where it was built. The parent sits at x = 100, which keeps local and world positions
// different.
struct Stage {
  sample::Driver d{nullptr};
  Object* o = nullptr;
  pf::Image* img = nullptr;
  Stage() {
    d.engine->RegisterScene("T", [this](Scene& s) {
      Object& parent = s.Create("parent");
      parent.localPosition = {100, 0, 0};
      o = &s.Create("o", &parent);
      img = &o->Add<pf::Image>();
    });
    d.engine->LoadSceneNow("T");
  }
};
}  // namespace

TEST(Tweens, ReachTheEndExactlyAndCompleteOnce) {
  Stage st;
  int done = 0;
  pf::tween::MoveLocalX(*st.o, 100, 0.5f)->OnComplete([&] { ++done; });
  st.d.frames(15);
  // Half the time is t = 0.5, where out-quad gives 0.75, hence 75 of 100.
  EXPECT_NEAR(st.o->localPosition.x, 75, 1e-3) << "out-quad by default, half way in time";
  st.d.frames(15);
  EXPECT_FLOAT_EQ(st.o->localPosition.x, 100);
  EXPECT_EQ(done, 1);
  // Running on for another half second shows that completion is not reported again and that the
  // finished tween has left the engine's list.
  st.d.frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(st.d.engine->tweens().count(), 0u);
}

TEST(Tweens, WorldMoveThroughAParent) {
  Stage st;
  pf::tween::Move(*st.o, {300, 40, 0}, 0.25f)->SetEase(Ease::Linear);
  st.d.frames(15);
  EXPECT_FLOAT_EQ(st.o->position().x, 300);
  // World 300 less the parent's 100 is local 200. A move that wrote the world target straight into
  // localPosition would end at world 400.
  EXPECT_FLOAT_EQ(st.o->localPosition.x, 200);
  EXPECT_FLOAT_EQ(st.o->position().y, 40);
}

TEST(Tweens, EndlessBackAndForth) {
  Stage st;
  auto t = pf::tween::MoveLocalY(*st.o, 50, 0.5f);
  // A loop count of -1 never runs out, and Yoyo plays each second lap backwards: 0.5 s up to 50,
  // then 0.5 s down to 0.
  t->SetEase(Ease::Linear).SetLoops(-1, pf::LoopType::Yoyo);
  st.d.frames(30);
  EXPECT_NEAR(st.o->localPosition.y, 50, 1e-3);
  st.d.frames(15);
  EXPECT_NEAR(st.o->localPosition.y, 25, 1e-3) << "on the way back";
  st.d.frames(15);
  EXPECT_NEAR(st.o->localPosition.y, 0, 1e-3);
  st.d.frames(600);
  EXPECT_TRUE(t->active());
}

TEST(Tweens, RestartLoopsThenComplete) {
  Stage st;
  int done = 0;
  pf::tween::MoveLocalX(*st.o, 10, 0.25f)->SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++done; });
  st.d.frames(21);  // 0.35 s: the second lap, 40 % through
  // The first lap takes 0.25 s, leaving 0.10 s of the second: 0.10 / 0.25 = 40 % of 10. The end of
  // a lap is not a completion, so done is still 0.
  EXPECT_NEAR(st.o->localPosition.x, 4, 1e-3);
  EXPECT_EQ(done, 0);
  st.d.frames(9);
  EXPECT_FLOAT_EQ(st.o->localPosition.x, 10);
  EXPECT_EQ(done, 1);
}

TEST(Tweens, GameTimeStopsAtScaleZeroRealTimeDoesNot) {
  Stage st;
  Object& other = st.d.engine->Create("other");
  pf::tween::MoveLocalX(*st.o, 100, 0.5f);
  // SetUpdate(true) puts this tween on real time; the one above stays on game time.
  pf::tween::MoveLocalX(other, 100, 0.5f)->SetUpdate(true);
  st.d.engine->timeScale = 0;
  st.d.frames(30);
  EXPECT_EQ(st.o->localPosition.x, 0);
  EXPECT_FLOAT_EQ(other.localPosition.x, 100);
  st.d.engine->timeScale = 2;  // double speed: done in 0.25 s of real time
  // Nothing was gained during the pause, so the whole 0.5 s of game time is still to run: 15
  // frames at double speed.
  st.d.frames(15);
  EXPECT_FLOAT_EQ(st.o->localPosition.x, 100);
}

TEST(Tweens, DelaySnappingFadeAndFill) {
  Stage st;
  pf::tween::MoveLocalX(*st.o, 10.6f, 0.5f)->SetDelay(0.25f).SetSnapping(true).SetEase(Ease::Linear);
  pf::tween::Fade(*st.img, 0, 0.5f)->SetEase(Ease::Linear);
  pf::tween::Fill(*st.img, 0.2f, 0.5f)->SetEase(Ease::Linear);
  st.d.frames(15);
  EXPECT_EQ(st.o->localPosition.x, 0) << "still in its delay";
  // Both image tweens start from 1 and are half done: alpha is 0.5, and the fill is 1 - 0.8 / 2 =
  // 0.6.
  EXPECT_NEAR(st.img->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(st.img->fillAmount, 0.6f, 1e-4);
  for (int i = 0; i < 30; ++i) {
    st.d.frames(1);
    EXPECT_EQ(st.o->localPosition.x, std::round(st.o->localPosition.x)) << "snapped to whole units";
  }
  // Snapping applies to the end value too, so 10.6 finishes on 11.
  EXPECT_EQ(st.o->localPosition.x, 11);
  EXPECT_FLOAT_EQ(st.img->color.a, 0);
}

TEST(Tweens, DestroyedTargetEndsSilently) {
  Stage st;
  int done = 0;
  pf::tween::MoveLocalX(*st.o, 100, 0.5f)->OnComplete([&] { ++done; });
  pf::tween::Fade(*st.img, 0, 0.5f)->OnComplete([&] { ++done; });
  st.d.frames(10);
  // The image is a component of this object, so destroying it takes away the targets of both
  // tweens, a third of the way through.
  st.d.engine->Destroy(st.o);
  st.d.frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(st.d.engine->tweens().count(), 0u);
}

TEST(Tweens, KillWithOrWithoutCompleting) {
  Stage st;
  int done = 0;
  auto a = pf::tween::MoveLocalX(*st.o, 100, 1);
  a->OnComplete([&] { ++done; });
  auto b = pf::tween::MoveLocalY(*st.o, 100, 1);
  // Adding 10 instead of 1 shows which callback ran: done would be 11 if this one fired as well.
  b->OnComplete([&] { done += 10; });
  st.d.frames(6);
  // Kill(true) jumps to the end value and calls the completion at once, with no frame in between.
  a->Kill(true);
  EXPECT_FLOAT_EQ(st.o->localPosition.x, 100);
  EXPECT_EQ(done, 1);
  pf::tween::Kill(*st.o);  // every tween of the object, without completing
  float y = st.o->localPosition.y;
  st.d.frames(60);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(st.o->localPosition.y, y);
}

TEST(Tweens, CompletionMayStartTheNextStep) {
  Stage st;
  // The callback adds a tween to the same object while the engine is finishing another, so the
  // tween list must cope with growing at that moment.
  pf::tween::MoveLocalX(*st.o, 50, 0.25f)->SetEase(Ease::Linear).OnComplete([&] {
    pf::tween::MoveLocalX(*st.o, 0, 0.25f)->SetEase(Ease::Linear);
  });
  st.d.frames(15);
  EXPECT_FLOAT_EQ(st.o->localPosition.x, 50);
  st.d.frames(16);  // the follow-up starts on the next frame
  EXPECT_NEAR(st.o->localPosition.x, 0, 1e-3);
}
