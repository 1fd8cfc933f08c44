/*
 * Builds the basic interface pieces that scene builders assemble: panels, pictures, text, buttons
 * and the loading screen. Nearly everything goes through node, which creates the object under its
 * parent and places it by centre; the other helpers then add components to it and return the
 * object or the component. Because positions are canvas coordinates and not offsets from the
 * parent, a compound piece such as a button passes its own centre on to its icon and caption. No
 * state is kept here between calls.
 */
#include "scenes/kit.h"

#include "platform/tween/tween.h"

namespace kit {

pf::Object& node(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size) {
  pf::Object& o = pf::Engine::get().Create(name, parent);
  o.size = size;
  o.setPosition({centre.x, centre.y, 0});
  return o;
}

pf::Object& screen(pf::Object* parent, const std::string& name, const std::string& picture, pf::Color tint) {
  pf::Object& o = kit::node(parent, name, kCentre, kScreen);
  auto& img = o.Add<pf::Image>();
  if (!picture.empty()) {
    img.sprite = pf::Resources::sprite(picture);
    img.preserveAspect = false;
  }
  img.color = tint;
  return o;
}

pf::Image& card(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size, pf::Color color,
                float corner) {
  pf::Object& o = kit::node(parent, name, centre, size);
  auto& img = o.Add<pf::Image>();
  img.color = color;
  img.cornerRadius = corner;
  return img;
}

pf::Image& panelAround(pf::Object* parent, const std::string& name, const std::string& picture, pf::Rect inner) {
  // ui/panel.svg is 800 x 560; inside its dotted seam the face runs x 66-734, y 62-482.
  constexpr float kLeft = 66.f / 800, kWide = 668.f / 800, kTop = 62.f / 560, kTall = 420.f / 560;
  // Scales the whole picture up from the wanted face, then shifts the centre because the margins
  // around the face are uneven. For an inner of 668 x 420 at (100, 100) the card is 800 x 560,
  // centred at (434, 318), so its left edge is at 34 and the face starts at 34 + 66 = 100.
  const float w = inner.w / kWide, h = inner.h / kTall;
  const pf::Vec2 centre{inner.x - w * kLeft + w / 2, inner.y - h * kTop + h / 2};
  pf::Image& img = kit::picture(parent, name, picture, centre, {w, h});
  img.preserveAspect = false;
  img.raycastTarget = false;
  return img;
}

pf::Image& picture(pf::Object* parent, const std::string& name, const std::string& key, pf::Vec2 centre,
                   pf::Vec2 size) {
  pf::Object& o = kit::node(parent, name, centre, size);
  auto& img = o.Add<pf::Image>(pf::Resources::sprite(key));
  // Fits the picture inside the size without distortion; callers that need it stretched to the
  // exact size, as panelAround does, switch this off afterwards.
  img.preserveAspect = true;
  return img;
}

pf::Text& label(pf::Object* parent, const std::string& name, const std::string& text, pf::Vec2 centre, pf::Vec2 size,
                float fontSize, pf::Color color) {
  pf::Object& o = kit::node(parent, name, centre, size);
  auto& t = o.Add<pf::Text>(text, fontSize);
  t.color = color;
  return t;
}

pf::Button& makeButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                       const ButtonSpec& look, std::function<void()> onClick) {
  // Small buttons grow around the same centre up to the minimum touch size, so a button can cover
  // more room than the caller asked for. The icon and caption below are measured from the grown
  // size.
  size.x = std::max(size.x, style::kMinTouch);
  size.y = std::max(size.y, style::kMinTouch);
  pf::Object& o = kit::node(parent, name, centre, size);
  auto& bg = o.Add<pf::Image>();
  if (!look.picture.empty()) {
    bg.sprite = pf::Resources::sprite(look.picture);
    bg.preserveAspect = false;
  } else {
    bg.color = look.color;
    // Capping the radius at a third of the shorter side keeps a small button from being rounded
    // into a blob.
    bg.cornerRadius = std::min(style::kCorner, std::min(size.x, size.y) / 3);
  }
  auto& b = o.Add<pf::Button>();
  if (onClick) b.AddListener(std::move(onClick));
  float iconSide = std::min(size.x, size.y) * 0.7f;
  if (!look.icon.empty()) {
    pf::Vec2 at = centre;
    // With a caption the icon moves to 16 pixels from the left edge: on a 300 x 100 button its
    // side is 70 and its centre lies 99 left of the button's. The caption then shifts right by 35
    // and narrows from 276 to 206.
    if (!look.caption.empty()) at.x = centre.x - size.x / 2 + iconSide / 2 + 16;
    auto& icon = kit::picture(&o, name + "Icon", look.icon, at, {iconSide, iconSide});
    icon.raycastTarget = false;
  }
  if (!look.caption.empty()) {
    pf::Vec2 at = centre;
    pf::Vec2 sz = {size.x - 24, size.y};
    if (!look.icon.empty()) {
      at.x += iconSide / 2;
      sz.x -= iconSide;
    }
    kit::label(&o, name + "Caption", look.caption, at, sz, look.fontSize);
  }
  return b;
}

pf::Image& tapBlocker(pf::Object* parent, const std::string& name, pf::Color shade) {
  pf::Object& o = kit::node(parent, name, kCentre, kScreen);
  auto& img = o.Add<pf::Image>();
  img.color = shade;
  img.raycastTarget = true;
  return img;
}

pf::Object& loadingPanel(pf::Object* parent, const std::string& name, const std::string& picture) {
  pf::Object& o = kit::node(parent, name, kCentre, kScreen);
  // A picture of its own over the whole screen: nothing of the scene shows through.
  auto& backdrop = o.Add<pf::Image>(pf::Resources::sprite("backgrounds/loading"));
  backdrop.preserveAspect = false;
  backdrop.raycastTarget = true;  // swallows taps while it shows
  auto& wheel = kit::picture(&o, name + "Wheel", "ui/spinner", {960, 650}, {220, 220});
  wheel.raycastTarget = false;
  // The face stays upright while the wheel under it turns.
  kit::picture(&o, name + "Hub", "ui/spinner_hub", {960, 650}, {220, 220}).raycastTarget = false;
  // The picture bounces above the wheel and never reaches it.
  auto& pic = kit::picture(&o, name + "Picture", picture, {960, 360}, {240, 240});
  pic.raycastTarget = false;
  // Endless motion, so a child sees that something is happening; real time keeps it
  // moving while game time is stopped.
  pf::tween::Rotate(*wheel.object(), 360, 1.2f)->SetEase(pf::Ease::Linear).SetLoops(-1).SetUpdate(true).SetDecorative();
  // Each leg takes half a second, from 360 up to 320 and back. At its lowest the picture ends at
  // 480, while the wheel's box starts at 540.
  pf::tween::MoveY(*pic.object(), 320, 0.5f)
      ->SetEase(pf::Ease::InOutQuad)
      .SetLoops(-1, pf::LoopType::Yoyo)
      .SetUpdate(true)
      .SetDecorative();
  o.SetActive(false);
  return o;
}

void show(pf::Object& o, bool on) { o.SetActive(on); }

}  // namespace kit
