/*
 * Drives the pop-up from a category press to a dressed girl. LoadDresses matches the selected
 * button's name against the subclass's table and hands folder, scale and tag to KaprayLoadKrDo,
 * which fills the entries. SelectedDress later reads sprite and tag back from the tapped entry and
 * passes them to the subclass's choose. The entry objects thus carry the state between the two
 * steps.
 */
#include "dresscounter/wardrobe_chooser.h"

#include "dresscounter/dress_support.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/selection.h"

void WardrobeChooser::show(const pf::Ref<pf::Object>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

void WardrobeChooser::show(const pf::Ref<pf::Image>& layer, bool on) {
  if (auto* img = layer.get()) img->object()->SetActive(on);
}

void WardrobeChooser::wear(const pf::Ref<pf::Image>& layer, const pf::SpriteRef& picture, bool resize) {
  pf::Image* img = layer.get();
  if (!img) return;
  img->object()->SetActive(true);
  dresscounter::setPicture(*img, picture);
  // Comes last because the native size is that of the sprite just set.
  if (resize) img->SetNativeSize();
}

bool WardrobeChooser::popUpOpen() const {
  pf::Object* p = PopUpPanel.get();
  // closing_ makes this false as soon as a closing bounce begins, while the panel is still
  // visible; the scale test keeps it false until an opening one has grown past 0.
  return p && p->activeInHierarchy() && !closing_ && p->localScale.x > 0;
}

// A new bounce replaces one still running, so an opening and a closing never fight
// over the pop-up's scale.
void WardrobeChooser::bounce(float to) {
  pf::Object* p = PopUpPanel.get();
  if (!p) {
    pf::log::warn(std::string(typeName()) + ": no pop-up panel");
    return;
  }
  if (popUpTween_) popUpTween_->Kill(false);
  closing_ = to == 0;
  popUpTween_ = pf::tween::Scale(*p, to, kPopUpSeconds);
  popUpTween_->SetEase(pf::Ease::OutBounce);
}

void WardrobeChooser::LoadDresses() {
  // Each opening grows from nothing, also when another category is pressed while the pop-up is
  // already open.
  if (pf::Object* p = PopUpPanel.get()) p->localScale = {0, 0, 0};
  bounce(1);
  // No selected element (cleared, or a call that came from no button) reads as a
  // name that is in no table.
  pf::Object* pressed = pf::EventSystem::currentSelectedGameObject();
  const std::string name = pressed ? pressed->name : std::string();
  const Category* found = nullptr;
  for (const Category& c : categories())
    if (c.button == name) found = &c;
  if (!found) {
    pf::log::info(std::string(typeName()) + ": \"" + dresscounter::forLog(name) + "\" is no category; nothing to show");
    // The fill runs even without a match, to clear the pictures of the category shown before;
    // otherwise they could still be tapped.
    KaprayLoadKrDo("", {0, 0, 0}, "");
    return;
  }
  pf::log::info(found->logLine);
  KaprayLoadKrDo(std::string(found->folder), {found->scale, found->scale, found->scale}, std::string(found->tag));
}

void WardrobeChooser::KaprayLoadKrDo(const std::string& path, pf::Vec3 Scale, const std::string& ImgTag) {
  const Filling how = filling();
  for (size_t i = 0; i < PopUpImages.size(); ++i) {
    pf::Image* entry = PopUpImages[i].get();
    if (!entry) continue;
    // "" + "/1" is "/1", which findPicture refuses: an unknown category loads nothing.
    pf::SpriteRef picture = dresscounter::findPicture(path + "/" + std::to_string(i + 1));
    dresscounter::setPicture(*entry, picture);
    if (auto* b = entry->object()->Get<pf::Button>()) b->interactable = picture != nullptr;
    // The nails table holds scale 0 and an empty tag; leaving here keeps them from shrinking the
    // entry to nothing and wiping its tag.
    if (how == Filling::PictureOnly) continue;
    entry->object()->localScale = Scale;
    // An entry without a picture keeps its size: there is no own size to take.
    if (how == Filling::Whole && picture) entry->SetNativeSize();
    entry->object()->tag = ImgTag;
  }
}

void WardrobeChooser::SelectedDress(pf::Object* CurrentDress) {
  if (!CurrentDress) return;
  pf::Image* img = CurrentDress->Get<pf::Image>();
  if (!img || !dresscounter::hasPicture(*img)) {
    pf::log::info(std::string(typeName()) + ": " + CurrentDress->name + " holds no picture; nothing to put on");
    return;
  }
  // A tag that choose does not know leaves the count as it was.
  if (choose(CurrentDress->tag, img->sprite)) ++choices_;
}

void WardrobeChooser::ClosePopUpPanel() { bounce(0); }

void WardrobeStepper::next(pf::Object* obj) {
  if (obj) obj->SetActive(true);
}

void WardrobeStepper::LoadScene(const std::string& scene) {
  show(loadingPanel, true);
  pf::Engine::get().LoadScene(scene);
}
