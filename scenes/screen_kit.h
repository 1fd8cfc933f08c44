// The shared pieces every screen of every game hooks in with one call each (see the
// README, "Screen standard"): the idle hint (alone, or fed by a screen guide of steps),
// the home-arrow way out and the celebration of a finished task.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "scenes/kit.h"
#include "shell/background_music.h"
#include "shell/screen/celebration.h"
#include "shell/screen/idle_hint.h"
#include "shell/screen/pulse_in_turn.h"
#include "shell/screen/screen_guide.h"
#include "shell/screen/screen_prompt.h"

namespace kit {

// An idle hint on `screen` (made last among its children so it draws on top); tell it
// what to touch with point(), drag() or `next`, and the prompt to repeat.
//   kit::idleHint(keypad).point(doneKey, "type_pin");
//   kit::idleHint(shelf).next = [&c] { return IdleHint::Target{...}; };
IdleHint& idleHint(pf::Object* screen, const std::string& name = "IdleHint");

// A screen guide with its idle hint on `screen`: speaks each step's prompt, moves on as
// each step's test passes, runs a step's `then`, and points the idle hint at the
// current step's `hint` (dragged onto `goal` when set).
ScreenGuide& screenGuide(pf::Object* screen, const std::string& name, std::vector<ScreenGuide::Step> steps);

// Rings several things one after another on `screen` (made last among its children):
//   kit::pulseInTurn(&bill, "candyBillPulses").play({deleteKey, key1, key7});
PulseInTurn& pulseInTurn(pf::Object* screen, const std::string& name);

// Says `prompt` each time `screen` shows.
//   kit::screenPrompt(&modePanel, "pick_store");
ScreenPrompt& screenPrompt(pf::Object* screen, const std::string& prompt);

// The small home-arrow button in the top-left corner, away from the play area: the way
// out of a screen that has none of its own. It calls `leave` (the game's own way
// home); the mall passes MallController::LeaveStore.
//   kit::homeArrow(&root, kit::call(ctrl, &MallController::LeaveStore));
pf::Button& homeArrow(pf::Object* screen, std::function<void()> leave, const std::string& name = "LeaveStore");
inline constexpr pf::Vec2 kHomeArrowAt{120, 120};
inline constexpr pf::Vec2 kHomeArrowSize{150, 160};

// A celebration object (stars and confetti) on `parent`, centred at `centre`; play it
// with Celebration::play(what to bounce, within seconds).
Celebration& celebration(pf::Object* parent, const std::string& name, pf::Vec2 centre);

// Quiet music under a game's screens: an object `name` with the looping GameMusic on a
// source of its own, kept out of the sound log, following the main menu's music switch.
BackgroundMusic& backgroundMusic(const std::string& name);

}  // namespace kit
