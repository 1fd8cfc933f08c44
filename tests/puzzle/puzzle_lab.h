// The puzzle's real scenes on the virtual clock: the choice screen and the board with a
// stored choice, pointer helpers through the real input path (design pixels are window
// pixels here), and what the board holds.
#pragma once
#include <string>
#include <vector>

#include "garage/drag_objects.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "puzzle/puzzle_sizes.h"
#include "puzzle/test_script.h"
#include "scenes/puzzle/puzzle_setup.h"
#include "shell/constants.h"
#include "tests/support/game_fixture.h"

class PuzzleLab : public GameFixture {
 protected:
  static pf::Prefs& prefs() { return pf::Prefs::instance(); }
  std::string scene() { return engine->activeScene().name(); }

  // Stores a choice as the choice screen does and opens the board on it.
  void board(const std::string& tag, const std::string& folder) {
    puzzle::storeChoice({tag, folder});
    openBoard();
  }
  void openBoard() {
    load(scenes::puzzle::kBoardScene);
    frames(2);
  }
  TestScript* controller() { return TestScript::instance.get(); }

  // The pieces still in the active tray, in tray order.
  std::vector<pf::Object*> pieces() {
    std::vector<pf::Object*> out;
    if (auto* t = controller())
      if (const auto* list = t->activeList())
        for (const auto& p : *list)
          if (p && p->object() && !p->object()->pendingDestroy()) out.push_back(p->object());
    return out;
  }
  pf::Object* piece(int k) {
    for (pf::Object* p : pieces())
      if (p->name == "Puzzle" + std::to_string(k)) return p;
    return nullptr;
  }
  pf::Object* slot(int k) {
    auto* t = controller();
    pf::Object* b = t ? t->activeBoard() : nullptr;
    return b ? b->FindChild("Puzzle" + std::to_string(k)) : nullptr;
  }

  static pf::Vec2 centre(const pf::Object& o) { return o.worldRect().center(); }
  void press(pf::Vec2 at) {
    engine->input().pointerDown(at);
    frames(1);
  }
  void moveTo(pf::Vec2 from, pf::Vec2 to) {
    for (int k = 1; k <= 10; ++k) {
      engine->input().pointerMove(from + (to - from) * (float(k) / 10));
      frames(1);
    }
  }
  void release(pf::Vec2 at) {
    engine->input().pointerUp(at);
    frames(1);
  }
  // Drags the object from its centre to `to`, holding there a few frames first.
  void dragTo(pf::Object& o, pf::Vec2 to) {
    const pf::Vec2 from = centre(o);
    press(from);
    moveTo(from, to);
    frames(3);
    release(to);
  }
  void tapOn(pf::Object& o) {
    press(centre(o));
    release(centre(o));
  }
  // Places piece k on its slot and waits for the slot's glide and the report.
  void place(int k) {
    pf::Object* p = piece(k);
    pf::Object* s = slot(k);
    ASSERT_TRUE(p && s) << k;
    dragTo(*p, centre(*s));
    run(TriggerHandlerGlide + 0.1);
  }
  static constexpr double TriggerHandlerGlide = 1;
};
