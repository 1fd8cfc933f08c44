// Drawing only what changed: which boxes a new frame damages, and that a frame drawn
// over the last one where it changed is the same picture, pixel for pixel, as the frame
// drawn afresh, on every registered scene while it moves and is pressed.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/damage.h"
#include "platform/render/offscreen.h"
#include "platform/ui/button.h"
#include "platform/ui/draw.h"
#include "platform/ui/sprite.h"
#include "tests/render/render_fixture.h"
#include "tests/support/game_fixture.h"

using pf::DrawItem;
using pf::damage::Box;

namespace {

// An item of owner `id`, at x (its box is [x, x + 10) on a row of its own per owner).
DrawItem item(int id, float x) {
  DrawItem d;
  d.owner = reinterpret_cast<const void*>(uintptr_t(id));
  d.rect = {x, float(id * 100), 10, 10};
  return d;
}
// "" when the two pictures are the same byte for byte, else where they first differ.
std::string firstDifference(const pf::ImageRGBA& a, const pf::ImageRGBA& b) {
  if (a.px.size() != b.px.size() || a.w != b.w) return "sizes differ";
  if (std::memcmp(a.px.data(), b.px.data(), a.px.size()) == 0) return "";
  size_t i = 0;
  while (a.px[i] == b.px[i]) ++i;
  return std::to_string(int(i / 4) % a.w) + "," + std::to_string(int(i / 4) / a.w);
}

Box boxOf(const DrawItem& d) { return {int(d.rect.x), int(d.rect.y), int(d.rect.x + 10), int(d.rect.y + 10)}; }
std::vector<Box> boxes(const std::vector<DrawItem>& v) {
  std::vector<Box> out;
  for (auto& d : v) out.push_back(boxOf(d));
  return out;
}

}  // namespace

TEST(Damage, ChangedItemsDamageTheirOldAndNewBoxes) {
  struct Case {
    const char* what;
    std::vector<DrawItem> before, now;
    std::vector<Box> damaged;  // in any order
  };
  std::vector<Case> cases{
      {"nothing changed", {item(1, 0), item(2, 0)}, {item(1, 0), item(2, 0)}, {}},
      {"one moved", {item(1, 0), item(2, 0)}, {item(1, 0), item(2, 50)}, {{50, 200, 60, 210}, {0, 200, 10, 210}}},
      {"one shown", {item(1, 0)}, {item(1, 0), item(2, 0)}, {{0, 200, 10, 210}}},
      {"one hidden", {item(1, 0), item(2, 0)}, {item(2, 0)}, {{0, 100, 10, 110}}},
      // Same fields, but drawn in the other order: what overlaps them may look different.
      {"two swapped", {item(1, 0), item(2, 0)}, {item(2, 0), item(1, 0)}, {{0, 100, 10, 110}, {0, 100, 10, 110}}},
      {"colour only", {item(1, 0)}, [] {
         auto d = item(1, 0);
         d.color.a = 0.5f;
         return std::vector<DrawItem>{d};
       }(), {{0, 100, 10, 110}, {0, 100, 10, 110}}},
  };
  for (auto& c : cases) {
    auto got = pf::damage::changed(c.before, boxes(c.before), c.now, boxes(c.now));
    auto key = [](const Box& b) { return std::make_tuple(b.x0, b.y0, b.x1, b.y1); };
    std::sort(got.begin(), got.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
    std::sort(c.damaged.begin(), c.damaged.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
    EXPECT_EQ(got, c.damaged) << c.what;
  }
}

TEST(Damage, MergeLeavesNoTwoBoxesOverlapping) {
  // A chain: a touches b, b touches c, d is far away; empty boxes go.
  std::vector<Box> v{{0, 0, 10, 10}, {100, 100, 120, 120}, {8, 8, 30, 30}, {28, 0, 40, 9}, {5, 5, 5, 9}};
  pf::damage::merge(v, 0);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], (Box{0, 0, 40, 30}));
  EXPECT_EQ(v[1], (Box{100, 100, 120, 120}));
  // With slack, boxes a few pixels apart join too.
  std::vector<Box> w{{0, 0, 10, 10}, {14, 0, 20, 10}};
  pf::damage::merge(w, 5);
  EXPECT_EQ(w, (std::vector<Box>{{0, 0, 20, 10}}));
}

// Every scene, idle and pressed: the frames drawn where they changed stay equal to
// frames drawn afresh. The software renderer is exact, so equal means every byte.
class ChangedFrames : public GameFixture {
 protected:
  static constexpr int kW = 1000, kH = 600;  // a scale that is not a whole number, and bars

