#include "dresscounter/load_baby_nails.h"

// Any entry's picture goes on the nails: this chooser reads no tag.
bool LoadBabyNails::choose(const std::string&, const pf::SpriteRef& picture) {
  wear(Shirt, picture, false);
  show(nextBtn, true);
  return true;
}
