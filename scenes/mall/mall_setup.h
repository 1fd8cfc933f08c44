// The pieces of the two mall scenes' setup. Each store's builder makes its panels
// under the store root and wires the controller's fields; the mall builder calls them.
#pragma once
#include "mall/mall_controller.h"
#include "platform/core/engine.h"

namespace mallsetup {

struct MallBuild {
  pf::Scene& scene;
  MallController& ctrl;
  pf::Object* canvas;  // full-screen root that every panel hangs under
  bool second;         // "GamePlayP2"
};

void buildStoreSelection(MallBuild& b);  // levelSelection, loading, mode panels, Home
void buildGasStation(MallBuild& b);      // gasStation root and its keypad, pump, car
void buildCandyShop(MallBuild& b);       // candyShop root: shelves, cart, till, bill
void buildQuickMart(MallBuild& b);       // quickMart root (second scene: dress-up)
void buildSuperStore(MallBuild& b);      // suoerStore root and its mode panels
// The shopping mode's panels under the supermarket root (grocery_setup.cpp): its
// shelves with the cart and the done panel, then its counter and bill.
void buildGroceryShelves(MallBuild& b, pf::Object& store);
void buildGroceryCounter(MallBuild& b, pf::Object& store);
// Cashier mode's panels under the supermarket root (cashier_setup.cpp): the tagging
// phase, the till phase and the calculator.
void buildCashierMode(MallBuild& b, pf::Object& store);
void buildGroundFloor(MallBuild& b, pf::Object& store);  // groceryGroundFloorPanel (first scene)
void buildAudio(MallBuild& b);           // the AudioManager and its sound table
void buildHints(MallBuild& b);           // the idle hint of each store screen

}  // namespace mallsetup
