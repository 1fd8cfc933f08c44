#include "house/level.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"

void Level::OnEnable() {
  switch_.reset();
  house::say("house_pick_room");
}

void Level::ButtonClick_SelectLevel(int n) {
  house::playEffect(Constants1::AUDIOBUTTON);
  pf::Object* tmpl = n >= 1 && n <= int(LevelScreens.size()) ? LevelScreens[size_t(n - 1)].get() : nullptr;
  if (!tmpl) {
    pf::log::warn("Level: no room screen for level " + std::to_string(n));
    return;
  }
  if (auto* old = LevelClone.get()) pf::Destroy(old);
  pf::Object* copy = pf::Instantiate(*tmpl, nullptr);
  if (!copy) return;
  // Among the screens, just above this one: the loading overlay stays on top of it.
  if (!object()->parent()) copy->SetSiblingIndex(object()->siblingIndex() + 1);
  copy->setPosition(object()->position());
  copy->localRotation = object()->worldRotation();
  LevelClone = copy->ref();
  // Shown at once: its room starts now, before the loading overlay comes up.
  copy->SetActive(true);
  switch_.start(*this, LoadingTime, Loading, object()->ref(), LevelClone);
}

void Level::ButtonClick_Share() {
  house::playEffect(ButtonIndex);
  house::sharePicture();
}

void Level::ButtonClick_Back() { switch_.start(*this, LoadingTime, Loading, object()->ref(), BackScreen); }

void Level::LoadScene(const std::string& name) {
  house::setShown(Loading, true);
  pf::Engine::get().LoadScene(name);
}
