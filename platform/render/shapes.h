// Shapes: the triangle meshes the renderer hands to SDL_RenderGeometry: rounded
// rectangles, the part of a rectangle that a fill amount uncovers, and rotation.
// Texture coordinates span 0..1 over the rectangle, so a picture maps onto it whole.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/ui/image.h"

namespace pf::shapes {

struct Mesh {
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  void clear() {
    verts.clear();
    indices.clear();
  }
};

// Appends a rounded rectangle (radius clamped to half the shorter side) as a fan.
void roundedRect(Mesh& m, const SDL_FRect& r, float radius, SDL_Color c);

// The uncovered part of `r` for a fill: Horizontal (origin 0 left, 1 right), Vertical
// (0 bottom, 1 top) keep a strip; Radial360 sweeps clockwise from origin 0 top, 1 right,
// 2 bottom, 3 left. `radius` rounds the strip's corners (plain rectangles only).
void filled(Mesh& m, const SDL_FRect& r, FillMethod method, int origin, float amount, SDL_Color c,
            float radius = 0);

// A disc of radius `r` pixels in a 2r x 2r surface (ARGB8888): white, its alpha the
// share of each pixel the disc covers, so its edge is smooth. Its quarters are the
// corners of upright rounded rectangles, which are then drawn as three plain fills and
// four copies instead of as triangles (the software renderer's triangles cost several
// times as much). The caller owns the surface; nullptr when r < 1.
SDL_Surface* disc(int r);

// Rotates the vertices from `first` on, clockwise on screen by `degrees` about `centre`.
void rotate(Mesh& m, size_t first, SDL_FPoint centre, float degrees);

}  // namespace pf::shapes
