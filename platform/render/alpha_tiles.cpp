/*
 * Sorts a 32-bit picture's pixels into square tiles by their alpha, then draws its texture with
 * blending spent on the mixed tiles alone. The first step scans the pixels row by row and writes a
 * row of kinds whenever a row of tiles ends. The second looks those kinds up for the part inside
 * the clip, so the texture must still hold the pixels that were sorted, at the same size.
 */
#include "platform/render/alpha_tiles.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pf {

AlphaTiles AlphaTiles::of(const void* pixels, int pitch, int w, int h, Uint32 amask) {
  AlphaTiles t;
  if (!pixels || w <= 0 || h <= 0) return t;
  t.w = w, t.h = h;
  // Rounded up, so the last column or row may be partial: a width of 70 gives (70 + 31) / 32 = 3
  // columns, the last 6 pixels wide.
  t.cols = (w + kSide - 1) / kSide, t.rows = (h + kSide - 1) / kSide;
  t.kinds.assign(size_t(t.cols) * size_t(t.rows), Mixed);
  if (!amask) {
    std::fill(t.kinds.begin(), t.kinds.end(), uint8_t(Opaque));
    t.worth = true;
    return t;
  }
  // Per tile, the alpha bits of every pixel or-ed (0: all clear) and and-ed (amask: all
  // opaque).
  std::vector<uint32_t> any(size_t(t.cols), 0), all(size_t(t.cols), ~0u);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch));
    for (int c = 0; c < t.cols; ++c) {
      // Four pixels at a time: a picture whose size changes every frame (a pulse) is cut
      // again every frame.
      int x = c * kSide;
      const int end = std::min(w, x + kSide);
      uint32_t o = any[size_t(c)], a = all[size_t(c)];
#if defined(__SSE2__)
      // Zero and all ones are the neutral values of or and and, so a tile narrower than four
      // pixels leaves o and a as they were.
      __m128i o4 = _mm_setzero_si128(), a4 = _mm_set1_epi32(-1);
      for (; x + 4 <= end; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        o4 = _mm_or_si128(o4, v), a4 = _mm_and_si128(a4, v);
      }
      // Folds the four lanes into the lowest: the upper two onto the lower two here, then the
      // second onto the first.
      o4 = _mm_or_si128(o4, _mm_srli_si128(o4, 8)), a4 = _mm_and_si128(a4, _mm_srli_si128(a4, 8));
      o4 = _mm_or_si128(o4, _mm_srli_si128(o4, 4)), a4 = _mm_and_si128(a4, _mm_srli_si128(a4, 4));
      o |= uint32_t(_mm_cvtsi128_si32(o4)), a &= uint32_t(_mm_cvtsi128_si32(a4));
#else
      for (; x + 4 <= end; x += 4) {
        uint64_t v[2];
        std::memcpy(v, row + x, sizeof v);
        const uint64_t vo = v[0] | v[1], va = v[0] & v[1];
        o |= uint32_t(vo) | uint32_t(vo >> 32), a &= uint32_t(va) & uint32_t(va >> 32);
      }
#endif
      // The up to three pixels left over in a partial last column.
      for (; x < end; ++x) o |= row[x], a &= row[x];
      any[size_t(c)] = o, all[size_t(c)] = a;
    }
    if ((y + 1) % kSide == 0 || y + 1 == h) {
      for (int c = 0; c < t.cols; ++c) {
        const uint8_t kind = (any[size_t(c)] & amask) == 0 ? Clear : (all[size_t(c)] & amask) == amask ? Opaque : Mixed;
        t.kinds[size_t(y / kSide) * size_t(t.cols) + size_t(c)] = kind;
        t.worth |= kind != Mixed;
      }
      std::fill(any.begin(), any.end(), 0u);
      std::fill(all.begin(), all.end(), ~0u);
    }
  }
  return t;
}

void AlphaTiles::draw(SDL_Renderer* sdl, SDL_Texture* texture, int x, int y) const {
  SDL_Rect clip{x, y, w, h};
  if (SDL_RenderIsClipEnabled(sdl)) {
    SDL_Rect c, in;
    SDL_RenderGetClipRect(sdl, &c);
    if (!SDL_IntersectRect(&c, &clip, &in)) return;
    clip = in;
  }
  // Opaque runs first, without blending, then the mixed ones: tiles never overlap.
  for (const Kind kind : {Opaque, Mixed}) {
    SDL_SetTextureBlendMode(texture, kind == Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The clip now lies inside the picture, so these indices stay within the tiles. The -1 takes
    // the last pixel covered: 64 rows from the top end in tile row 63 / 32 = 1, not 2.
    const int r0 = (clip.y - y) / kSide, r1 = (clip.y + clip.h - y - 1) / kSide;
    const int c0 = (clip.x - x) / kSide, c1 = (clip.x + clip.w - x - 1) / kSide;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1;) {
        if (kinds[size_t(r) * size_t(cols) + size_t(c)] != kind) {
          ++c;
          continue;
        }
        // A run of tiles of this kind along the row: one copy.
        int e = c + 1;
        while (e <= c1 && kinds[size_t(r) * size_t(cols) + size_t(e)] == kind) ++e;
        const int sx = c * kSide, sy = r * kSide;
        // Cut at the picture's edge: at width 70 a run of columns 1 and 2 is min(70, 96) - 32 = 38
        // wide. Tiles that the clip cuts are copied whole, and the renderer's own clip trims them.
        const SDL_Rect src{sx, sy, std::min(w, e * kSide) - sx, std::min(h, sy + kSide) - sy};
        const SDL_Rect dst{x + src.x, y + src.y, src.w, src.h};
        SDL_RenderCopy(sdl, texture, &src, &dst);
        c = e;
      }
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace pf
