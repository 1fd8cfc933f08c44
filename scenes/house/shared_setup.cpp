// What every screen of the house game shares: GameVariables with the effects by number
// and the music player, the "Sounds" player, the loading overlay and the empty screens
// that the other builders fill.
#include "house/game_variables.h"
#include "platform/audio/audio.h"
#include "scenes/house/house_setup.h"
#include "shell/constants.h"

namespace housesetup {

namespace {

// The clip of each effect number (Constants1's indices; the numbers no step plays are
// a soft click too).
std::string clipOf(int n) {
  switch (n) {
    case 1: return Constants::DONE_SOUND;
    case 3: return "Camera";
    case 5: return "Pick";
    case 14: return "Scrub";
    case 15: return "Wrong";
    case 16: return "Catch";
    default: return "Click";
  }
}

}  // namespace

pf::Button& iconButton(pf::Object* parent, const std::string& name, pf::Vec2 at, const std::string& picture,
                       std::function<void()> onClick, float side) {
  return kit::makeButton(parent, name, at, {side, side * 17 / 16}, kit::pictureLook(picture), std::move(onClick));
}

pf::Image& art(pf::Object* parent, const std::string& name, const std::string& key, pf::Vec2 at, pf::Vec2 size) {
  pf::Image& img = kit::picture(parent, name, key, at, size);
  img.raycastTarget = false;
  return img;
}

pf::Object& screenPanel(const std::string& name, const std::string& picture, bool shown) {
  pf::Object& o = kit::screen(nullptr, name, picture);
  o.SetActive(shown);
  return o;
}

pf::Object& popUp(pf::Object* parent, const std::string& name, const std::string& title, pf::Vec2 size) {
  pf::Object& o = kit::node(parent, name, kit::kCentre, kit::kScreen);
  kit::tapBlocker(&o, name + "Shade");
  kit::picture(&o, name + "Card", "ui/panel", kit::kCentre, size);
  pf::Text& t = kit::label(&o, name + "Title", title, {960, 540 - size.y / 2 + 110}, {size.x - 200, 90}, 64, style::kInk);
  t.outline = 0;
  o.SetActive(false);
  return o;
}

void buildShared(HouseBuild& b) {
  auto& audio = pf::Engine::get().audio();
  pf::Object& sounds = kit::node(nullptr, "SoundsManager", {0, 0}, {0, 0});
  sounds.tag = "Sounds";
  sounds.Add<pf::AudioSource>();

  pf::Object& vars = kit::node(nullptr, "GameVariables", {0, 0}, {0, 0});
  // The music player: off until the home screen's switch turns it on.
  auto& music = vars.Add<pf::AudioSource>();
  music.clip = audio.clip("GameMusic");
  music.loop = true;
  music.volume = 0.5f;
  music.SetEnabled(false);
  GameVariables& gv = vars.Add<GameVariables>();
  for (int n = 0; n <= 16; ++n) gv.SoundClips.push_back(audio.clip(clipOf(n)));
  gv.InventoryMixtureCount = {0, 0, 0};
  gv.InventoryDecorCount = {0, 0, 0};
  b.vars = &gv;

  b.loading = kit::loadingPanel(nullptr, "Loading", "house/house").ref();
  b.homeScreen = screenPanel("HomeScreen", "house/home_bg", true).ref();
  b.catchScreen = screenPanel("NextScreen", "house/backyard", false).ref();
  b.levelScreen = screenPanel("BackScreen", "house/hallway", false).ref();
  b.shareScreen = screenPanel("ShareScreen", "house/share_room", false).ref();
  // The photo on the share screen; until the first photo it shows the cottage.
  pf::Image& photo = kit::picture(b.shareScreen.get(), "CaptureImage", "house/home_bg", {960, 440}, {1120, 630});
  photo.raycastTarget = false;
  b.captureImage = photo.ref<pf::Image>();
  b.galleryScreen = screenPanel("GalleryScreen", "house/gallery_wall", false).ref();
}

}  // namespace housesetup
