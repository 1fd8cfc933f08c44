// LoadBabyDresses: the clothes chooser. Frocks, shirts, trousers ("Pents") and shoes;
// a frock is worn alone, a shirt and trousers together.
#pragma once
#include "dresscounter/wardrobe_chooser.h"

class LoadBabyDresses : public WardrobeChooser {
  PF_COMPONENT(LoadBabyDresses)
 public:
  // The girl's layers.
  pf::Ref<pf::Image> Frok, Shirt, Pent, Shoes;

  static constexpr Category kCategories[] = {
      {"Froks", "CounterGirlClothes/Froks", 0.45f, "Frok", "Button Name is frok"},
      {"Shirts", "CounterGirlClothes/Shirts", 0.35f, "Shirt", "Button Name is shirts"},
      {"Pents", "CounterGirlClothes/Pents", 0.45f, "Pent", "Button Name is pents"},
      {"Shoes", "CounterGirlClothes/Shoes", 0.6f, "Shoes", "Button Name is shoes"},
  };
  std::span<const Category> categories() const override { return kCategories; }

 protected:
  Filling filling() const override { return Filling::Whole; }
  bool choose(const std::string& tag, const pf::SpriteRef& picture) override;
};
