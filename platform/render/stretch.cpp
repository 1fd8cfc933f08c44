/*
 * Bilinear scaling in two passes under one loop over the output rows. Sample positions for both
 * axes are worked out once; each output row then mixes two source rows into a temporary row as
 * wide as the source, which is sampled across into the destination. The 256-bit, 128-bit and
 * scalar loops give the same bytes, so a wider one does what it can and the next carries on from
 * its count. Apart from the processor check, nothing outlives a call.
 */
#include "platform/render/stretch.h"

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MD_STRETCH_AVX2 1
#endif

namespace pf {

namespace {

// Each byte of a and b mixed as (a (256 - f) + b f + 128) >> 8, f in [0, 256).
uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
  // Adding 128 before the shift rounds to nearest: 10 and 20 at f = 64 give (1920 + 1280 + 128) >>
  // 8 = 13 for an exact 12.5.
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t x = (a >> shift) & 0xff, y = (b >> shift) & 0xff;
    out |= ((x * (256 - f) + y * f + 128) >> 8) << shift;
  }
  return out;
}

// Where each output pixel samples along one side: the pixel at its centre's position on
// the source, with the next one's weight.
struct Sample {
  int at;
  uint32_t weight;
};
// Works in 16.16 fixed point; `to` must be above 0, which stretch checks first. From 2 pixels to 4
// the step is 32768 and u runs -16384, 16384, 49152, 81920, giving (0, 0), (0, 64), (0, 192), (1,
// 0) as position and weight.
void samples(int from, int to, std::vector<Sample>& out) {
  out.resize(size_t(to));
  const int64_t step = (int64_t(from) << 16) / to;
  // Half a step is the centre of output pixel 0; taking off half a source pixel (32768) makes
  // whole values of u fall on source pixel centres.
  int64_t u = step / 2 - 32768;
  for (int i = 0; i < to; ++i, u += step) {
    int at = int(u >> 16);
    uint32_t weight = uint32_t(u >> 8) & 255;
    if (u < 0) at = 0, weight = 0;
    // The last pixel has no next one, so it stands alone. This also covers a source one pixel
    // long, where every sample becomes (0, 0).
    if (at >= from - 1) at = from - 1, weight = 0;
    out[size_t(i)] = {at, weight};
  }
}

void column(const uint32_t* a, const uint32_t* b, int n, uint32_t f, uint32_t* out) {
  if (f == 0) {
    std::memcpy(out, a, size_t(n) * 4);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  // The weights add up to 256, so a channel's sum is at most 255 * 256 + 128 = 65408 and fits an
  // unsigned 16-bit lane. For that reason the shift must be the logical one, and packing never
  // saturates.
  const __m128i w0 = _mm_set1_epi16(short(256 - f)), w1 = _mm_set1_epi16(short(f)), half = _mm_set1_epi16(128),
                zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), w0),
                                    _mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), w1)),
                      half),
        8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), w0),
                                    _mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), w1)),
                      half),
        8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = mix(a[i], b[i], f);
}

#if defined(MD_STRETCH_AVX2)
// The same arithmetic in 256-bit registers, where the machine has them: eight pixels at
// a time down the columns, four along the row. Returns how many it did.
__attribute__((target("avx2"))) int columnWide(const uint32_t* a, const uint32_t* b, int n, uint32_t f,
                                               uint32_t* out) {
  const __m256i w0 = _mm256_set1_epi16(short(256 - f)), w1 = _mm256_set1_epi16(short(f)),
                half = _mm256_set1_epi16(128), zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    // Unpacking and packing both work inside each 128-bit half, so the pixels come back in their
    // original order without a permute.
    const __m256i lo = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), w0),
                                          _mm256_mullo_epi16(_mm256_unpacklo_epi8(q, zero), w1)),
                         half),
        8);
    const __m256i hi = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), w0),
                                          _mm256_mullo_epi16(_mm256_unpackhi_epi8(q, zero), w1)),
                         half),
        8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}

// Returns how many output pixels it wrote, a multiple of 4. Each load takes row[at] and row[at +
// 1] together, so `row` needs one readable pixel beyond the last.
__attribute__((target("avx2"))) int rowWide(const uint32_t* row, const Sample* xs, const uint16_t* weights, int n,
                                            uint32_t* out) {
  const __m256i half = _mm256_set1_epi16(128), zero = _mm256_setzero_si256();
  const auto pair = [&](int x) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xs[x].at)); };
  const auto weight = [&](int x) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + size_t(x) * 8)); };
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    // Lane 0 holds pixels x and x + 1, lane 1 pixels x + 2 and x + 3, as in the narrow path.
    const __m256i v = _mm256_set_m128i(_mm_unpacklo_epi64(pair(x + 2), pair(x + 3)),
                                       _mm_unpacklo_epi64(pair(x), pair(x + 1)));
    const __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), _mm256_set_m128i(weight(x + 2), weight(x)));
    const __m256i hi =
        _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), _mm256_set_m128i(weight(x + 3), weight(x + 1)));
    // lo holds the products for pixels x and x + 2, hi those for x + 1 and x + 3. Regrouping the
    // 64-bit halves puts left neighbours in one operand and right ones in the other, so one
    // addition finishes all four.
    __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(lo, hi), _mm256_unpackhi_epi64(lo, hi));
    sum = _mm256_srli_epi16(_mm256_add_epi16(sum, half), 8);
    const __m256i packed = _mm256_packus_epi16(sum, sum);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_unpacklo_epi64(_mm256_castsi256_si128(packed), _mm256_extracti128_si256(packed, 1)));
  }
  return x;
}

