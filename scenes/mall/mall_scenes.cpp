// The two mall scenes: "Gameplay" (store selection and the five stores) and "GamePlayP2"
// (the dress-shop variants). Each is a full-screen canvas with every store's panels
// under it and the controller on an object of its own.
#include "scenes/kit.h"
#include "scenes/screen_kit.h"
#include "scenes/mall/mall_setup.h"
#include "scenes/registry.h"
#include "shell/constants.h"

namespace {

template <class Controller>
void buildMall(pf::Scene& scene, bool second) {
  pf::Object& canvas = kit::node(nullptr, "Canvas", kit::kCentre, kit::kScreen);
  pf::Object& owner = scene.Create(second ? "Gameplays" : "Gameplay");
  MallController& ctrl = owner.Add<Controller>();
  // The candy bill opens after the fifth copy in the first scene and the tenth in the
  // second (five bags, then five shoes).
  ctrl.items = second ? 10 : 5;
  ctrl.super_items = 5;

  mallsetup::MallBuild b{scene, ctrl, &canvas, second};
  mallsetup::buildAudio(b);
  mallsetup::buildStoreSelection(b);
  mallsetup::buildGasStation(b);
  mallsetup::buildCandyShop(b);
  mallsetup::buildQuickMart(b);
  mallsetup::buildSuperStore(b);
  // The reward of a right bill, over whichever shop's bill it is (the candy shop's or
  // the grocery's); it is over before their loading panels come up.
  ctrl.paidCelebration = kit::celebration(&canvas, "paidCelebration", {960, 600}).ref<Celebration>();
  mallsetup::buildHints(b);
  // Stores start closed, as the controller's scene start leaves them, so that nothing
  // covers the store selection in the frame before it runs.
  for (auto* p : {&ctrl.gasStation, &ctrl.candyShop, &ctrl.suoerStore, &ctrl.quickMart})
    if (auto* o = p->get()) o->SetActive(false);
  // The mode panels cover the store selection, and the mall loading panel covers
  // everything: it swallows every press while a store or the next scene loads.
  for (auto* p : {&ctrl.ModePanel, &ctrl.ModePanelForDress, &ctrl.L_loadingPanel})
    if (auto* o = p->get()) o->SetAsLastSibling();
}

}  // namespace

namespace scenes::mall {

// The mall is the main menu's play button (MainMenu.PlayBtn), so it adds no menu entry.
void registerGame() {
  auto& e = pf::Engine::get();
  e.RegisterScene(SceneNames::Gameplay, [](pf::Scene& s) { buildMall<Gameplay>(s, false); });
  e.RegisterScene(SceneNames::GamePlayP2, [](pf::Scene& s) { buildMall<Gameplays>(s, true); });
}

}  // namespace scenes::mall
