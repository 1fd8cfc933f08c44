// Pictures scaled to another size: each byte mixed from the nearest source pixels down
// the columns and then along the row, rounded, the same on every path.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/stretch.h"
#include "tests/render/surface_pixels.h"

namespace {

using rt::px;
using rt::Surface;

// The same scaling written plainly, one byte and one pixel at a time.
uint32_t expected(SDL_Surface* src, int dw, int dh, int x, int y) {
  auto sample = [](int from, int to, int i, int& at, int& f) {
    const long long step = (static_cast<long long>(from) << 16) / to;
    const long long u = step / 2 - 32768 + step * i;
    at = int(u >> 16), f = int((u >> 8) & 255);
    if (u < 0) at = 0, f = 0;
    if (at >= from - 1) at = from - 1, f = 0;
  };
  int sx, fx, sy, fy;
  sample(src->w, dw, x, sx, fx);
  sample(src->h, dh, y, sy, fy);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    auto at = [&](int i, int j) { return int((px(src, i, j) >> shift) & 0xff); };
    const int x1 = fx ? sx + 1 : sx, y1 = fy ? sy + 1 : sy;
    const int left = (at(sx, sy) * (256 - fy) + at(sx, y1) * fy + 128) >> 8;
    const int right = (at(x1, sy) * (256 - fy) + at(x1, y1) * fy + 128) >> 8;
    out |= uint32_t((left * (256 - fx) + right * fx + 128) >> 8) << shift;
  }
  return out;
}

}  // namespace

TEST(Stretch, EveryPixelIsMixedFromItsNeighboursAndRounded) {
  Surface src(SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < src->h; ++y)
    for (int x = 0; x < src->w; ++x)
      px(src.get(), x, y) = uint32_t((x * 97 + y * 31) & 255) << 24 | uint32_t(x * 7 & 255) << 16 |
                            uint32_t((x ^ y) * 13 & 255) << 8 | uint32_t(y * 11 & 255);
  struct Case {
    const char* what;
    int w, h;
  };
  for (const Case& c : {Case{"same size", 37, 23}, {"larger", 81, 50}, {"smaller", 19, 9}, {"wider, lower", 70, 11},
                        {"one pixel", 1, 1}, {"one row", 53, 1}}) {
    // With the widest registers the machine has, and with 128-bit ones.
    for (const bool wide : {true, false}) {
      Surface dst(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888));
      ASSERT_TRUE(pf::stretch(src.get(), dst.get(), wide)) << c.what;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          ASSERT_EQ(px(dst.get(), x, y), expected(src.get(), c.w, c.h, x, y))
              << c.what << (wide ? ", wide" : "") << " at " << x << "," << y;
    }
  }
  // Same size: the picture as it was.
  Surface same(SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888));
  pf::stretch(src.get(), same.get());
  EXPECT_EQ(px(same.get(), 36, 22), px(src.get(), 36, 22));
  EXPECT_EQ(px(same.get(), 5, 7), px(src.get(), 5, 7));
}

TEST(Stretch, RefusesWhatItCannotScale) {
  Surface argb(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  Surface abgr(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888));
  Surface rgb24(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
  EXPECT_FALSE(pf::stretch(argb.get(), abgr.get())) << "formats differ";
  EXPECT_FALSE(pf::stretch(rgb24.get(), rgb24.get())) << "not 32 bits";
  EXPECT_FALSE(pf::stretch(nullptr, argb.get()));
}
