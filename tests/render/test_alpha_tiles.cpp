// Pictures with alpha drawn tile by tile: which tiles are clear, opaque or mixed, and
// that drawing them so gives the picture a plain blend gives, clipped or not.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/alpha_tiles.h"
#include "tests/render/surface_pixels.h"

using pf::AlphaTiles;

namespace {

using rt::px;
using rt::Surface;

constexpr int K = AlphaTiles::kSide;

// Three tiles across and down: clear on the left, opaque in the middle, an alpha ramp
// on the right (the last column and row of tiles partly filled), with a clear pixel in
// the opaque column's last tile and an opaque one in a clear tile.
Surface picture() {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, 2 * K + 22, 2 * K + 2, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      px(s.get(), x, y) = x < K ? 0x00ffffffu : x < 2 * K ? 0xff2060a0u : uint32_t((x * 9 + y) & 255) << 24 | 0xc04010u;
  px(s.get(), K + 6, 2 * K + 1) = 0x00000000u;
  px(s.get(), 10, K + 6) = 0xff00ff00u;
  return s;
}

}  // namespace

TEST(AlphaTiles, TilesAreClearOpaqueOrMixed) {
  Surface s = picture();
  const AlphaTiles t = AlphaTiles::of(s->pixels, s->pitch, s->w, s->h, s->format->Amask);
  ASSERT_EQ(t.cols, 3);
  ASSERT_EQ(t.rows, 3);
  const uint8_t C = AlphaTiles::Clear, O = AlphaTiles::Opaque, M = AlphaTiles::Mixed;
  EXPECT_EQ(t.kinds, (std::vector<uint8_t>{C, O, M, M, O, M, C, M, M}));
  EXPECT_TRUE(t.worth);
  const AlphaTiles none = AlphaTiles::of(s->pixels, s->pitch, s->w, s->h, 0);
  EXPECT_EQ(none.kinds, std::vector<uint8_t>(9, O)) << "no alpha: opaque all over";
}

TEST(AlphaTiles, DrawnTileByTileLikeOneBlend) {
  Surface pic = picture();
  const AlphaTiles tiles = AlphaTiles::of(pic->pixels, pic->pitch, pic->w, pic->h, pic->format->Amask);
  struct Case {
    const char* what;
    SDL_Rect clip;  // w 0: none
  };
  for (const Case& c : {Case{"whole", {0, 0, 0, 0}}, {"clipped across tiles", {40, 20, 95, 77}},
                        {"clipped to one tile's corner", {17 + 2 * K - 4, 11 + 2 * K - 4, 9, 9}},
                        {"clipped outside", {300, 0, 10, 10}},
                        // Ending one pixel into the last tile row, and column.
                        {"one row into a tile", {0, 0, 200, 11 + 2 * K + 1}},
                        {"one column into a tile", {0, 0, 17 + 2 * K + 1, 160}}}) {
    Surface out[2];
    for (int k = 0; k < 2; ++k) {
      out[k].reset(SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 32, SDL_PIXELFORMAT_RGB888));
      for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) px(out[k].get(), x, y) = (x / 5 + y / 3) % 2 ? 0x00e0e0e0u : 0x00303030u;
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(out[k].get());
      ASSERT_NE(r, nullptr);
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, pic.get());
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      if (c.clip.w) SDL_RenderSetClipRect(r, &c.clip);
      const SDL_Rect dst{17, 11, pic->w, pic->h};
      if (k == 0) SDL_RenderCopy(r, t, nullptr, &dst);
      else tiles.draw(r, t, dst.x, dst.y);
      SDL_RenderFlush(r);
      SDL_DestroyTexture(t);
      SDL_DestroyRenderer(r);
    }
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 200; ++x)
        ASSERT_EQ(px(out[0].get(), x, y) & 0xffffff, px(out[1].get(), x, y) & 0xffffff)
            << c.what << " at " << x << "," << y;
  }
}
