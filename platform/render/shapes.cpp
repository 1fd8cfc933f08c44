#include "platform/render/shapes.h"

#include <algorithm>
#include <cmath>

namespace pf::shapes {

namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Vertex vertex(const SDL_FRect& r, float x, float y, SDL_Color c) {
  SDL_Vertex v;
  v.position = {x, y};
  v.color = c;
  v.tex_coord = {r.w > 0 ? (x - r.x) / r.w : 0.f, r.h > 0 ? (y - r.y) / r.h : 0.f};
  return v;
}

// A convex outline closed as a fan around its first vertex (the centre).
void closeFan(Mesh& m, size_t centre) {
  size_t n = m.verts.size() - centre - 1;
  for (size_t i = 0; i < n; ++i) {
    m.indices.push_back(int(centre));
    m.indices.push_back(int(centre + 1 + i));
    m.indices.push_back(int(centre + 1 + (i + 1) % n));
  }
}

}  // namespace

void roundedRect(Mesh& m, const SDL_FRect& r, float radius, SDL_Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  radius = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2);
  size_t centre = m.verts.size();
  m.verts.push_back(vertex(r, r.x + r.w / 2, r.y + r.h / 2, c));
  if (radius < 0.5f) {
    m.verts.push_back(vertex(r, r.x, r.y, c));
    m.verts.push_back(vertex(r, r.x + r.w, r.y, c));
    m.verts.push_back(vertex(r, r.x + r.w, r.y + r.h, c));
    m.verts.push_back(vertex(r, r.x, r.y + r.h, c));
  } else {
    int seg = std::clamp(int(radius / 3), 2, 16);
    // Corner centres clockwise from the top left, each arc a quarter turn further.
    const float cx[4] = {r.x + radius, r.x + r.w - radius, r.x + r.w - radius, r.x + radius};
    const float cy[4] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
    for (int k = 0; k < 4; ++k) {
      float a0 = kPi * (1.f + 0.5f * k);
      for (int s = 0; s <= seg; ++s) {
        float a = a0 + 0.5f * kPi * s / seg;
        m.verts.push_back(vertex(r, cx[k] + radius * std::cos(a), cy[k] + radius * std::sin(a), c));
      }
    }
  }
  closeFan(m, centre);
}

void filled(Mesh& m, const SDL_FRect& r, FillMethod method, int origin, float amount, SDL_Color c, float radius) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0 || r.w <= 0 || r.h <= 0) return;
  if (method == FillMethod::None || amount >= 1) {
    roundedRect(m, r, radius, c);
    return;
  }
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    SDL_FRect s = r;
    if (method == FillMethod::Horizontal) {
      s.w = r.w * amount;
      if (origin == 1) s.x = r.x + r.w - s.w;
    } else {
      s.h = r.h * amount;
      if (origin != 1) s.y = r.y + r.h - s.h;  // from the bottom
    }
    size_t first = m.verts.size();
    roundedRect(m, s, radius, c);
    // Texture coordinates follow the full rectangle, so the picture is cut, not squeezed.
    for (size_t i = first; i < m.verts.size(); ++i)
      m.verts[i].tex_coord = {(m.verts[i].position.x - r.x) / r.w, (m.verts[i].position.y - r.y) / r.h};
    return;
  }
  // Radial: a fan from the centre whose rim runs along the rectangle's edges.
  float hw = r.w / 2, hh = r.h / 2, mx = r.x + hw, my = r.y + hh;
  // Angles clockwise from straight up, in turns.
  float start = float(((origin % 4) + 4) % 4) * 0.25f, end = start + amount;
  std::vector<float> at;
  for (int s = 0; s <= 72; ++s) at.push_back(start + amount * s / 72.f);
  // The corners must be rim vertices, or the fan cuts them off.
  float corner = std::atan2(hw, hh) / (2 * kPi);  // top-right corner, in turns from up
  const float corners[4] = {corner, 0.5f - corner, 0.5f + corner, 1 - corner};
  for (int turn = 0; turn <= 1; ++turn)
    for (float k : corners)
      if (k + turn > start && k + turn < end) at.push_back(k + turn);
  std::sort(at.begin(), at.end());
  size_t centre = m.verts.size();
  m.verts.push_back(vertex(r, mx, my, c));
  for (float t : at) {
    float a = t * 2 * kPi;
    float dx = std::sin(a), dy = -std::cos(a);
    float k = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
    m.verts.push_back(vertex(r, mx + dx * k, my + dy * k, c));
  }
  for (size_t i = centre + 1; i + 1 < m.verts.size(); ++i) {
    m.indices.push_back(int(centre));
    m.indices.push_back(int(i));
    m.indices.push_back(int(i + 1));
  }
}

SDL_Surface* disc(int r) {
  if (r < 1) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2 * r, 2 * r, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Each pixel's cover is sampled on a 4 x 4 grid inside it.
  constexpr int kSub = 4;
  for (int y = 0; y < 2 * r; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 2 * r; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const float dx = float(x) + (float(sx) + 0.5f) / kSub - float(r);
          const float dy = float(y) + (float(sy) + 0.5f) / kSub - float(r);
          inside += dx * dx + dy * dy <= float(r) * float(r);
        }
      const Uint32 a = Uint32((inside * 255 + kSub * kSub / 2) / (kSub * kSub));
      row[x] = a << 24 | 0xffffffu;
    }
  }
  return s;
}

void rotate(Mesh& m, size_t first, SDL_FPoint centre, float degrees) {
  if (degrees == 0) return;
  float a = degrees * kPi / 180.f, cs = std::cos(a), sn = std::sin(a);
  for (size_t i = first; i < m.verts.size(); ++i) {
    auto& p = m.verts[i].position;
    float x = p.x - centre.x, y = p.y - centre.y;
    // y grows downwards, so this turns clockwise on screen.
    p = {centre.x + x * cs - y * sn, centre.y + x * sn + y * cs};
  }
}

}  // namespace pf::shapes
