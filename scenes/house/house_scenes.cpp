// The house game's one scene, "HouseGame", in drawing order: the screens (home,
// catching, level, then the room copies the level screen makes, share, gallery), then
// the loading overlay above them all.
#include "scenes/house/house_setup.h"
#include "scenes/registry.h"
#include "shell/constants.h"

namespace {

void buildHouseGame(pf::Scene&) {
  housesetup::HouseBuild b;
  housesetup::buildShared(b);
  housesetup::buildHome(b);
  housesetup::buildCatching(b);
  housesetup::buildLevel(b);
  housesetup::buildShareAndGallery(b);
  // The overlay covers every screen (the room copies are put below it) and swallows
  // presses while a switch runs.
  if (auto* l = b.loading.get()) l->SetAsLastSibling();
}

}  // namespace

namespace scenes::house {

void registerGame() {
  pf::Engine::get().RegisterScene(SceneNames::HouseGame, buildHouseGame);
  addMenuGame({SceneNames::HouseGame, "games/house", "House"});
}

}  // namespace scenes::house
