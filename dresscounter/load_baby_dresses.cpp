#include "dresscounter/load_baby_dresses.h"

bool LoadBabyDresses::choose(const std::string& tag, const pf::SpriteRef& picture) {
  if (tag == "Frok") {
    show(Shirt, false);
    show(Pent, false);
    wear(Frok, picture, true);
    return true;
  }
  if (tag == "Shirt" || tag == "Pent") {
    show(Frok, false);
    // Both come back; the other one keeps the picture it had.
    show(Shirt, true);
    show(Pent, true);
    wear(tag == "Shirt" ? Shirt : Pent, picture, true);
    return true;
  }
  if (tag == "Shoes") {
    wear(Shoes, picture, true);
    return true;
  }
  return false;
}
