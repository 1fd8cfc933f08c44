// LoadBabyNails: the nails chooser. Two nail sets; the first nail picture chosen shows
// its next button. Entries keep the scale, size and tag the scene gave them.
#pragma once
#include "dresscounter/wardrobe_chooser.h"

class LoadBabyNails : public WardrobeStepper {
  PF_COMPONENT(LoadBabyNails)
 public:
  pf::Ref<pf::Image> Shirt;  // the girl's nail layer (the field's given name)

  static constexpr Category kCategories[] = {
      {"Nail1", "CounterGirlNails/Nail1", 0, "", "Button Name is Nail1"},
      {"Nail2", "CounterGirlNails/Nail2", 0, "", "Button Name is Nail2"},
  };
  std::span<const Category> categories() const override { return kCategories; }

 protected:
  Filling filling() const override { return Filling::PictureOnly; }
  bool choose(const std::string& tag, const pf::SpriteRef& picture) override;
};
