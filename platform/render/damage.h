// Damage: which parts of the output a new frame changes, from the previous frame's draw
// list and this one. An item of the new list that looks like its own item of the old one
// (same owner and part, same fields), in the same order relative to the other such
// items, leaves its pixels as they were; every other item, old or new, damages its box.
// Outside the damaged boxes the two frames are the same pixel for pixel: every pixel
// there is covered by the same unchanged items in the same order.
#pragma once
#include <vector>

#include "platform/ui/draw.h"

namespace pf::damage {

// A box of output pixels, [x0, x1) x [y0, y1).
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  Box joined(const Box& o) const;
  Box clipped(const Box& o) const;
  friend bool operator==(const Box& a, const Box& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
  }
};

// The boxes `before` and `now` differ in (not merged; may overlap). `beforeBoxes` and
// `nowBoxes` are each item's box, index by index.
std::vector<Box> changed(const std::vector<DrawItem>& before, const std::vector<Box>& beforeBoxes,
                         const std::vector<DrawItem>& now, const std::vector<Box>& nowBoxes);

// Joins boxes until no two overlap or lie within `slack` pixels of each other; empty
// boxes go. Each input box ends inside exactly one output box.
void merge(std::vector<Box>& boxes, int slack);

}  // namespace pf::damage
