// Car_Wash_Manager: the garage scene's screen switcher. The vehicle choice, the car
// wash and the tyre change are three panels of one scene; a switch shows the loading
// panel and, 2 s later, shows the next panel and hides the current one by two delayed
// calls that act on whatever the two fields hold when they fire.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

class Car_Wash_Manager : public pf::Component {
  PF_COMPONENT(Car_Wash_Manager)
 public:
  pf::Ref<pf::Object> vehicleSelCanvas, gamePlayCanvas, tireChangeCanvas, loading;
  pf::Ref<pf::Object> currentCanvas, nextCanvas;
  // The switcher of the loaded scene; a later one replaces an earlier one.
  static inline pf::Ref<Car_Wash_Manager> instance;

  static constexpr float kSwitchDelay = 2;

  void Awake() override;

  // Button target: the loading panel, then the named scene at once.
  void LoadScene(const std::string& scene);
  void ShowNextCanvas(pf::Object* panel);
  void HideCurrentCanvas(pf::Object* panel);
  // The two delayed steps, called by name.
  void Show();
  void Hide();
  // Show or hide an object if it exists.
  void ShowGameObject(pf::Object* o);
  void HideGameObject(pf::Object* o);
};
