#include "platform/services/random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace pf {
namespace {

// PCG32 (XSH-RR): small, fast, and its output is fixed by its definition, so
// sequences do not change with the standard library.
struct Pcg32 {
  std::uint64_t state = 0;
  std::uint64_t inc = 1;

  void seed(std::uint64_t s) {
    // splitmix64 spreads a small seed (0, 1, 2...) over the whole state.
    auto mix = [&s] {
      std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return z ^ (z >> 31);
    };
    state = 0;
    inc = (mix() << 1) | 1u;
    next();
    state += mix();
    next();
  }

  std::uint32_t next() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ull + inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
};

Pcg32& generator() {
  // Unseeded runs differ from one start to the next, as a game should.
  static Pcg32 g = [] {
    Pcg32 p;
    std::random_device rd;
    std::uint64_t s = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
                      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    p.seed(s);
    return p;
  }();
  return g;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void Random::Seed(std::uint64_t seed) { generator().seed(seed); }

std::uint32_t Random::NextU32() { return generator().next(); }

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  // The span can reach 2^32 - 1 (INT_MIN to INT_MAX), so it is unsigned.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Lemire's multiply-and-reject: unbiased, with rare retries.
  std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextU32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
  float r = lerp(min, maxInclusive, Value());
  // Rounding in the blend must not step outside the bounds.
  const float lo = std::fmin(min, maxInclusive), hi = std::fmax(min, maxInclusive);
  if (r < lo) r = lo;
  if (r > hi) r = hi;
  return r;
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
  // Drawn in this order so a seed gives the same colours everywhere.
  const float h = lerp(hueMin, hueMax, Value());
  const float s = lerp(saturationMin, saturationMax, Value());
  const float v = lerp(valueMin, valueMax, Value());
  return hsvToRgb(h, s, v);
}

Color hsvToRgb(float h, float s, float v) {
  // Out-of-range or NaN input still gives a colour a renderer can use.
  auto unit = [](float x) { return x > 0 ? (x < 1 ? x : 1.0f) : 0.0f; };
  s = unit(s);
  v = unit(v);
  if (!std::isfinite(h)) h = 0;
  if (s == 0) return {v, v, v, 1};
  h = h - std::floor(h);  // wrap into [0, 1)
  const float scaled = h * 6.0f;
  int sector = static_cast<int>(scaled);
  if (sector > 5) sector = 5;
  const float f = scaled - static_cast<float>(sector);
  const float p = v * (1 - s);
  const float q = v * (1 - s * f);
  const float t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace pf
