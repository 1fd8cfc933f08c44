/*
 * Start turns the copy's sibling index into a column and row of the pile, then starts a move and a
 * shrink tween together.
 */
#include "mall/pieces/copy_travel.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"

void CopyTravel::Start() {
  pf::Object* area = billArea.get();
  pf::Object* o = object();
  if (!area) {
    pf::log::warn(o->name + ": no bill area to travel to");
    return;
  }
  // The n-th copy under the counter takes the n-th place of the pile, rows upwards.
  int n = std::max(0, o->siblingIndex());
  int cols = std::max(1, pileColumns);
  // Columns are centred on the offset: with 5 columns, index 7 gives column 2 - 2 = 0 in row 1.
  float col = float(n % cols) - float(cols - 1) / 2;
  float row = float(n / cols);
  pf::Vec3 to = area->position();
  to.x += pileOffset.x + col * pileStep.x;
  to.y += pileOffset.y + row * pileStep.y;
  to.z = o->position().z;
  pf::tween::Move(*o, to, std::min(seconds, 1.f))->SetEase(ease);
  pf::tween::Scale(*o, {arrivedScale, arrivedScale, 1}, std::min(seconds, 1.f));
}
