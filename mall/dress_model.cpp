/*
 * Dresses the girl by index and places her on one of two stages; wear() changes only her layers,
 * standOn() only parents, order and position.
 */
#include "mall/dress_model.h"

#include "platform/core/engine.h"

namespace {
void put(const pf::Ref<pf::Image>& layer, const DressModel::Pictures& pictures, int i) {
  pf::Image* img = layer.get();
  if (!img) return;
  // With three pictures, 0 to 2 show the layer; -1 or 3 hides it and leaves its last sprite set.
  const bool on = i >= 0 && size_t(i) < pictures.size();
  if (on) img->setSprite(pictures[size_t(i)]);
  img->object()->SetActive(on);
}
}  // namespace

void DressModel::wear(int dressIndex, int shoesIndex, int bagIndex) {
  put(dress, dressPictures, dressIndex);
  put(shoeLeft, shoePictures, shoesIndex);
  put(shoeRight, shoePictures, shoesIndex);
  put(bag, bagPictures, bagIndex);
  pf::Engine::get().markDirty();
}

void DressModel::standOn(bool result) {
  pf::Object* stage = (result ? resultStage : pickStage).get();
  if (!stage) return;
  pf::Object& me = *object();
  if (me.parent() != stage) me.SetParent(stage, true);
  me.SetSiblingIndex(0);
  me.setPosition(stage->position());
  pf::Object* a = arms.get();
  if (!a) return;
  if (result) {
    // She is child 0 here, so arms still under her would stay behind the result pictures.
    a->SetParent(stage, true);
    a->SetAsLastSibling();
  } else {
    a->SetParent(&me, true);
    // Under the bag in her hand.
    pf::Object* b = bag ? bag->object() : nullptr;
    // A sibling index means something only among children of the same parent.
    if (b && b->parent() == &me)
      a->SetSiblingIndex(b->siblingIndex());
    else
      a->SetAsLastSibling();
  }
}
