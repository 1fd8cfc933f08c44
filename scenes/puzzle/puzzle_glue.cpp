/*
 * Turns show, hide and drag events into scene loads, markers and drawing order, and deals out tray
 * cells.
 */
#include "scenes/puzzle/puzzle_glue.h"

#include "garage/drag_objects.h"
#include "platform/core/engine.h"
#include "puzzle/level_selection_manager.h"

namespace scenes::puzzle {

void LoadSceneOnEnable::OnEnable() {
  if (auto* m = manager.get()) m->LoadScene(scene);
}

pf::Vec3 TrayGrid::nextCell() {
  const int cells = std::max(1, columns * rows);
  const int k = next_++ % cells;
  // Offsets run from the centre: three columns give -1, 0 and 1 times cell.x.
  const float x = (float(k % columns) - float(columns - 1) / 2) * cell.x;
  const float y = (float(k / columns) - float(rows - 1) / 2) * cell.y;
  return {x, y, 0};
}

void ShownMark::OnEnable() {
  if (auto* m = mark.get()) m->SetActive(true);
}

void ShownMark::OnDisable() {
  if (auto* m = mark.get()) m->SetActive(false);
}

void PieceToFront::OnBeginDrag(pf::PointerEventData&) {
  const auto* drag = object()->Get<DragObject2>();
  // A piece whose DragObject2 is disabled keeps its place among its siblings.
  if (drag && drag->enabled()) object()->SetAsLastSibling();
}

}  // namespace scenes::puzzle
