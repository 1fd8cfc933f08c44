// The supermarket (second scene: the dress shop and its till). Its children, in
// drawing order: the shopping mode's shelves (with the done panel) from
// grocery_setup.cpp, the ground floor (first scene), the shopping mode's counter and
// bill, cashier mode's panels, the back button shown in every mode, and the
// supermarket's loading panel over everything.
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"

namespace mallsetup {

void buildSuperStore(MallBuild& b) {
  MallController& c = b.ctrl;
  pf::Object& root =
      kit::screen(b.canvas, "suoerStore", b.second ? "backgrounds/dress_shop" : "backgrounds/supermarket");
  c.suoerStore = root.ref();

  buildGroceryShelves(b, root);

  if (!b.second) {
    pf::Object& ground = panel(&root, "groceryGroundFloorPanel");
    c.groceryGroundFloorPanel = ground.ref();
    kit::picture(&ground, "GroundFloorShelf", "mall/shelf", {960, 580}, {1300, 758}).raycastTarget = false;
    ground.SetActive(false);
  }

  buildGroceryCounter(b, root);

  // Cashier mode: a good arrives at the weighing machine; the icon buttons wait hidden.
  pf::Object& cashier = panel(&root, "ModeCashierPanel");
  c.ModeCashierPanel = cashier.ref();
  kit::picture(&cashier, "CashierScale", "mall/weigh_scale", {1000, 700}, {520, 372}).raycastTarget = false;
  kit::picture(&cashier, "CashierTagPrinter", "mall/tag_printer", {1560, 700}, {420, 350}).raycastTarget = false;
  const std::vector<std::string> goods =
      b.second ? std::vector<std::string>{"dresses/dress_pink", "clothes/blouse", "clothes/hat", "clothes/scarf",
                                          "dresses/dress_blue", "clothes/tshirt"}
               : std::vector<std::string>{"grocery/apple", "grocery/banana", "grocery/bread", "grocery/milk",
                                          "grocery/cheese", "grocery/carrot"};
  for (size_t i = 0; i < goods.size(); ++i) {
    auto& g = kit::picture(&cashier, "groceryM2Items" + std::to_string(i), goods[i], {420, 640}, {260, 260});
    g.object()->SetActive(false);
    c.groceryM2Items.push_back(g.object()->ref());
  }
  for (int i = 0; i < 3; ++i) {
    auto& btn = pictureButton(&cashier, "machineLocations" + std::to_string(i), {760.f + 200.f * float(i), 330},
                              {170, 180}, "ui/round_blue", nullptr);
    btn.object()->SetActive(false);
    c.machineLocations.push_back(btn.ref<pf::Button>());
  }
  cashier.SetActive(false);

  pf::Object& checkout = panel(&root, "CheckoutPanel");
  c.CheckoutPanel = checkout.ref();
  kit::picture(&checkout, "CheckoutCounter", "mall/counter", {960, 760}, {1400, 420}).raycastTarget = false;
  checkout.SetActive(false);

  pictureButton(&root, "BackFromGrocery", {120, 120}, {150, 160}, "ui/icon_back",
                kit::call(c, &MallController::BackFromGrocery));
  c.S_loadingPanel = kit::loadingPanel(&root, "S_loadingPanel", b.second ? "dresses/dress_pink" : "deco/cart").ref();
  root.SetActive(false);
}

}  // namespace mallsetup
