/*
 * Finds the boxes in which two draw lists may differ, then joins boxes that lie close together.
 * The comparison matches items by owner and part through a hash table, in one pass over the new
 * list and one over the old.
 */
#include "platform/render/damage.h"

#include <algorithm>
#include <unordered_map>

namespace pf::damage {

Box Box::joined(const Box& o) const {
  // An empty box is passed over, since its coordinates, often 0, would stretch the result towards
  // the origin.
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Box Box::clipped(const Box& o) const {
  Box b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return b.empty() ? Box{} : b;
}

namespace {
struct KeyHash {
  size_t operator()(const std::pair<const void*, int>& k) const {
    return std::hash<const void*>()(k.first) ^ (size_t(k.second) * 0x9e3779b97f4a7c15ull);
  }
};
}  // namespace

std::vector<Box> changed(const std::vector<DrawItem>& before, const std::vector<Box>& beforeBoxes,
                         const std::vector<DrawItem>& now, const std::vector<Box>& nowBoxes) {
  std::unordered_map<std::pair<const void*, int>, size_t, KeyHash> where;
  where.reserve(before.size());
  // emplace keeps the first index of an owner and part that occur twice, so the later one finds no
  // match and damages its box.
  for (size_t j = 0; j < before.size(); ++j) where.emplace(std::make_pair(before[j].owner, before[j].part), j);
  std::vector<char> kept(before.size(), 0);
  std::vector<Box> out;
  // A greedy common subsequence: an item counts as unchanged only after the last one
  // matched, so the unchanged items keep their order.
  size_t next = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    auto w = now[i].owner ? where.find({now[i].owner, now[i].part}) : where.end();
    // With A B C before and B A C now, B matches at 1 and next becomes 2; A at 0 is then too
    // early, so its new and old boxes are damaged, while C still matches.
    if (w != where.end() && w->second >= next && before[w->second].looksLike(now[i])) {
      kept[w->second] = 1;
      next = w->second + 1;
    } else {
      out.push_back(nowBoxes[i]);
    }
  }
  for (size_t j = 0; j < before.size(); ++j)
    if (!kept[j]) out.push_back(beforeBoxes[j]);
  out.erase(std::remove_if(out.begin(), out.end(), [](const Box& b) { return b.empty(); }), out.end());
  return out;
}

void merge(std::vector<Box>& boxes, int slack) {
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Box& b) { return b.empty(); }), boxes.end());
  // The gap must be smaller than slack: at 16, a box ending at x = 100 is near one starting at 115
  // but not at 116.
  auto near = [slack](const Box& a, const Box& b) {
    Box grown{a.x0 - slack, a.y0 - slack, a.x1 + slack, a.y1 + slack};
    return grown.overlaps(b);
  };
  // A grown box can reach one already passed over, so passes repeat until one joins nothing.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size();) {
        if (near(boxes[i], boxes[j])) {
          boxes[i] = boxes[i].joined(boxes[j]);
          // The last box fills the gap, and j stays put so that it is tested too.
          boxes[j] = boxes.back();
          boxes.pop_back();
          joined = true;
        } else {
          ++j;
        }
      }
  }
}

}  // namespace pf::damage