  // The first pressable button that is shown, else nothing.
  pf::Object* someButton() {
    pf::Object* found = nullptr;
    pf::ForEachDrawn(*engine, [&](pf::Object& o, float) {
      if (auto* b = o.Get<pf::Button>(); b && b->pressable() && o.worldRect().w > 0) found = &o;
    });
    return found;
  }

  // Frames of the current scene: the pointer pressed on a button, moved and let go,
  // then time passing; every few frames the two pictures are compared.
  void playAndCompare(const std::string& scene, int frames, int w = kW, int h = kH) {
    pf::OffscreenTarget fresh(w, h), changed(w, h);
    ASSERT_TRUE(fresh.ok() && changed.ok());
    auto& in = engine->input();
    pf::Viewport vp = fresh.viewport();
    in.setViewport(vp);
    pf::Vec2 press{};
    for (int f = 0; f < frames; ++f) {
      if (f == 20)
        if (pf::Object* b = someButton()) {
          press = vp.toScreen(b->worldRect().center());
          in.pointerDown(press);
        }
      if (f > 20 && f < 30 && press.x > 0) in.pointerMove({press.x + 3.f * (f - 20), press.y});
      if (f == 30 && press.x > 0) in.pointerUp({press.x + 30, press.y});
      engine->Frame(1.0 / 60);
      changed.renderChanged(*engine);
      if (f % 6 != 5 && f + 1 != frames) continue;
      fresh.render(*engine);
      pf::ImageRGBA a = fresh.pixels(), b = changed.pixels();
      ASSERT_EQ(a.px.size(), b.px.size());
      if (std::memcmp(a.px.data(), b.px.data(), a.px.size()) != 0) {
        size_t i = 0;
        while (a.px[i] == b.px[i]) ++i;
        int x = int(i / 4) % w, y = int(i / 4) / w;
        FAIL() << scene << ", frame " << f << ": first different pixel at " << x << "," << y;
      }
    }
  }
};

TEST_F(ChangedFrames, EqualFramesOnEveryScene) {
  int n = engine->sceneCountInBuild();
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i) {
    std::string name = engine->sceneNameAt(i);
    SCOPED_TRACE(name);
    load(name);
    playAndCompare(name, 72);
    if (HasFatalFailure()) return;
  }
}

// Without bars the static layer is drawn a band of rows a frame, over several frames.
TEST_F(ChangedFrames, EqualFramesOnEverySceneWithoutBars) {
  for (int i = 0; i < engine->sceneCountInBuild(); ++i) {
    std::string name = engine->sceneNameAt(i);
    SCOPED_TRACE(name);
    load(name);
    playAndCompare(name, 72, 960, 540);
    if (HasFatalFailure()) return;
  }
}

// A picture that no list shows any more (a scene left, a store closed) is given back
// after a while of drawing (at once when asked, as the window does when the scene
// changes), and loaded again when it shows again.
using rt::RenderTest;

TEST_F(RenderTest, PicturesNoLongerShownAreReleased) {
  writePicture("gone/a", 64, 64, {230, 20, 20});
  pf::OffscreenTarget target(960, 540);
  ASSERT_TRUE(target.ok());
  auto frame = [&](bool withPicture, int n) {
    pf::DrawList list;
    pf::DrawItem moving;  // something changes every frame, so every frame draws
    moving.owner = &list;
    moving.rect = {float(n % 50), 0, 20, 20};
    list.items.push_back(moving);
    if (withPicture) {
      pf::DrawItem pic;
      pic.kind = pf::DrawItem::Picture;
      pic.owner = &target;
      pic.rect = {500, 500, 64, 64};
      pic.sprite = pf::Resources::sprite("gone/a");
      list.items.push_back(pic);
    }
    target.renderChanged(list);
  };
  for (int n = 0; n < 5; ++n) frame(true, n);
  EXPECT_EQ(target.renderer()->stats().pictures, 1u);
  for (int n = 0; n < int(pf::Renderer::kUnshownFrames) - 10; ++n) frame(false, n);
  EXPECT_EQ(target.renderer()->stats().pictures, 1u) << "hidden a short while: kept";
  for (int n = 0; n < int(pf::Renderer::kPurgeEvery) + 20; ++n) frame(false, n);
  EXPECT_EQ(target.renderer()->stats().pictures, 0u);
  frame(true, 0);
  EXPECT_EQ(target.renderer()->stats().pictures, 1u);
  EXPECT_EQ(target.renderer()->stats().pictureLoads, 2u);

  // A scene left: what the last frame did not show goes at once, what it showed stays.
  target.renderer()->releaseUnshown();
  EXPECT_EQ(target.renderer()->stats().pictures, 1u) << "shown in the last frame";
  frame(false, 1);
  target.renderer()->releaseUnshown();
  EXPECT_EQ(target.renderer()->stats().pictures, 0u);
  frame(true, 2);
  EXPECT_EQ(target.renderer()->stats().pictureLoads, 3u);

  // A screen left inside a scene: what no frame showed since it was left goes, what a
  // later frame showed again stays.
  const uint64_t left = target.renderer()->framesDrawn();
  frame(false, 3);
  frame(true, 4);
  target.renderer()->releaseShownBefore(left);
  EXPECT_EQ(target.renderer()->stats().pictures, 1u) << "shown again since";
  const uint64_t leftAgain = target.renderer()->framesDrawn() + 1;
  frame(false, 5);
  frame(false, 6);
  target.renderer()->releaseShownBefore(leftAgain);
  EXPECT_EQ(target.renderer()->stats().pictures, 0u);
}

