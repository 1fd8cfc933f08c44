// Turned copies of pictures: the angle steps, where the turned pixels land, smooth edges
// that stay the picture's colour, and the cache's reuse and memory bound.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/transform_cache.h"

using pf::TransformCache;

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface picture(int w, int h, uint32_t argb) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, argb);
  return s;
}
uint32_t at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}
void put(SDL_Surface* s, int x, int y, uint32_t argb) {
  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = argb;
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

}  // namespace

TEST(TransformCache, AnglesFallToTheNearestStepOnOneLap) {
  struct Case {
    float degrees;
    int step;
  };
  const float k = TransformCache::kStepDegrees;
  const int lap = int(360 / k);
  for (const Case& c : {Case{0, 0}, {0.4f * k, 0}, {0.6f * k, 1}, {-0.6f * k, lap - 1}, {-k, lap - 1}, {360, 0},
                        {-720 - 2 * k, lap - 2}, {725, int(std::lround(5 / k))}})
    EXPECT_EQ(TransformCache::step(c.degrees), c.step) << c.degrees;
}

TEST(TransformCache, TurnedBoxHoldsEveryCornerOnTheSameGrid) {
  for (float deg : {0.f, 7.f, -30.f, 45.f, 90.f, 133.f}) {
    for (auto [w, h] : {std::pair{170, 170}, {61, 140}, {300, 41}}) {
      int ow = 0, oh = 0;
      TransformCache::turnedSize(w, h, deg, ow, oh);
      const float a = deg * 3.14159265f / 180;
      EXPECT_GE(float(ow), std::abs(w * std::cos(a)) + std::abs(h * std::sin(a))) << deg;
      EXPECT_GE(float(oh), std::abs(w * std::sin(a)) + std::abs(h * std::cos(a))) << deg;
      EXPECT_EQ((ow - w) % 2, 0);
      EXPECT_EQ((oh - h) % 2, 0);
    }
  }
}

TEST(TransformCache, TurnsClockwiseAboutTheCentre) {
  // A 40 x 40 grey picture with a red mark near its top-left corner.
  Surface src = picture(40, 40, 0xff808080);
  for (int y = 4; y < 10; ++y)
    for (int x = 4; x < 10; ++x) put(src.get(), x, y, 0xffff0000);
  struct Case {
    float degrees;
    int markX, markY;  // where the mark's middle lands in the 42 x 42 result
  };
  for (const Case& c : {Case{0, 8, 8}, {90, 33, 8}, {180, 33, 33}, {270, 8, 33}}) {
    int ow = 0, oh = 0;
    TransformCache::turnedSize(40, 40, c.degrees, ow, oh);
    Surface out(TransformCache::turn(src.get(), ow, oh, c.degrees, kWhite));
    ASSERT_TRUE(out);
    EXPECT_EQ(at(out.get(), c.markX, c.markY), 0xffff0000u) << c.degrees;
    EXPECT_EQ(at(out.get(), ow / 2, oh / 2), 0xff808080u) << c.degrees;
    EXPECT_EQ(at(out.get(), 0, 0) >> 24, 0u) << c.degrees;  // outside the picture
  }
  // Upright, the picture comes out unchanged in the middle of its box.
  int ow = 0, oh = 0;
  TransformCache::turnedSize(40, 40, 0, ow, oh);
  Surface same(TransformCache::turn(src.get(), ow, oh, 0, kWhite));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(at(same.get(), x + (ow - 40) / 2, y + (oh - 40) / 2), at(src.get(), x, y));
}

TEST(TransformCache, EdgesFadeOutInThePicturesOwnColourAndTheTintAndFadeApply) {
  Surface src = picture(50, 30, 0xffffc040);
  int ow = 0, oh = 0;
  TransformCache::turnedSize(50, 30, 33, ow, oh);
  const SDL_Color tint{255, 128, 0, 128};  // half faded too
  Surface out(TransformCache::turn(src.get(), ow, oh, 33, tint));
  ASSERT_TRUE(out);
  EXPECT_EQ(at(out.get(), ow / 2, oh / 2), 0x80ff6000u);
  int partial = 0;
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      uint32_t p = at(out.get(), x, y);
      if (p >> 24 == 0) continue;
      partial += p >> 24 < 128;
      // Edge pixels are less opaque, not darker: every shown pixel is the tinted colour.
      ASSERT_EQ(p & 0xffffff, 0xff6000u) << x << "," << y;
    }
  EXPECT_GT(partial, 0);
}

class TransformCacheKeeping : public ::testing::Test {
 protected:
  void SetUp() override {
    target.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(sdl, nullptr);
    cache = std::make_unique<TransformCache>(sdl);
  }
  void TearDown() override {
    cache.reset();
    SDL_DestroyRenderer(sdl);
  }
  static pf::SpriteRef sprite(const char* key) {
    auto s = std::make_shared<pf::Sprite>();
    s->key = key;
    return s;
  }
  Surface target;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<TransformCache> cache;
};

