// Building blocks for scene builders: panels, pictures, labels, buttons and loading
// panels laid out in design pixels. Positions are absolute centres on the 1920x1080
// canvas, whatever the parent; each helper returns the made object or component.
#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/style.h"

namespace kit {

inline constexpr pf::Vec2 kCentre{960, 540};
inline constexpr pf::Vec2 kScreen{1920, 1080};

// A bare object at an absolute centre with a size.
pf::Object& node(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size);
// A full-screen panel showing a picture (key), or a plain colour when the key is empty.
pf::Object& screen(pf::Object* parent, const std::string& name, const std::string& picture,
                   pf::Color tint = pf::Color::white());
// A rounded card of plain colour.
pf::Image& card(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                pf::Color color = style::kPanel, float corner = style::kCorner);
// A card of the ui/panel family ("ui/panel", "ui/panel_green", ...) stretched so that
// its face, inside the dotted seam, is exactly `inner`: what is laid out in `inner`
// never touches the rim or the seam.
pf::Image& panelAround(pf::Object* parent, const std::string& name, const std::string& picture, pf::Rect inner);
// A picture at its centre, fitted inside size (aspect kept).
pf::Image& picture(pf::Object* parent, const std::string& name, const std::string& key, pf::Vec2 centre,
                   pf::Vec2 size);
pf::Text& label(pf::Object* parent, const std::string& name, const std::string& text, pf::Vec2 centre,
                pf::Vec2 size, float fontSize = style::kLabelSize, pf::Color color = style::kTextLight);
// A button: a picture (key "ui/button_<colour>" etc.) or a plain rounded colour when
// the key is empty, an optional icon picture and an optional caption.
struct ButtonSpec {
  std::string picture;     // background picture key; empty: plain rounded colour
  pf::Color color = style::kGreen;
  std::string icon;        // optional picture key drawn on the button
  std::string caption;     // optional text
  float fontSize = style::kLabelSize;
};
// The look of a button that is its picture and nothing else.
inline ButtonSpec pictureLook(const std::string& picture) {
  ButtonSpec look;
  look.picture = picture;
  return look;
}
pf::Button& makeButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                       const ButtonSpec& look, std::function<void()> onClick);
// A full-screen loading panel: shade, spinning wheel, bouncing picture; it swallows
// taps while shown. Starts hidden.
pf::Object& loadingPanel(pf::Object* parent, const std::string& name, const std::string& picture = "deco/cart");
// A transparent full-screen blocker that takes every tap (for modal panels).
pf::Image& tapBlocker(pf::Object* parent, const std::string& name, pf::Color shade = style::kShade);

void show(pf::Object& o, bool on);

// The one binding form of a button: "this button calls that operation of that
// component, with this argument". The click action holds a handle to the component, so
// a press after the component has gone does nothing. An argument that is a handle
// (pf::Ref) is read at the press, as whatever it names then.
//   kit::call(ctrl, &MallController::Home)
//   kit::call(ctrl, &MallController::SetPin, 7)
//   kit::call(menu, &MainMenu::ShowPanel, panel.ref())
template <class T>
std::function<void()> call(std::type_identity_t<T>& target, void (T::*op)()) {
  return [r = target.template ref<T>(), op] {
    if (T* t = r.get()) (t->*op)();
  };
}

namespace detail {
template <class A>
const A& atPress(const A& arg) {
  return arg;
}
template <class X>
X* atPress(const pf::Ref<X>& arg) {
  return arg.get();
}
}  // namespace detail

template <class T, class P, class A>
std::function<void()> call(std::type_identity_t<T>& target, void (T::*op)(P), A arg) {
  return [r = target.template ref<T>(), op, arg] {
    if (T* t = r.get()) (t->*op)(detail::atPress(arg));
  };
}

}  // namespace kit
