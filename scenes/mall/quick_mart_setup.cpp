// The quick-mart slot: in the first scene the quick mart (its shelves come with its own
// store; for now the shop and a way back), in the second the dress-up store.
#include "scenes/mall/mall_art.h"
#include "scenes/mall/mall_setup.h"

namespace mallsetup {

namespace {

void buildQuickMartStore(MallBuild& b, pf::Object& root) {
  MallController& c = b.ctrl;
  c.fungusPanel = panel(&root, "fungusPanel").ref();
  pf::Object& placement = panel(&root, "placementPanel");
  placement.SetActive(false);
  c.placementPanel = placement.ref();
  pf::Object& congrats = panel(&root, "congratsPanel");
  congrats.SetActive(false);
  c.congratsPanel = congrats.ref();
  ribbon(&root, "QuickMartTitle", "Quick Mart", {960, 130}, {900, 220}, "ui/ribbon");
  kit::picture(&root, "QuickMartBin", "mall/bin", {1500, 760}, {300, 380}).raycastTarget = false;
  pictureButton(&root, "BackToStores", {120, 120}, {150, 160}, "ui/icon_back",
                kit::call(c, &MallController::BackToStores));
  c.Q_loadingPanel = kit::loadingPanel(&root, "Q_loadingPanel", "mall/bin").ref();
}

struct Row {
  const char* what;  // button name and op
  std::vector<std::string> pictures;
  MallController::Images MallController::*highlights;
  MallController::Images MallController::*result;
  void (MallController::*op)(int);
  const char* resultName;
  float y;
};

void buildDressUp(MallBuild& b, pf::Object& root) {
  MallController& c = b.ctrl;
  pf::Object& pick = panel(&root, "dressupPanel");
  c.dressupPanel = pick.ref();
  ribbon(&pick, "DressUpTitle", "Pick a dress, shoes and a bag", {960, 110}, {1240, 210}, "ui/ribbon", 54);

  const Row rows[] = {
      {"DressUp",
       {"dresses/dress_pink", "dresses/dress_yellow", "dresses/dress_purple", "dresses/dress_green"},
       &MallController::dressItemsBG,
       &MallController::dresses,
       &MallController::DressUp,
       "dresses",
       330},
      {"Shoes",
       {"shoes/sneaker", "shoes/high_heel", "shoes/ballet_shoes", "shoes/boot"},
       &MallController::shoesItemsBG,
       &MallController::shoes,
       &MallController::Shoes,
       "shoes",
       590},
      {"Bags",
       {"bags/handbag", "bags/purse", "bags/backpack", "bags/clutch"},
       &MallController::bagItemsBG,
       &MallController::bags,
       &MallController::Bags,
       "bags",
       850},
  };
  const std::string bgNames[] = {"dressItemsBG", "shoesItemsBG", "bagItemsBG"};
  for (int r = 0; r < 3; ++r) {
    const Row& row = rows[r];
    auto& shelf = kit::card(&pick, bgNames[r] + "Shelf", {900, row.y}, {1160, 240}, pf::Color::hex(0xffffff, 0.55f), 40);
    shelf.raycastTarget = false;
    for (int i = 0; i < 4; ++i) {
      pf::Vec2 at{510.f + 260.f * float(i), row.y};
      auto& glow = kit::picture(&pick, bgNames[r] + std::to_string(i), "ui/highlight", at, {280, 280});
      glow.raycastTarget = false;
      (c.*row.highlights).push_back(glow.ref<pf::Image>());
      auto& btn = pictureButton(&pick, row.what + std::to_string(i), at, {210, 210}, row.pictures[size_t(i)],
                                kit::call(c, row.op, i));
      if (auto* img = btn.object()->Get<pf::Image>()) img->preserveAspect = true;
    }
  }
  pictureButton(&pick, "ShowDressedUp", {1660, 590}, {260, 276}, "ui/icon_ok",
                kit::call(c, &MallController::ShowDressedUp));
  leaveStore(&pick, c);

  // The outfit in the mirror: one dress, the shoes below it and the bag at its side.
  pf::Object& congrats = panel(&root, "congratsPanel");
  c.congratsPanel = congrats.ref();
  ribbon(&congrats, "DressedUpTitle", "You look lovely!", {960, 110}, {1100, 210}, "ui/ribbon", 60);
  kit::picture(&congrats, "DressedUpGlow", "ui/highlight", {960, 540}, {760, 760}).raycastTarget = false;
  for (int i = 0; i < 4; ++i) {
    kit::picture(&congrats, "DressedUpStar" + std::to_string(i), "ui/star",
                 {i < 2 ? 380.f + 160.f * float(i) : 1380.f + 160.f * float(i - 2), i % 2 ? 760.f : 300.f}, {150, 150})
        .raycastTarget = false;
  }
  for (int r = 0; r < 3; ++r) {
    const Row& row = rows[r];
    const pf::Vec2 at = r == 0 ? pf::Vec2{960, 470} : r == 1 ? pf::Vec2{960, 830} : pf::Vec2{1230, 650};
    const pf::Vec2 size = r == 0 ? pf::Vec2{460, 460} : pf::Vec2{230, 230};
    for (int i = 0; i < 4; ++i) {
      auto& img = kit::picture(&congrats, row.resultName + std::to_string(i), row.pictures[size_t(i)], at, size);
      img.raycastTarget = false;
      img.object()->SetActive(false);
      (c.*row.result).push_back(img.ref<pf::Image>());
    }
  }
  pictureButton(&congrats, "BackFromQuick", {1700, 820}, {190, 202}, "ui/icon_next",
                kit::call(c, &MallController::BackFromQuick));
  c.dressCelebration = kit::celebration(&congrats, "dressCelebration", {960, 470}).ref<Celebration>();
  congrats.SetActive(false);

  c.Q_loadingPanel = kit::loadingPanel(&root, "Q_loadingPanel", "clothes/crown").ref();
}

}  // namespace

void buildQuickMart(MallBuild& b) {
  pf::Object& root =
      kit::screen(b.canvas, "quickMart", b.second ? "backgrounds/dressup_room" : "backgrounds/quick_mart");
  b.ctrl.quickMart = root.ref();
  if (b.second)
    buildDressUp(b, root);
  else
    buildQuickMartStore(b, root);
  root.SetActive(false);
}

}  // namespace mallsetup
