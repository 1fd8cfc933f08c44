// The one seedable random source.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/services/random.h"

// Every round mixes integer, float, Value and colour draws, seven floats in all, so the two lists
// of 350 agree only if each kind of draw takes its numbers from the state that Seed resets.
TEST(Random, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(pf::Random::Range(0, 1000)));
      out.push_back(pf::Random::Range(-2.5f, 2.5f));
      out.push_back(pf::Random::Value());
      pf::Color c = pf::Random::ColorHSV();
      out.insert(out.end(), {c.r, c.g, c.b, c.a});
    }
    return out;
  };
  pf::Random::Seed(42);
  const auto first = draw();
  pf::Random::Seed(42);
  EXPECT_EQ(draw(), first);
  pf::Random::Seed(43);
  EXPECT_NE(draw(), first);
}

TEST(Random, SequenceForASeedIsFixedAcrossBuilds) {
  // Scripts record outcomes for a seed; a change of generator breaks them.
  pf::Random::Seed(1);
  std::vector<int> got;
  for (int i = 0; i < 8; ++i) got.push_back(pf::Random::Range(0, 100));
  // These literals pin the mapping onto the range as well as the generator, because a different
  // way of reducing a draw to 0..99 changes them too.
  EXPECT_EQ(got, (std::vector<int>{38, 58, 16, 11, 87, 63, 49, 24}));
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
  pf::Random::Seed(7);
  struct Case {
    int min, max;
  };
  for (Case c : {Case{0, 1}, Case{-3, 4}, Case{10, 13}, Case{0, 5}}) {
    std::set<int> seen;
    // The widest case has 7 values, so 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) {
      int v = pf::Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
  }
  // Empty and reversed ranges give min; the widest range does not overflow.
  EXPECT_EQ(pf::Random::Range(5, 5), 5);
  EXPECT_EQ(pf::Random::Range(7, 3), 7);
  // This span is 4294967295 wide, which a signed int cannot hold.
  for (int i = 0; i < 1000; ++i) {
    int v = pf::Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, FloatsStayWithinInclusiveBounds) {
  pf::Random::Seed(9);
  // Each starts at the opposite end, so the first draw replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = pf::Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float r = pf::Random::Range(0.5f, 1.0f);
    ASSERT_GE(r, 0.5f);
    ASSERT_LE(r, 1.0f);
    // Reversed float bounds still span the interval, whereas the integer overload returns its
    // first argument.
    float rev = pf::Random::Range(3.0f, -3.0f);
    ASSERT_GE(rev, -3.0f);
    ASSERT_LE(rev, 3.0f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(pf::Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, HsvColours) {
  struct Case {
    float h, s, v;
    pf::Color rgb;
  };
  const std::vector<Case> cases = {
      {0, 1, 1, {1, 0, 0, 1}},          {1.0f / 3, 1, 1, {0, 1, 0, 1}}, {2.0f / 3, 1, 1, {0, 0, 1, 1}},
      {1, 1, 1, {1, 0, 0, 1}},          {0.5f, 0, 0.25f, {0.25f, 0.25f, 0.25f, 1}},
      {1.0f / 6, 1, 0.5f, {0.5f, 0.5f, 0, 1}},
  };
  // Hue wraps, so 1 is red like 0, and zero saturation gives a grey of the value whatever the hue.
  for (const Case& c : cases) {
    pf::Color got = pf::hsvToRgb(c.h, c.s, c.v);
    EXPECT_NEAR(got.r, c.rgb.r, 1e-5) << c.h;
    EXPECT_NEAR(got.g, c.rgb.g, 1e-5) << c.h;
    EXPECT_NEAR(got.b, c.rgb.b, 1e-5) << c.h;
    EXPECT_EQ(got.a, 1.0f);
  }
  // Fixed bounds pin the colour whatever the draw.
  pf::Random::Seed(3);
  EXPECT_EQ(pf::Random::ColorHSV(0, 0, 1, 1, 1, 1), (pf::Color{1, 0, 0, 1}));
  for (int i = 0; i < 500; ++i) {
    pf::Color c = pf::Random::ColorHSV(0, 1, 0, 1, 0.5f, 0.5f);
    // In HSV the value equals the largest channel, so pinning it at 0.5 fixes the maximum while
    // hue and saturation vary.
    ASSERT_NEAR(std::max({c.r, c.g, c.b}), 0.5f, 1e-6);
    ASSERT_EQ(c.a, 1.0f);
  }
}
