// DressModel: the girl of the dress-up store. She wears what the child has picked so
// far, each a layer of her own (dress, a shoe on each foot, the bag in her hand), on
// the pick screen while the child taps, and stands behind the result pictures when the
// outfit is shown. The controller tells her what to wear and where to stand; she has
// no state of her own beyond the pictures on her.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

class DressModel : public pf::Component {
  PF_COMPONENT(DressModel)
 public:
  using Pictures = std::vector<pf::SpriteRef>;
  Pictures dressPictures, shoePictures, bagPictures;  // per choice, as on the buttons
  pf::Ref<pf::Image> dress, shoeLeft, shoeRight, bag;  // her layers
  // Her arms go over whatever she wears: over her own layers on the pick screen, and
  // over the result pictures on the result's stage.
  pf::Ref<pf::Object> arms;
  // Where she stands: she becomes the stage's first child (behind what it holds) at its
  // centre. The pick screen's spot, and the result's outfit.
  pf::Ref<pf::Object> pickStage, resultStage;

  // Puts on choice `i` of each kind; -1 (or a choice that is not there): none of it.
  void wear(int dressIndex, int shoesIndex, int bagIndex);
  void standOn(bool result);
};
