// The grown-up gate in a scene: one call puts it in front of any button's action.
//   kit::makeButton(&root, "RateUs", at, size, look, kit::gated(kit::call(menu, &MainMenu::RateUs)));
// The press plays "Button" (or the gate's pressSound) and opens the panel
// `GrownUpGate`; its right answer runs the action, its wrong answers and `GateClose`
// close it and nothing else happens.
#pragma once
#include <functional>

#include "shell/grown_up_gate.h"

namespace kit {

// The scene's gate, built hidden the first time a builder asks for it, the same
// panel after that.
GrownUpGate& grownUpGate();

// A click action that opens the scene's gate for `step`.
std::function<void()> gated(std::function<void()> step);

}  // namespace kit
