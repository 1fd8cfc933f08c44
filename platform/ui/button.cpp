/*
 * Turns pointer events into the held state and the click actions, ignoring presses and clicks
 * while not pressable.
 */
#include "platform/ui/button.h"

#include "platform/core/engine.h"
#include "platform/ui/selection.h"

namespace pf {

void Button::OnPointerDown(PointerEventData&) {
  if (!pressable()) return;
  pressed_ = true;
  EventSystem::SetSelectedGameObject(object());
  Engine::get().markDirty();
}

// Clears without asking pressable(), so a button made non-interactable while held is still
// released.
void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  Engine::get().markDirty();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!pressable()) return;
  auto actions = onClick;  // an action may rewire the button
  for (auto& a : actions)
    if (a) a();
}

}  // namespace pf