TEST_F(TransformCacheKeeping, OneCopyPerPictureSizeStepAndTint) {
  Surface src = picture(32, 32, 0xff3366ff);
  auto a = sprite("a"), b = sprite("b");
  const auto* first = cache->turned(a, src.get(), 32, 32, 10, kWhite, 1);
  ASSERT_TRUE(first);
  SDL_Texture* kept = first->texture;
  // The same step (10 and 10.3 degrees), on a later lap: the same copy.
  EXPECT_EQ(cache->turned(a, src.get(), 32, 32, 10.3f, kWhite, 2)->texture, kept);
  EXPECT_EQ(cache->turned(a, src.get(), 32, 32, 370, kWhite, 3)->texture, kept);
  EXPECT_EQ(cache->count(), 1u);
  // Anything else that changes the pixels is another copy.
  const size_t one = cache->bytes();
  cache->turned(a, src.get(), 32, 32, 20, kWhite, 4);
  cache->turned(a, src.get(), 40, 32, 10, kWhite, 4);
  cache->turned(a, src.get(), 32, 32, 10, {255, 0, 0, 255}, 4);
  cache->turned(b, src.get(), 32, 32, 10, kWhite, 4);
  EXPECT_EQ(cache->count(), 5u);
  EXPECT_GT(cache->bytes(), 4 * one);
  // A sprite that is freed takes its copies with it when room is next made.
  b.reset();
  cache->turned(a, src.get(), 32, 32, 30, kWhite, 5);
  EXPECT_EQ(cache->count(), 5u);
}

TEST_F(TransformCacheKeeping, StaysWithinItsBudgetKeepingWhatWasDrawnLately) {
  // Copies of about 1 MiB each: a lap of 12 steps needs more than the budget.
  constexpr int kSide = 510;
  Surface src = picture(kSide, kSide, 0xff20a020);
  auto s = sprite("big");
  ASSERT_LT(TransformCache::kBudgetBytes / (size_t(kSide + 2) * size_t(kSide + 2) * 4), 12u);
  uint64_t frame = 1;
  auto lap = [&](float firstDegrees, float stepDegrees) {
    size_t kept = 0;
    for (int k = 0; k < 12; ++k, ++frame) {
      const auto* c = cache->turned(s, src.get(), kSide, kSide, firstDegrees + float(k) * stepDegrees, kWhite, frame);
      EXPECT_TRUE(c && c->texture);
      kept += c && c->kept;
      EXPECT_LE(cache->bytes(), TransformCache::kBudgetBytes);
    }
    return kept;
  };
  // Four distinct steps (90 degrees apart) fit: all kept, and found again on later laps.
  lap(0, 90);
  EXPECT_EQ(cache->count(), 4u);
  EXPECT_EQ(lap(0, 90), 12u);
  // Twelve distinct steps do not: those that fitted stay and are found on every lap; the
  // rest are made for each draw, never pushing out the copies of the lap being drawn.
  cache->clear();
  const size_t first = lap(180, TransformCache::kStepDegrees);
  EXPECT_GT(first, 0u);
  EXPECT_LT(first, 12u);
  EXPECT_EQ(lap(180, TransformCache::kStepDegrees), first);
  EXPECT_EQ(cache->count(), first);
  // Once those are no longer drawn, new copies take their room.
  frame += TransformCache::kIdleFrames + 1;
  EXPECT_EQ(lap(0, 90), 12u);
  EXPECT_LE(cache->bytes(), TransformCache::kBudgetBytes);
}

TEST(TransformCache, LayingOnePictureOverAnotherMixesByTheTopsAlpha) {
  struct Case {
    const char* what;
    uint32_t bottom, top;
    SDL_Color topTint;
    uint32_t want;
  };
  const Case cases[] = {
      {"opaque top", 0xff102030, 0xffa0b0c0, kWhite, 0xffa0b0c0},
      {"clear top", 0xff102030, 0x00a0b0c0, kWhite, 0xff102030},
      {"clear bottom", 0x00102030, 0x80a0b0c0, kWhite, 0x80a0b0c0},
      {"half over opaque", 0xff000000, 0x80ff00fe, kWhite, 0xff80007f},
      {"half over half", 0x80000000, 0x80ff0000, kWhite, 0xc0aa0000},
      {"top faded by its tint", 0xff000000, 0xffff0000, {255, 255, 255, 128}, 0xff800000},
  };
  for (const Case& c : cases) {
    Surface bottom = picture(3, 2, c.bottom), top = picture(3, 2, c.top);
    TransformCache::layOver(bottom.get(), top.get(), kWhite, c.topTint);
    EXPECT_EQ(at(bottom.get(), 2, 1), c.want) << c.what;
  }
}
