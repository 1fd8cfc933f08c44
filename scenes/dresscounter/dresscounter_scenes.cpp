// The dress counter's scenes in build order, and its button on the main menu, which
// opens the wardrobe.
#include "scenes/dresscounter/dresscounter_setup.h"
#include "scenes/registry.h"
#include "shell/constants.h"

namespace dresssetup {

pf::Image& art(pf::Object* parent, const std::string& name, const std::string& key, pf::Vec2 centre, pf::Vec2 size) {
  pf::Image& img = kit::picture(parent, name, key, centre, size);
  img.raycastTarget = false;
  return img;
}

pf::Button& pictureButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, std::function<void()> onClick) {
  return kit::makeButton(parent, name, centre, size, kit::pictureLook(picture), std::move(onClick));
}

}  // namespace dresssetup

namespace scenes::dresscounter {

void registerGame() {
  auto& e = pf::Engine::get();
  e.RegisterScene(SceneNames::CounterGirl, dresssetup::buildCounterGirl);
  e.RegisterScene(SceneNames::DressCounter, dresssetup::buildDressCounter);
  addMenuGame({SceneNames::CounterGirl, "games/dress_counter", "Dress counter"});
}

}  // namespace scenes::dresscounter
