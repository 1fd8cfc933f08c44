/*
 * Builds the mall's widgets in thin layers over the kit: the store button and the caption button
 * end in the same kit call as the plain picture button, and the keypad key restyles a finished
 * caption button. Centres are given in the same coordinates for parent and child, so a sign or
 * label is placed from its owner's centre, not from zero. Each function returns a reference to
 * what it built, so callers can go on adjusting it or keep a ref.
 */
#include "scenes/mall/mall_art.h"

#include "shell/screen/shake.h"

namespace mallsetup {

pf::Button& pictureButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, std::function<void()> onClick) {
  return kit::makeButton(parent, name, centre, size, kit::pictureLook(picture), std::move(onClick));
}

pf::Button& storeButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                        const std::string& picture, const std::string& caption, std::function<void()> onClick) {
  pf::Button& b = pictureButton(parent, name, centre, size, picture, std::move(onClick));
  // The sign belongs to the button so that it presses with it; it takes no hits itself.
  pf::Vec2 signAt{centre.x, centre.y + size.y / 2 + 34};
  // The sign is 76 high and centred 34 below the button's lower edge, so it overlaps the picture
  // by 4. A button at y 560 with height 288 ends at 704; its sign is centred at 738 and runs from
  // 700 to 776.
  auto& sign = kit::card(b.object(), name + "Sign", signAt, {size.x * 0.92f, 76}, style::kPanel, 38);
  sign.raycastTarget = false;
  inkLabel(sign.object(), name + "SignText", caption, signAt, {size.x * 0.9f, 70}, 42);
  return b;
}

pf::Button& captionButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, const std::string& caption, float fontSize,
                          std::function<void()> onClick) {
  kit::ButtonSpec look = kit::pictureLook(picture);
  look.caption = caption;
  look.fontSize = fontSize;
  return kit::makeButton(parent, name, centre, size, look, std::move(onClick));
}

pf::Button& keypadKey(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                      const std::string& picture, const std::string& caption, std::function<void()> onClick) {
  pf::Button& b = captionButton(parent, name, centre, size, picture, caption, style::kKeypadDigitSize,
                                std::move(onClick));
  // The caption is looked up by its object name, so the suffix must match the one the kit gives
  // it; if nothing is found, the key keeps the kit's text style.
  if (pf::Object* cap = b.object()->FindChild(name + "Caption"))
    if (auto* t = cap->Get<pf::Text>()) {
      t->color = style::kInk;
      t->outline = 0;
    }
  return b;
}

pf::Object& panel(pf::Object* parent, const std::string& name) {
  return kit::node(parent, name, kit::kCentre, kit::kScreen);
}

pf::Object& ribbon(pf::Object* parent, const std::string& name, const std::string& text, pf::Vec2 centre,
                   pf::Vec2 size, const std::string& picture, float fontSize) {
  auto& img = deco(parent, name, picture, centre, size);
  // The picture must fill the whole size, because the text box is worked out from it: 820 x 205 at
  // y 104 gives words a box of about 541 x 123, centred near y 92.
  img.preserveAspect = false;
  // The banner's tails take the outer fifth on each side; the words sit on its band.
  kit::label(img.object(), name + "Text", text, {centre.x, centre.y - size.y * 0.06f}, {size.x * 0.66f, size.y * 0.6f},
             fontSize);
  return *img.object();
}

pf::Image& deco(pf::Object* parent, const std::string& name, const std::string& key, pf::Vec2 centre,
                pf::Vec2 size) {
  pf::Image& img = kit::picture(parent, name, key, centre, size);
  img.raycastTarget = false;
  return img;
}

pf::Image& slot(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size) {
  pf::Object& o = kit::node(parent, name, centre, size);
  auto& img = o.Add<pf::Image>();
  img.raycastTarget = false;
  img.preserveAspect = true;
  return img;
}

pf::Text& inkLabel(pf::Object* parent, const std::string& name, const std::string& text, pf::Vec2 centre,
                   pf::Vec2 size, float fontSize) {
  pf::Text& t = kit::label(parent, name, text, centre, size, fontSize, style::kInk);
  t.outline = 0;
  return t;
}

pf::Text& paymentDisplay(pf::Object* parent, const std::string& plateName, const std::string& textName,
                         pf::Vec2 centre, pf::Vec2 size, float fontSize) {
  auto& plate = kit::card(parent, plateName, centre, size, style::kDisplayPlate, 30);
  plate.raycastTarget = false;
  plate.object()->Add<Shake>();
  // The text starts as "$", not empty. nextBillKey in the hints compares whole strings, so an
  // amount without that leading "$" would send its hint to the erase key.
  pf::Text& t = kit::label(plate.object(), textName, "$", {centre.x, centre.y + 2}, {size.x - 30, size.y - 14},
                           fontSize, pf::Color::white());
  t.outline = 0;
  return t;
}

pf::Button& leaveStore(pf::Object* screen, MallController& ctrl) {
  return kit::homeArrow(screen, kit::call(ctrl, &MallController::LeaveStore));
}

}  // namespace mallsetup