// The backdrop the window watches for a change of screen: the topmost unfaded picture
// over the whole design canvas.
TEST_F(RenderTest, TheBackdropIsTheTopmostUnfadedPictureOverTheCanvas) {
  writePicture("screens/one", 32, 18, {20, 120, 230});
  writePicture("screens/two", 32, 18, {230, 120, 20});
  pf::OffscreenTarget target(960, 540);
  ASSERT_TRUE(target.ok());
  const pf::Rect canvas{0, 0, pf::Viewport::kDesignW, pf::Viewport::kDesignH};
  auto picture = [&](const char* key, pf::Rect r, float alpha) {
    pf::DrawItem it;
    it.kind = pf::DrawItem::Picture;
    it.owner = &target;
    it.rect = r;
    it.color.a = alpha;
    it.sprite = pf::Resources::sprite(key);
    return it;
  };
  auto one = pf::Resources::sprite("screens/one"), two = pf::Resources::sprite("screens/two");
  struct Case {
    const char* what;
    std::vector<pf::DrawItem> items;
    const pf::Sprite* backdrop;
  };
  const Case cases[] = {
      {"one backdrop", {picture("screens/one", canvas, 1)}, one.get()},
      {"a second over it", {picture("screens/one", canvas, 1), picture("screens/two", canvas, 1)}, two.get()},
      {"the second fading in", {picture("screens/one", canvas, 1), picture("screens/two", canvas, 0.5f)}, one.get()},
      {"a smaller picture on top", {picture("screens/one", canvas, 1), picture("screens/two", {10, 10, 300, 200}, 1)},
       one.get()},
      {"no picture over the canvas", {picture("screens/two", {10, 10, 300, 200}, 1)}, nullptr},
  };
  for (const Case& c : cases) {
    pf::DrawList list;
    list.items = c.items;
    target.render(list);
    EXPECT_EQ(target.renderer()->backdrop(), c.backdrop) << c.what;
  }
}

