// GamePlayHandler: the car-wash screen. It shows the chosen vehicle, offers the soap
// and the brush (dragged over the car, see GamePlayTriggerHandler), and runs the spray
// arch and then the dryer: halfway through the spray the water runs down over the car
// and rinses the soap off; halfway through the dryer it drains away. Forward leads to
// the tyre change, the garage button back to the vehicle choice.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"

class GamePlayHandler : public pf::Component {
  PF_COMPONENT(GamePlayHandler)
 public:
  std::vector<pf::Ref<pf::Object>> CarsArray;  // named like the stored vehicle names
  pf::Ref<pf::Object> Soap, Brush, Spray, Dryer;
  bool isSpraysActive = false;

  static inline const std::string kSprayClip = "WateraPipes";
  static inline const std::string kDryerClip = "Dryer";
  static constexpr float kWaterSeconds = 1;
  static constexpr float kChangeOverWait = 1;

  void Start() override;

  void SoapButtonPressed();
  void BrushButtonPressed();
  void SprayButtonPressed();
  void ForwardButtonPressed();
  void GarageButtonPressed();

  float AnimationLengthFinder(pf::Object* o, const std::string& AnimationName);

  // Counts of finished rinses and drains, for the screen's guide.
  int rinses() const { return rinses_; }
  int drains() const { return drains_; }

 private:
  void SprayFunctions();
  void DryerFunctions();
  pf::Task FillWaterImage(float wait);
  pf::Task SetSprayActiveFalse(float wait);
  pf::Task ReFillWaterImage(float wait);
  pf::Task SetDryerActiveFalse(float wait);
  pf::Task LoadAd();
  pf::Task LoadGarage();

  int rinses_ = 0, drains_ = 0;
};
