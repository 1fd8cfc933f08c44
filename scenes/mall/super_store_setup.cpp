// The supermarket (second scene: the dress shop and its till). Its children, in
// drawing order: the shopping mode's shelves (with the done panel) from
// grocery_setup.cpp, the ground floor (first scene; ground_floor_setup.cpp), the
// shopping mode's counter and bill, cashier mode's panels, the back button shown in
// every mode, and the supermarket's loading panel over everything.
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"

namespace mallsetup {

void buildSuperStore(MallBuild& b) {
  MallController& c = b.ctrl;
  pf::Object& root =
      kit::screen(b.canvas, "suoerStore", b.second ? "backgrounds/dress_shop" : "backgrounds/supermarket");
  c.suoerStore = root.ref();

  buildGroceryShelves(b, root);

  if (!b.second) buildGroundFloor(b, root);

  buildGroceryCounter(b, root);
  buildCashierMode(b, root);

  pictureButton(&root, "BackFromGrocery", {120, 120}, {150, 160}, "ui/icon_back",
                kit::call(c, &MallController::BackFromGrocery));
  c.S_loadingPanel = kit::loadingPanel(&root, "S_loadingPanel", b.second ? "dresses/dress_pink" : "deco/cart").ref();
  root.SetActive(false);
}

}  // namespace mallsetup
