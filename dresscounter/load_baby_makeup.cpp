/*
 * Routes a chosen entry by its tag to a layer and sets a lasting flag per make-up kind; an unknown
 * tag returns false, so the base class counts no choice.
 */
#include "dresscounter/load_baby_makeup.h"

bool LoadBabyMakeUp::choose(const std::string& tag, const pf::SpriteRef& picture) {
  if (tag == "EyeShead") {
    wear(eyeShead, picture, true);
    isEyeShead = true;
  } else if (tag == "Blush") {
    wear(blush, picture, false);
    isBlush = true;
  } else if (tag == "LipsStick") {
    wear(lipStick, picture, false);
    isLipStick = true;
  } else if (tag == "Shoes") {
    wear(Shoes, picture, true);
  } else {
    return false;
  }
  if (isEyeShead && isBlush && isLipStick) show(nextBtn, true);
  return true;
}
