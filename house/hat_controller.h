// HatController: the catcher of the catching game. Each frame it moves to where the
// pointer is (x and y, z = 0), so the child drags it around or taps a spot to park it.
#pragma once
#include "platform/core/component.h"
#include "platform/input/input.h"

class HatController : public pf::Component {
  PF_COMPONENT(HatController)
 public:
  pf::Camera* Cam = nullptr;  // the main camera when left unset

  void Start() override;
  void Update() override;
  // The widest x the catcher could take and still be wholly on screen.
  float widestX() const { return maxWidth; }

 private:
  float maxWidth = 0;
};
