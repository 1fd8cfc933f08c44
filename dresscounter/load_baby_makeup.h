// LoadBabyMakeUp: the make-up chooser. Eye shadow, blush, lipstick and shoes; its next
// button shows once eye shadow, blush and lipstick have each been chosen (shoes do
// not count), and nothing hides it again.
#pragma once
#include "dresscounter/wardrobe_chooser.h"

class LoadBabyMakeUp : public WardrobeStepper {
  PF_COMPONENT(LoadBabyMakeUp)
 public:
  // The girl's layers; `Shoes` is the same layer as the clothes chooser's.
  pf::Ref<pf::Image> eyeShead, blush, lipStick, Shoes;
  bool isEyeShead = false, isBlush = false, isLipStick = false;

  static constexpr Category kCategories[] = {
      {"EyeShead", "CounterGirlMakeUp/EyeShead", 0.45f, "EyeShead", "Button Name is EyeShead"},
      {"Blush", "CounterGirlMakeUp/Blush", 0.35f, "Blush", "Button Name is Blush"},
      {"LipsStick", "CounterGirlMakeUp/LipsStick", 0.45f, "LipsStick", "Button Name is LipStick"},
      {"Shoes", "CounterGirlMakeUp/Shoes", 0.6f, "Shoes", "Button Name is shoes"},
  };
  std::span<const Category> categories() const override { return kCategories; }

 protected:
  Filling filling() const override { return Filling::NoResize; }
  bool choose(const std::string& tag, const pf::SpriteRef& picture) override;
};
