// The mall front: each store is a big picture button; the supermarket and (first scene)
// the dress shops open a mode panel first. Also the mall loading panel and Home.
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"

namespace mallsetup {

namespace {

constexpr pf::Vec2 kMallTitleAt{960, 112}, kMallTitleSize{880, 200};  // clear of the mall's sign
// Centred two units below the mall title and larger on both axes: it spans x 505 to 1415 and y 10
// to 218, against 520 to 1400 and 12 to 212, so no edge of the title underneath shows. Moving or
// resizing one of the two means checking the other.
constexpr pf::Vec2 kModalTitleAt{960, 114}, kModalTitleSize{910, 208};

struct Store {
  const char* button;
  const char* picture;
  const char* caption;
  // Takes no argument, so storeRow can bind it to the controller as it is; operations that need an
  // index, such as Mode, don't fit this table.
  void (MallController::*op)();
};

// Splits the 1920-wide screen into equal columns and centres a button in each. Five stores give
// columns of 384 with centres at 192, 576, 960, 1344 and 1728, so buttons 360 wide stand 24 apart;
// four give columns of 480, which leaves 80 between buttons 400 wide. A longer list needs a
// smaller size or the buttons overlap.
void storeRow(MallBuild& b, pf::Object* parent, const std::vector<Store>& stores, float y, pf::Vec2 size) {
  const float gap = 1920.f / float(stores.size());
  for (size_t i = 0; i < stores.size(); ++i) {
    const Store& s = stores[i];
    pf::Vec2 at{gap * (float(i) + 0.5f), y};
    storeButton(parent, s.button, at, size, s.picture, s.caption, kit::call(b.ctrl, s.op));
  }
}

// A modal card over the store selection: shade that takes every tap, the card, a title
// and a close button in its corner.
pf::Object& modal(MallBuild& b, const std::string& name, const std::string& title, const std::string& card,
                  const std::string& closeName, void (MallController::*close)()) {
  pf::Object& p = panel(b.canvas, name);
  kit::tapBlocker(&p, name + "Shade");
  auto& img = kit::picture(&p, name + "Card", card, {960, 560}, {1560, 820});
  // The card fills the full 1560 x 820 whatever its picture's proportions. It covers x 180 to 1740
  // and y 150 to 970, and the close button's place is measured against that top right corner.
  img.preserveAspect = false;
  // Exactly over the mall's own title (kMallTitle, a little larger), which it hides.
  ribbon(&p, name + "Title", title, kModalTitleAt, kModalTitleSize, "ui/ribbon_blue", 64);
  pictureButton(&p, closeName, {1690, 210}, {150, 160}, "ui/icon_close",
                kit::call(b.ctrl, close));
  // Starts hidden; callers still add their prompt and buttons to the returned panel afterwards.
  p.SetActive(false);
  return p;
}

}  // namespace

void buildStoreSelection(MallBuild& b) {
  MallController& c = b.ctrl;
  pf::Object& sel = kit::screen(b.canvas, "levelSelection", "backgrounds/mall_front");
  c.levelSelection = sel.ref();
  kit::screenPrompt(&sel, "pick_store");
  ribbon(&sel, "MallTitle", b.second ? "Dress Street" : "Market Day Mall", kMallTitleAt, kMallTitleSize);

  const pf::Vec2 front{360, 343};
  if (!b.second) {
    storeRow(b, &sel,
             {{"LoadGasStation", "stores/gas_station", "Gas Station", &MallController::LoadGasStation},
              {"LoadCandyShop", "stores/candy_shop", "Candy Shop", &MallController::LoadCandyShop},
              {"LoadQuickMart", "stores/quick_mart", "Quick Mart", &MallController::LoadQuickMart},
              {"ActivateModePanl", "stores/supermarket", "Supermarket", &MallController::ActivateModePanl},
              {"ActivateDressModePanl", "stores/dress_shops", "Dress Shops", &MallController::ActivateDressModePanl}},
             560, front);
  } else {
    // The second scene keeps the button names and operations of the first and changes only
    // pictures and captions, so LoadCandyShop sits behind "Bags & Shoes" here.
    storeRow(b, &sel,
             {{"LoadGasStation", "stores/gas_station", "Gas Station", &MallController::LoadGasStation},
              {"LoadCandyShop", "stores/shoe_shop", "Bags & Shoes", &MallController::LoadCandyShop},
              {"LoadQuickMart", "stores/dress_up", "Dress Up", &MallController::LoadQuickMart},
              {"ActivateModePanl", "stores/dress_shops", "Dress Shop", &MallController::ActivateModePanl}},
             560, {400, 381});
  }
  pictureButton(&sel, "Home", {120, 120}, {150, 160}, "ui/icon_home", kit::call(c, &MallController::Home));

  // Supermarket modes. The second scene's supermarket is the dress shop and its till.
  pf::Object& modes = modal(b, "ModePanel", b.second ? "Dress Shop" : "Supermarket", "ui/panel_orange", "CancelMode",
                            &MallController::CancelMode);
  c.ModePanel = modes.ref();
  kit::screenPrompt(&modes, "pick_store");
  // The index goes into both the button's name and the call to Mode, and its meaning depends on
  // the scene: 0 is "Fill the Shelves" in the first and "Shop Dresses" in the second.
  auto mode = [&](int i, pf::Vec2 at, const char* picture, const char* caption) {
    storeButton(&modes, "Mode" + std::to_string(i), at, {380, 362}, picture, caption,
                kit::call(c, &MallController::Mode, i));
  };
  if (!b.second) {
    mode(0, {500, 560}, "stores/ground_floor", "Fill the Shelves");
    mode(1, {960, 560}, "stores/supermarket", "Go Shopping");
    mode(2, {1420, 560}, "stores/cashier", "Be the Cashier");
  } else {
    mode(0, {700, 560}, "stores/dress_shops", "Shop Dresses");
    mode(1, {1220, 560}, "stores/cashier", "Dress Cashier");
  }

  // In the second scene this panel isn't built and ModePanelForDress is left unassigned here.
  if (!b.second) {
    pf::Object& dress = modal(b, "ModePanelForDress", "Dress Shops", "ui/panel_pink", "CancelDressMode",
                              &MallController::CancelDressMode);
    c.ModePanelForDress = dress.ref();
    kit::screenPrompt(&dress, "pick_store");
    struct Choice {
      const char* name;
      const char* picture;
      const char* caption;
      void (MallController::*op)();
    };
    const Choice choices[] = {
        {"ShopShoesAndBags", "stores/shoe_shop", "Bags & Shoes", &MallController::ShopShoesAndBags},
        {"ShopDresses", "stores/dress_shops", "Dress Shop", &MallController::ShopDresses},
        {"CashierDresses", "stores/cashier", "Dress Cashier", &MallController::CashierDresses},
        {"DressUp", "stores/dress_up", "Dress Up", &MallController::DressUp},
    };
    // The bound is the length of choices and must change with it. Centres run 420, 780, 1140,
    // 1500, leaving 40 between buttons; a fifth at 1860 would fall outside the card.
    for (int i = 0; i < 4; ++i) {
      const Choice& ch = choices[i];
      storeButton(&dress, ch.name, {420.f + 360.f * float(i), 560}, {320, 305}, ch.picture, ch.caption,
                  kit::call(c, ch.op));
    }
  }

  c.L_loadingPanel = kit::loadingPanel(b.canvas, "L_loadingPanel", "deco/cart").ref();
}

}  // namespace mallsetup
