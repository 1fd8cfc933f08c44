// The meshes behind fills and rounded rectangles: their area is what the fill amount
// promises, and rounding never leaves the rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/shapes.h"

using namespace pf;

namespace {
double area(const shapes::Mesh& m) {
  double a = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    auto p = m.verts[size_t(m.indices[i])].position, q = m.verts[size_t(m.indices[i + 1])].position,
         r = m.verts[size_t(m.indices[i + 2])].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}
const SDL_Color kWhite{255, 255, 255, 255};
}  // namespace

TEST(Shapes, RadialFillCoversItsShareOfTheRect) {
  // At every eighth of a turn the swept share of a square equals the amount; at every
  // quarter the same holds for any rectangle. A fan that skipped the corners would
  // fall short exactly there.
  struct Case {
    float w, h, amount;
    int origin;
  };
  const Case cases[] = {{200, 200, 0.125f, 0}, {200, 200, 0.375f, 0}, {200, 200, 0.625f, 1}, {200, 200, 0.875f, 2},
                        {300, 100, 0.25f, 0},  {300, 100, 0.5f, 3},   {300, 100, 0.75f, 1}, {100, 300, 0.25f, 2},
                        {300, 100, 1.f, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " amount " + std::to_string(c.amount) +
                 " origin " + std::to_string(c.origin));
    shapes::Mesh m;
    shapes::filled(m, {10, 20, c.w, c.h}, FillMethod::Radial360, c.origin, c.amount, kWhite);
    EXPECT_NEAR(area(m), c.w * c.h * c.amount, c.w * c.h * 1e-4);
    for (auto& v : m.verts) {
      EXPECT_GE(v.position.x, 10 - 1e-3);
      EXPECT_LE(v.position.x, 10 + c.w + 1e-3);
      EXPECT_GE(v.tex_coord.x, -1e-4);
      EXPECT_GE(v.tex_coord.y, -1e-4);
      EXPECT_LE(v.tex_coord.x, 1 + 1e-4);
      EXPECT_LE(v.tex_coord.y, 1 + 1e-4);
    }
  }
}

TEST(Shapes, StripFillsCutThePictureInsteadOfSqueezingIt) {
  shapes::Mesh m;
  shapes::filled(m, {0, 0, 100, 50}, FillMethod::Horizontal, 1, 0.25f, kWhite);
  EXPECT_NEAR(area(m), 100 * 50 * 0.25, 1e-3);
  for (auto& v : m.verts) {
    EXPECT_GE(v.position.x, 75 - 1e-3);
    EXPECT_NEAR(v.tex_coord.x, v.position.x / 100, 1e-5);
  }
}

TEST(Shapes, RoundedRectStaysInsideAndClampsItsRadius) {
  for (float radius : {0.f, 10.f, 25.f, 500.f}) {
    shapes::Mesh m;
    shapes::roundedRect(m, {0, 0, 100, 50}, radius, kWhite);
    double r = std::min(radius, 25.f);
    double expected = 100 * 50 - (4 - M_PI) * r * r;
    EXPECT_NEAR(area(m), expected, expected * 0.01) << radius;
    for (auto& v : m.verts) {
      EXPECT_GE(v.position.y, -1e-3);
      EXPECT_LE(v.position.y, 50 + 1e-3);
    }
  }
}

TEST(Shapes, RotationTurnsClockwiseOnScreen) {
  shapes::Mesh m;
  m.verts.push_back({{10, 0}, kWhite, {0, 0}});
  shapes::rotate(m, 0, {0, 0}, 90);
  // y grows downwards: a point to the right goes below the centre.
  EXPECT_NEAR(m.verts[0].position.x, 0, 1e-4);
  EXPECT_NEAR(m.verts[0].position.y, 10, 1e-4);
}
