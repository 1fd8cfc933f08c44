// The dress counter's scenes run headless on the virtual clock: the wardrobe
// "CounterGirl" or the cashier "DressCounter", as the game builds them, with helpers to
// reach their objects (shown or not) and to drive them through the real input path.
#pragma once
#include <string>
#include <vector>

#include "dresscounter/cash_counter.h"
#include "dresscounter/load_baby_dresses.h"
#include "dresscounter/load_baby_makeup.h"
#include "dresscounter/load_baby_nails.h"
#include "platform/ui/image.h"
#include "shell/constants.h"
#include "tests/support/game_fixture.h"

class DressTest : public GameFixture {
 protected:
  void wardrobe();
  void cashier();

  // The first object of that name, shown or not.
  pf::Object* obj(const std::string& name) const;
  // The object of that name under `parent` (screens repeat their children's names).
  pf::Object* in(const std::string& parent, const std::string& name) const;
  template <class T>
  T& the() const {
    auto all = engine->FindObjectsOfType<T>(true);
    EXPECT_EQ(all.size(), 1u);
    return *all.front();
  }
  CashCounter& counter() const { return the<CashCounter>(); }
  pf::Image& image(pf::Object* o) const { return *o->Get<pf::Image>(); }
  // The picture key an image shows, "" for none.
  static std::string pictureOf(const pf::Image& img);
  static std::string pictureOf(const pf::Ref<pf::Image>& img) { return img ? pictureOf(*img) : ""; }

  // One line of the automation script, run to its end.
  void act(const std::string& line) { script(line + "\n"); }
  // Types each digit on the till's keypad.
  void type(const std::string& digits);
  // Drags every money piece onto its compartment, the first `n` of them.
  void payPieces(int n);
  // Every piece, in its rows: Cash1..3, Silver1..3, Gold1..3.
  static std::vector<std::string> pieceNames();
  static std::string trayOf(const std::string& piece);
};