// Opaque pictures that together cover a redrawn box hide what lies under them there, so
// it is not drawn; the frames stay those drawn afresh, also where the cover has a gap
// or lets what is under it show through (faded).
TEST_F(RenderTest, WhatOpaquePicturesCoverIsLeftUndrawnWithTheSamePixels) {
  writePicture("cover/back", 96, 54, {40, 160, 60});  // with an alpha channel
  {
    // Without an alpha channel: the loader has it as opaque.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 108, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 30, 60, 200));
    for (int y = 0; y < 108; y += 9) {
      SDL_Rect stripe{0, y, 100, 3};
      SDL_FillRect(s, &stripe, SDL_MapRGB(s->format, 250, 250, 250));
    }
    ASSERT_EQ(IMG_SavePNG(s, (root / "pictures" / "cover" / "tile.png").string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  struct Case {
    const char* what;
    float spacing;  // tile to tile; each tile is 1400 wide
    float alpha;
    float top, height;  // the whole screen redrawn, or a band across it
  };
  for (const Case& c : {Case{"overlapping", 1390, 1, 0, 1080}, {"a gap between", 1413, 1, 0, 1080},
                        {"faded", 1390, 0.8f, 0, 1080}, {"overlapping, a band", 1390, 1, 300, 400},
                        {"a gap between, a band", 1413, 1, 300, 400}}) {
    SCOPED_TRACE(c.what);
    pf::OffscreenTarget fresh(960, 540), changed(960, 540);
    ASSERT_TRUE(fresh.ok() && changed.ok());
    int owners[6];
    for (int f = 0; f < 14; ++f) {
      pf::DrawList list;
      list.background = pf::Color::hex(0x202020);
      auto add = [&](int owner, pf::DrawItem::Kind kind, const char* sprite, pf::Rect r, pf::Color colour) {
        pf::DrawItem d;
        d.kind = kind;
        d.owner = &owners[owner];
        d.rect = r;
        d.color = colour;
        d.preserveAspect = false;
        if (sprite) d.sprite = pf::Resources::sprite(sprite);
        list.items.push_back(d);
      };
      add(0, pf::DrawItem::Picture, "cover/back", {0, 0, 1920, 1080}, pf::Color::white());
      add(1, pf::DrawItem::Plain, nullptr, {300, 350, 200, 200}, pf::Color::hex(0xe02020));
      const float x = -600.f + 37.f * float(f);
      add(2, pf::DrawItem::Picture, "cover/tile", {x, c.top, 1400, c.height}, {1, 1, 1, c.alpha});
      add(3, pf::DrawItem::Picture, "cover/tile", {x + c.spacing, c.top, 1400, c.height}, {1, 1, 1, c.alpha});
      add(4, pf::DrawItem::Plain, nullptr, {200.f + 20.f * float(f), 600, 150, 150}, {1, 1, 0.2f, 0.6f});
      changed.renderChanged(list);
      fresh.render(list);
      const std::string at = firstDifference(fresh.pixels(), changed.pixels());
      ASSERT_EQ(at, "") << "frame " << f;
    }
  }
}

// A picture turned a little more or less every frame (a wobble), faded and tinted, at
// a scale that is not whole: drawn from its turned copies, where it changed or afresh,
// the frames are the same, and the copies of the first lap serve the next.
TEST_F(RenderTest, TurnedPicturesAreTheSameFreshAndWhereTheyChanged) {
  writePicture("turn/back", 96, 54, {240, 230, 200});
  writePicture("turn/good", 60, 40, {200, 60, 40});
  pf::OffscreenTarget fresh(1000, 600), changed(1000, 600);
  ASSERT_TRUE(fresh.ok() && changed.ok());
  int owners[4];
  size_t afterFirstLap = 0;
  for (int f = 0; f < 50; ++f) {
    pf::DrawList list;
    auto add = [&](int owner, const char* sprite, pf::Rect r, pf::Color colour, float rotation) {
      pf::DrawItem d;
      d.kind = pf::DrawItem::Picture;
      d.owner = &owners[owner];
      d.rect = r;
      d.color = colour;
      d.rotation = rotation;
      d.preserveAspect = false;
      d.sprite = pf::Resources::sprite(sprite);
      list.items.push_back(d);
    };
    add(0, "turn/back", {0, 0, 1920, 1080}, pf::Color::white(), 0);
    const float wobble = 7.f * std::sin(6.2831853f * float(f % 24) / 24.f);
    add(1, "turn/good", {600.3f, 400.6f, 301, 199}, {0.8f, 1, 0.6f, 0.9f}, wobble);
    add(2, "turn/good", {1200, 300, 200, 200}, pf::Color::white(), 180 + wobble);
    // Long, so that turning it to the nearest step moves its ends by pixels.
    add(3, "turn/good", {60, 800, 1800, 90}, pf::Color::white(), 0.49f + 0.5f * wobble);
    changed.renderChanged(list);
    fresh.render(list);
    const std::string at = firstDifference(fresh.pixels(), changed.pixels());
    ASSERT_EQ(at, "") << "frame " << f;
    if (f == 23) afterFirstLap = changed.renderer()->stats().turnedBytes;
  }
  EXPECT_GT(afterFirstLap, 0u);
  EXPECT_EQ(changed.renderer()->stats().turnedBytes, afterFirstLap);
}

// Pictures stacked in one place and turned alike (a wheel, its tyre, its rim) are drawn
// as one: the same frames fresh and where they changed, also when the stack stands
// still under its top picture fading in (the still part would end inside the stack),
// and one lap of a turning stack is kept as one copy a step, not one a picture.
TEST_F(RenderTest, TurnedStacksAreTheSameFreshAndWhereTheyChanged) {
  writePicture("stack/back", 96, 54, {240, 230, 200});
  writePicture("stack/wheel", 40, 40, {30, 30, 30});
  writePicture("stack/rim", 40, 40, {200, 200, 210});
  writePicture("stack/cap", 40, 40, {220, 40, 40});
  pf::OffscreenTarget fresh(1000, 600), changed(1000, 600);
  ASSERT_TRUE(fresh.ok() && changed.ok());
  int owners[8];
  for (int f = 0; f < 40; ++f) {
    pf::DrawList list;
    auto add = [&](int owner, const char* sprite, pf::Rect r, float alpha, float rotation) {
      pf::DrawItem d;
      d.kind = pf::DrawItem::Picture;
      d.owner = &owners[owner];
      d.rect = r;
      d.color.a = alpha;
      d.rotation = rotation;
      d.sprite = pf::Resources::sprite(sprite);
      list.items.push_back(d);
    };
    add(0, "stack/back", {0, 0, 1920, 1080}, 1, 0);
    add(1, "stack/back", {100, 100, 300, 200}, 1, 0);
    // Still, turned: its cap fades in after a while.
    const pf::Rect still{300.5f, 500.3f, 141, 141};
    add(2, "stack/wheel", still, 1, 33);
    add(3, "stack/rim", still, 0.7f, 33);
    add(4, "stack/cap", still, std::clamp(float(f - 10) / 10.f, 0.f, 1.f), 33);
    // Turning 2 degrees a frame.
    const pf::Rect turning{1000, 400, 180, 180};
    add(5, "stack/wheel", turning, 1, -2.f * float(f));
    add(6, "stack/rim", turning, 1, -2.f * float(f));
    // Something moving on top, so that a still part is kept apart.
    add(7, "stack/cap", {50.f + 20.f * float(f), 900, 80, 80}, 1, 0);
    changed.renderChanged(list);
    fresh.render(list);
    const std::string at = firstDifference(fresh.pixels(), changed.pixels());
    ASSERT_EQ(at, "") << "frame " << f;
  }
  // 40 steps of the turning stack and a few of the still one: one copy each.
  EXPECT_LE(changed.renderer()->stats().turnedCopies, 40u + 12u);
}

// A picture whose size changes every frame (a pulse) is drawn from the corner of a
// texture it keeps reusing: the frames are those a renderer that never saw it before
// draws, where it changed or afresh, also beside a fill of the same picture.
TEST_F(RenderTest, APulsingPictureIsTheSameAsOneDrawnTheFirstTime) {
  writePicture("pulse/back", 96, 54, {240, 230, 200});
  {
    // An alpha ramp, so that a wrong corner or stale pixels show.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 90, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = uint8_t(x * 2), p[1] = uint8_t(y * 2), p[2] = 90, p[3] = uint8_t(x < 10 ? 0 : 40 + (x + y) % 200);
      }
    ASSERT_EQ(IMG_SavePNG(s, (root / "pictures" / "pulse" / "logo.png").string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  pf::OffscreenTarget fresh(1000, 600), changed(1000, 600);
  ASSERT_TRUE(fresh.ok() && changed.ok());
  int owners[3];
  for (int f = 0; f < 30; ++f) {
    pf::DrawList list;
    auto add = [&](int owner, const char* sprite, pf::Rect r, float fill) {
      pf::DrawItem d;
      d.kind = pf::DrawItem::Picture;
      d.owner = &owners[owner];
      d.rect = r;
      d.sprite = pf::Resources::sprite(sprite);
      d.preserveAspect = false;
      if (fill < 1) d.fillMethod = pf::FillMethod::Horizontal, d.fillAmount = fill;
      list.items.push_back(d);
    };
    add(0, "pulse/back", {0, 0, 1920, 1080}, 1);
    // Growing and shrinking by a few pixels a frame, round its centre.
    const float k = 1.f + 0.3f * float(f % 12 < 6 ? f % 12 : 12 - f % 12) / 6.f;
    add(1, "pulse/logo", {700 - 200 * k, 400 - 150 * k, 400 * k, 300 * k}, 1);
    add(2, "pulse/logo", {1300, 500, 400 * k, 300 * k}, 0.6f);
    changed.renderChanged(list);
    fresh.render(list);
    pf::OffscreenTarget first(1000, 600);
    ASSERT_TRUE(first.ok());
    first.render(list);
    ASSERT_EQ(firstDifference(first.pixels(), changed.pixels()), "") << "frame " << f;
    ASSERT_EQ(firstDifference(first.pixels(), fresh.pixels()), "") << "frame " << f;
  }
}
