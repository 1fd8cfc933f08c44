// Small building blocks shared by the mall scene builders: picture buttons wired to a
// controller operation, store-front buttons with a sign under them, modal cards.
#pragma once
#include <functional>
#include <string>

#include "mall/mall_controller.h"
#include "scenes/kit.h"

namespace mallsetup {

// A click action that calls `op` on the controller while it lives.
std::function<void()> call(MallController& ctrl, std::function<void(MallController&)> op);

// A button drawn as a picture (stretched to its size).
pf::Button& pictureButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, std::function<void()> onClick);
// A picture button with its caption on a sign below it (store fronts, mode choices).
pf::Button& storeButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                        const std::string& picture, const std::string& caption, std::function<void()> onClick);
// A button of plain colour with a caption and an optional icon.
pf::Button& captionButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, const std::string& caption, float fontSize,
                          std::function<void()> onClick);
// A bare full-screen panel (no picture of its own).
pf::Object& panel(pf::Object* parent, const std::string& name);
// A title on a ribbon banner.
pf::Object& ribbon(pf::Object* parent, const std::string& name, const std::string& text, pf::Vec2 centre,
                   pf::Vec2 size, const std::string& picture = "ui/ribbon", float fontSize = 60);

}  // namespace mallsetup
