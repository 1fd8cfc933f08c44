// Small value types shared by the whole engine: vectors in design pixels and RGBA colours.
#pragma once
#include <cmath>

namespace pf {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Exact comparison without tolerance, so values that went through different arithmetic may
  // differ by a rounding step.
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  // Drops z, for code that works only in the plane.
  Vec2 xy() const { return {x, y}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  // Black with zero alpha, so it differs from black() only in a.
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB literal, handy for palettes.
  static constexpr Color hex(unsigned rgb, float alpha = 1) {
    // Each channel is shifted down, masked to 8 bits and divided by 255: 0xFF8000 gives r = 1, g =
    // 128/255 (about 0.5), b = 0. Bits above the lowest 24 are ignored.
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
  }
};

// Axis-aligned rectangle in design pixels (y grows downwards).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on a shared edge is in both rectangles, and an
  // empty rectangle still contains its own corner.
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  // Touching edges count as overlap: x = 0, w = 10 meets x = 10 because 10 <= 10.
  bool overlaps(const Rect& o) const {
    return x <= o.x + o.w && o.x <= x + w && y <= o.y + o.h && o.y <= y + h;
  }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

}  // namespace pf
