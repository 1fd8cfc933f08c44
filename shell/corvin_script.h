// CorvinScript: starts the decorative particle effect on the object it is given when
// the scene starts.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"

class CorvinScript : public pf::Component {
  PF_COMPONENT(CorvinScript)
 public:
  pf::Ref<pf::Object> particle;
  void Start() override;
};
