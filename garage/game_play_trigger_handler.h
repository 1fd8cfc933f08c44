// GamePlayTriggerHandler: sits on the car's trigger area in the car wash and holds the
// dirt and soap layers. Each new contact with the brush takes the dirt down a step (to
// half at the most); the soap builds up its own layer and, once the brush has taken
// the dirt below 0.6, washes the dirt off too.
//
// The layers' opacities are kept in whole tenths, so 0.5 and 0.6 are exact and five
// steps from 1 reach 0.5 exactly; they stay within 0 and 10 tenths. The three layer
// images are looked up by name whenever one is missing (a layer that was hidden when
// the handler started is found later).
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/types.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"

class GamePlayTriggerHandler : public pf::Component {
  PF_COMPONENT(GamePlayTriggerHandler)
 public:
  static inline pf::Ref<GamePlayTriggerHandler> instance;
  pf::Ref<pf::Image> dirtImage, soapImage, waterImage;
  pf::Color dirtColor, soapColor;  // working copies; only their opacity changes
  bool SoapIsApplied = false;

  static inline const std::string kDirtName = "dirtCar";
  static inline const std::string kSoapName = "soapCar";
  static inline const std::string kWaterName = "Water";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(pf::Collider2D& other) override;

  // The layer images, found by name when not yet held; nullptr while absent.
  pf::Image* dirt();
  pf::Image* soap();
  pf::Image* water();

  int dirtTenths() const { return dirt_; }
  int soapTenths() const { return soap_; }

 private:
  pf::Image* layer(pf::Ref<pf::Image>& held, const std::string& name, bool& taken, pf::Color& color,
                   int& alphaTenths);
  void brush();
  void soapContact();
  void applyDirt();
  void applySoap();

  bool standingDown_ = false;
  bool dirtTaken_ = false, soapTaken_ = false;
  int dirt_ = 10, soap_ = 0;  // tenths of opacity
};
