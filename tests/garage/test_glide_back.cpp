// The glide-back pieces through the real pointer path: follow the pointer, glide home
// by a growing share within the window, keep the first home when grabbed mid-glide,
// taps carry the piece onto its target, and a switched-off piece stays where it is.
#include <gtest/gtest.h>

#include "garage/drag_objects.h"
#include "tests/garage/garage_lab.h"

namespace {

constexpr pf::Vec2 kHome{400, 500};

class GlideBack : public GarageLab {
 protected:
  template <class Piece = DragObject2>
  Piece& build(const std::string& name = "Piece") {
    Piece* made = nullptr;
    lab([&] {
      soundManager();
      auto& target = node("Target", nullptr, {1400, 500});
      auto& o = node(name, nullptr, kHome);
      o.size = {160, 160};
      o.Add<pf::Image>();
      made = &o.Add<Piece>();
      made->tapTarget = target.ref();
    });
    frames(1);
    piece = made;
    return *made;
  }
  pf::Vec2 at() { return piece->object()->position().xy(); }
  float away() { return (at() - kHome).length(); }
  void press(pf::Vec2 p) {
    engine->input().pointerDown(p);
    frames(1);
  }
  void moveTo(pf::Vec2 from, pf::Vec2 to) {
    for (int k = 1; k <= 8; ++k) {
      engine->input().pointerMove(from + (to - from) * (float(k) / 8));
      frames(1);
    }
  }
  void release(pf::Vec2 p) {
    engine->input().pointerUp(p);
    frames(1);
  }
  void dragTo(pf::Vec2 from, pf::Vec2 to) {
    press(from);
    moveTo(from, to);
    release(to);
  }
  GlideBackPiece* piece = nullptr;
};

TEST_F(GlideBack, ADroppedPieceGlidesHomeWellUnderTheWindow) {
  auto& p = build();
  dragTo(kHome, {1500, 900});
  EXPECT_TRUE(p.isReleased);
  EXPECT_GT(away(), 1000);
  int frame = 0;
  while (p.isReleased && frame < 400) {
    frames(1);
    ++frame;
  }
  EXPECT_FALSE(p.isReleased);
  EXPECT_EQ(at(), kHome);
  EXPECT_LT(frame, 120) << "home in under 2 s of a 3 s window";
  EXPECT_FLOAT_EQ(p.timer, 0);
}

TEST_F(GlideBack, EachFrameCoversAGrowingShareOfTheWay) {
  auto& p = build();
  dragTo(kHome, {1400, 500});
  float before = away();
  frames(1);
  float k1 = 1 - away() / before;
  before = away();
  frames(1);
  float k2 = 1 - away() / before;
  // The release frame already took the first 1/180 of the way.
  EXPECT_NEAR(k1, (2.f / 60) / p.actualTimer, 1e-4);
  EXPECT_NEAR(k2, (3.f / 60) / p.actualTimer, 1e-4);
}

// Grabbed again mid-glide, the piece keeps its first home and does not glide under
// the finger; let go, it goes back to the first home.
TEST_F(GlideBack, AGrabMidGlideKeepsTheFirstHome) {
  auto& p = build<DragObjects>("Brush");
  dragTo(kHome, {1400, 500});
  frames(10);
  pf::Vec2 mid = at();
  ASSERT_GT((mid - kHome).length(), 50);
  press(mid);
  moveTo(mid, {1200, 300});
  frames(30);  // held still: it stays under the finger
  EXPECT_EQ(at(), (pf::Vec2{1200, 300}));
  EXPECT_EQ(p.startPos.xy(), kHome);
  release({1200, 300});
  frames(150);
  EXPECT_EQ(at(), kHome);
}

TEST_F(GlideBack, APieceThatMissesItsWindowStaysUntilLetGoAgain) {
  auto& p = build();
  p.actualTimer = 0.05f;  // too short to get home
  dragTo(kHome, {1400, 500});
  frames(60);
  pf::Vec2 stuck = at();
  EXPECT_GT((stuck - kHome).length(), 100);
  frames(60);
  EXPECT_EQ(at(), stuck);
  p.actualTimer = 3;
  dragTo(stuck, stuck + pf::Vec2{20, 20});  // the next release gets a fresh window
  frames(150);
  EXPECT_EQ(at(), kHome);
}

TEST_F(GlideBack, ATapCarriesThePieceOntoItsTargetAndBack) {
  auto& p = build<DragObjects>("Soap");
  press(kHome);
  release(kHome);
  EXPECT_TRUE(p.held());
  EXPECT_EQ(sounds(), std::vector<std::string>{"Soap"}) << "once for the whole carry";
  run(p.tapGlideSeconds);
  EXPECT_FALSE(p.held());
  EXPECT_TRUE(p.isReleased);
  EXPECT_NEAR(at().x, 1400, 60);
  EXPECT_EQ(sounds(), std::vector<std::string>{}) << "the stop is no new sound";
  frames(150);
  EXPECT_EQ(at(), kHome);
}

TEST_F(GlideBack, SoundsFollowTheToolsName) {
  struct Case {
    const char* name;
    std::vector<std::string> sounds;
  };
  for (const Case& c : {Case{"Soap", {"Soap"}}, Case{"Brush", {"Brush"}}, Case{"Sponge", {}}}) {
    SCOPED_TRACE(c.name);
    build<DragObjects>(c.name);
    press(kHome);
    moveTo(kHome, {900, 500});
    auto heard = sounds();
    EXPECT_EQ(int(heard.size()), c.sounds.empty() ? 0 : 8) << "a restart on every move";
    if (!c.sounds.empty()) EXPECT_EQ(heard.front(), c.sounds.front());
    release({900, 500});
  }
  build<DragObject2>("Soap");
  dragTo(kHome, {900, 500});
  EXPECT_TRUE(sounds().empty()) << "DragObject2 has no sounds";
}

TEST_F(GlideBack, ASwitchedOffPieceStaysWhereItIs) {
  auto& p = build();
  press(kHome);
  moveTo(kHome, {900, 500});
  p.SetEnabled(false);  // taken out of play while still held
  release({900, 500});
  frames(120);
  EXPECT_EQ(at(), (pf::Vec2{900, 500}));
  dragTo({900, 500}, {1200, 500});
  EXPECT_EQ(at(), (pf::Vec2{900, 500})) << "no drags reach it";
  press({900, 500});
  release({900, 500});
  frames(60);
  EXPECT_EQ(at(), (pf::Vec2{900, 500})) << "nor taps";
}

}  // namespace