// Asks the processor once and keeps the answer. The AVX2 functions must not run where this is
// false, as their instructions would be illegal there.
bool hasWide() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

bool stretch(const SDL_Surface* src, SDL_Surface* dst) { return stretch(src, dst, true); }

bool stretch(const SDL_Surface* src, SDL_Surface* dst, bool wide) {
#if defined(MD_STRETCH_AVX2)
  wide = wide && hasWide();
#else
  wide = false;
#endif
  if (!src || !dst || src->format->BytesPerPixel != 4 || dst->format->format != src->format->format || src->w <= 0 ||
      src->h <= 0 || dst->w <= 0 || dst->h <= 0)
    return false;
  const int sw = src->w, sh = src->h, dw = dst->w, dh = dst->h;
  std::vector<Sample> xs, ys;
  samples(sw, dw, xs);
  samples(sh, dh, ys);
  // One source row mixed down the columns, with its last pixel once more (a sample at
  // the last pixel has weight 0 for the next).
  std::vector<uint32_t> row(size_t(sw) + 1);
#if defined(__SSE2__)
  // Each output pixel's two weights, four times each: the lanes of its two neighbours.
  std::vector<uint16_t> weights(size_t(dw) * 8);
  // Done once because the samples across are the same for every row. A weight of 64 is stored as
  // 192 four times, then 64 four times, matching a left and a right pixel widened to 16 bits a
  // channel.
  for (int x = 0; x < dw; ++x)
    for (int k = 0; k < 8; ++k)
      weights[size_t(x) * 8 + size_t(k)] = uint16_t(k < 4 ? 256 - xs[size_t(x)].weight : xs[size_t(x)].weight);
  const __m128i half = _mm_set1_epi16(128), zero = _mm_setzero_si128();
#endif
  const auto* base = static_cast<const uint8_t*>(src->pixels);
  for (int y = 0; y < dh; ++y) {
    const Sample s = ys[size_t(y)];
    const auto* a = reinterpret_cast<const uint32_t*>(base + size_t(s.at) * size_t(src->pitch));
    // With weight 0 both pointers name the same row, so a sample on the last source row never
    // reads past the picture.
    const auto* b = reinterpret_cast<const uint32_t*>(base + size_t(s.at + (s.weight ? 1 : 0)) * size_t(src->pitch));
    int done = 0;
#if defined(MD_STRETCH_AVX2)
    if (wide && s.weight) done = columnWide(a, b, sw, s.weight, row.data());
#endif
    column(a + done, b + done, sw - done, s.weight, row.data() + done);
    // Must follow the column pass, since it repeats that pass's last result; the paired loads
    // below read it when `at` is sw - 1.
    row[size_t(sw)] = row[size_t(sw) - 1];
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + size_t(y) * size_t(dst->pitch));
    int x = 0;
#if defined(MD_STRETCH_AVX2)
    if (wide) x = rowWide(row.data(), xs.data(), weights.data(), dw, out);
#endif
#if defined(__SSE2__)
    // Two output pixels at a time: each one's two neighbours in one register.
    for (; x + 2 <= dw; x += 2) {
      const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.data() + xs[size_t(x)].at));
      const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.data() + xs[size_t(x) + 1].at));
      const __m128i ab = _mm_unpacklo_epi64(a, b);
      const __m128i* w2 = reinterpret_cast<const __m128i*>(weights.data() + size_t(x) * 8);
      const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(ab, zero), _mm_loadu_si128(w2));
      const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(ab, zero), _mm_loadu_si128(w2 + 1));
      __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi));
      sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(sum, sum));
    }
#endif
    for (; x < dw; ++x) {
      const Sample t = xs[size_t(x)];
#if defined(__SSE2__)
      __m128i p = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.data() + t.at)), zero);
      p = _mm_mullo_epi16(p, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights.data() + size_t(x) * 8)));
      // Shifting by 8 bytes brings the right neighbour's products onto the left one's; only the
      // low four lanes count from here on.
      p = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, _mm_srli_si128(p, 8)), half), 8);
      out[x] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(p, p)));
#else
      out[x] = mix(row[size_t(t.at)], row[size_t(t.at) + 1], t.weight);
#endif
    }
  }
  return true;
}

}  // namespace pf
