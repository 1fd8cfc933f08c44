// The dress counter's two scenes: "CounterGirl", the wardrobe where the child dresses
// the counter girl on three screens (clothes, make-up, nails), and "DressCounter", the
// cashier game at the shop's till, which ends at the main menu. Positions are design
// pixels of the 1920x1080 canvas, y down.
#pragma once
#include <string>

#include "platform/core/engine.h"
#include "scenes/kit.h"

namespace dresssetup {

void buildCounterGirl(pf::Scene& scene);
void buildDressCounter(pf::Scene& scene);

// A picture that takes no taps: rooms' furniture, the girl's layers, hands, marks.
pf::Image& art(pf::Object* parent, const std::string& name, const std::string& key, pf::Vec2 centre, pf::Vec2 size);
// A button that is its picture.
pf::Button& pictureButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, pf::Vec2 size,
                          const std::string& picture, std::function<void()> onClick);

}  // namespace dresssetup
