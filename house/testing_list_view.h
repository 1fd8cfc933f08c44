// TEstingListView: adds a copy of a template to a list, with a picture drawn at random
// from a set. No screen of the game places it.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/sprite.h"

class TEstingListView : public pf::Component {
  PF_COMPONENT(TEstingListView)
 public:
  pf::Ref<pf::Object> imagePrefab;
  std::vector<pf::SpriteRef> sprites;
  pf::Ref<pf::Object> content;

  // The new entry, or nullptr (logged) without a template or pictures.
  pf::Object* Button_Click();
};
