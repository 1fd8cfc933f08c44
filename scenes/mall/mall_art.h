// Small building blocks shared by the mall scene builders: picture and keypad buttons,
// store-front buttons with a sign under them, ribbons, decoration, slots and ink labels.
// Buttons are bound to their operation with kit::call.
#pragma once
#include <functional>
#include <string>

#include "mall/mall_controller.h"
#include "scenes/kit.h"
#include "scenes/screen_kit.h"

namespace mallsetup {

// A button drawn as a picture (stretched to its size).
pf::Button& pictureButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, std::function<void()> onClick);
// A picture button with its caption on a sign below it (store fronts, mode choices).
pf::Button& storeButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                        const std::string& picture, const std::string& caption, std::function<void()> onClick);
// A picture button with a caption on it.
pf::Button& captionButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, const std::string& caption, float fontSize,
                          std::function<void()> onClick);
// A keypad key: a key picture with its digit in big dark ink.
pf::Button& keypadKey(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                      const std::string& picture, const std::string& caption, std::function<void()> onClick);
// A bare full-screen panel (no picture of its own).
pf::Object& panel(pf::Object* parent, const std::string& name);
// A title on a ribbon banner; its words are the label name + "Text".
pf::Object& ribbon(pf::Object* parent, const std::string& name, const std::string& text, pf::Vec2 centre,
                   pf::Vec2 size, const std::string& picture = "ui/ribbon", float fontSize = 60);
// A picture that takes no taps: furniture, marks and decoration.
pf::Image& deco(pf::Object* parent, const std::string& name, const std::string& key, pf::Vec2 centre,
                pf::Vec2 size);
// An image whose picture the controller sets later (a cart or till slot); takes no taps.
pf::Image& slot(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size);
// The mall's home arrow `LeaveStore` on a store screen that has no way back.
pf::Button& leaveStore(pf::Object* screen, MallController& ctrl);
// The display a payment is typed into: white digits on a near-black plate of its own
// (the red and green of an answer read on it too), with a Shake for a wrong answer.
// The label is the plate's child, so the two shake together.
pf::Text& paymentDisplay(pf::Object* parent, const std::string& plateName, const std::string& textName,
                         pf::Vec2 centre, pf::Vec2 size, float fontSize);
// A label in the dark ink of paper, tags and signs.
pf::Text& inkLabel(pf::Object* parent, const std::string& name, const std::string& text, pf::Vec2 centre,
                   pf::Vec2 size, float fontSize);

}  // namespace mallsetup
