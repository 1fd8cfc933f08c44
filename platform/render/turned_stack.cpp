/*
 * Finds runs of neighbouring turned pictures by comparing items pairwise, reading the list without
 * changing it.
 */
#include "platform/render/turned_stack.h"

namespace pf {

namespace {

bool stackable(const DrawItem& it) {
  return it.kind == DrawItem::Picture && it.sprite && !it.sprite->missing && it.color.a > 0 && it.rotation != 0 &&
         (it.fillMethod == FillMethod::None || it.fillAmount >= 1) && it.text.empty();
}

// Only b goes through stackable() here; a must have passed it already, since its sprite is
// dereferenced when the aspect is kept.
bool together(const DrawItem& a, const DrawItem& b) {
  const Rect &r = a.rect, &q = b.rect;
  return stackable(b) && r.x == q.x && r.y == q.y && r.w == q.w && r.h == q.h && a.rotation == b.rotation &&
         a.preserveAspect == b.preserveAspect &&
         (!a.preserveAspect || (a.sprite->width == b.sprite->width && a.sprite->height == b.sprite->height));
}

}  // namespace

size_t turnedStack(const DrawList& list, size_t i, size_t end) {
  if (i >= end || end > list.items.size() || !stackable(list.items[i])) return 0;
  size_t n = 1;
  while (i + n < end && together(list.items[i], list.items[i + n])) ++n;
  return n;
}

// With a stack at items 3 to 5, k = 5 walks back to 3 and k = 3 stays; k at or past the list's end
// has no item to compare.
size_t turnedStackStart(const DrawList& list, size_t k) {
  if (k == 0 || k >= list.items.size()) return k;
  // Walk back over the items that stack with the one at k.
  while (k > 0 && stackable(list.items[k - 1]) && together(list.items[k - 1], list.items[k])) --k;
  return k;
}

}  // namespace pf
