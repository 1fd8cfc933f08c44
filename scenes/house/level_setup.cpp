// The level screen "BackScreen": a card for each room, the share button for the last
// picture, back home and out to the main menu. The two room screens are templates
// (hidden) that the level screen copies: a template's copy is built afresh by the same
// builder, so each choice starts the room from its first line.
#include "house/level.h"
#include "scenes/house/house_setup.h"
#include "shell/constants.h"

namespace housesetup {

void buildLevel(HouseBuild& b) {
  pf::Object& s = *b.levelScreen;
  Level& level = s.Add<Level>();
  level.Loading = b.loading;
  level.BackScreen = b.homeScreen;

  kit::picture(&s, "LevelRibbon", "ui/ribbon_blue", {960, 120}, {900, 225}).raycastTarget = false;
  kit::label(&s, "LevelTitle", "Pick a room", {960, 105}, {700, 100}, 64);
  const char* cards[] = {"house/card_bedroom", "house/card_living"};
  const char* captions[] = {"Bedroom", "Living room"};
  pf::Object* firstRoom = nullptr;
  for (int n = 1; n <= 2; ++n) {
    float x = n == 1 ? 580 : 1340;
    auto& card = kit::makeButton(&s, "ButtonClick_SelectLevel" + std::to_string(n), {x, 520}, {640, 440},
                                 kit::pictureLook(cards[n - 1]), kit::call(level, &Level::ButtonClick_SelectLevel, n));
    if (!firstRoom) firstRoom = card.object();
    kit::label(&s, "LevelCaption" + std::to_string(n), captions[n - 1], {x, 790}, {600, 90}, 58);
  }
  iconButton(&s, "LoadSceneMainMenu", {100, 100}, "ui/icon_home",
             kit::call(level, &Level::LoadScene, SceneNames::MainMenu));
  iconButton(&s, "ButtonClick_Back", {270, 100}, "ui/icon_back", kit::call(level, &Level::ButtonClick_Back));
  iconButton(&s, "ButtonClick_Share", {1800, 100}, "house/icon_share", kit::call(level, &Level::ButtonClick_Share));
  kit::idleHint(&s, "LevelHint").point(firstRoom, "house_pick_room");

  for (int i = 0; i < 2; ++i) {
    pf::Object& tmpl = buildRoom(b, i, nullptr);
    // A builder keeps refs to the scene's shared screens only, so a copy built later
    // is wired exactly like the template.
    HouseBuild shared = b;
    shared.vars = nullptr;
    pf::Engine::get().SetPrefab(tmpl, [shared, i](pf::Object* parent) -> pf::Object& {
      return buildRoom(shared, i, parent);
    });
    level.LevelScreens.push_back(tmpl.ref());
  }
}

}  // namespace housesetup
