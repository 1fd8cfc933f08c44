#include "scenes/mall/mall_art.h"

namespace mallsetup {

std::function<void()> call(MallController& ctrl, std::function<void(MallController&)> op) {
  return [r = ctrl.ref<MallController>(), op = std::move(op)] {
    if (auto* c = r.get()) op(*c);
  };
}

pf::Button& pictureButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, std::function<void()> onClick) {
  kit::ButtonSpec look;
  look.picture = picture;
  return kit::makeButton(parent, name, centre, size, look, std::move(onClick));
}

pf::Button& storeButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                        const std::string& picture, const std::string& caption, std::function<void()> onClick) {
  pf::Button& b = pictureButton(parent, name, centre, size, picture, std::move(onClick));
  // The sign belongs to the button so that it presses with it; it takes no hits itself.
  pf::Vec2 signAt{centre.x, centre.y + size.y / 2 + 34};
  auto& sign = kit::card(b.object(), name + "Sign", signAt, {size.x * 0.92f, 76}, style::kPanel, 38);
  sign.raycastTarget = false;
  auto& text = kit::label(sign.object(), name + "SignText", caption, signAt, {size.x * 0.9f, 70}, 42, style::kInk);
  text.outline = 0;
  return b;
}

pf::Button& captionButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, const std::string& caption, float fontSize,
                          std::function<void()> onClick) {
  kit::ButtonSpec look;
  look.picture = picture;
  look.caption = caption;
  look.fontSize = fontSize;
  return kit::makeButton(parent, name, centre, size, look, std::move(onClick));
}

pf::Object& panel(pf::Object* parent, const std::string& name) {
  return kit::node(parent, name, kit::kCentre, kit::kScreen);
}

pf::Object& ribbon(pf::Object* parent, const std::string& name, const std::string& text, pf::Vec2 centre,
                   pf::Vec2 size, const std::string& picture, float fontSize) {
  auto& img = kit::picture(parent, name, picture, centre, size);
  img.preserveAspect = false;
  img.raycastTarget = false;
  // The banner's tails take the outer fifth on each side; the words sit on its band.
  kit::label(img.object(), name + "Text", text, {centre.x, centre.y - size.y * 0.06f}, {size.x * 0.66f, size.y * 0.6f},
             fontSize);
  return *img.object();
}

}  // namespace mallsetup
