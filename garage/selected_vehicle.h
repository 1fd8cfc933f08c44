// SelectedVehicle: the chosen vehicle's name for the whole run. Its object survives
// scene loads; a copy made by a later scene stands down, so the first choice record
// is the one the car-wash and tyre-change screens read.
#pragma once
#include <string>

#include "platform/core/component.h"

class SelectedVehicle : public pf::Component {
  PF_COMPONENT(SelectedVehicle)
 public:
  std::string selectedVehicle;  // empty until a vehicle is chosen
  static inline pf::Ref<SelectedVehicle> instance;

  void Awake() override;
  void OnDestroy() override;
};
