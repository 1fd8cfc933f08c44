#include "garage/game_play_trigger_handler.h"

#include <algorithm>
#include <cmath>

#include "garage/garage_support.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace {

pf::Image* lookUp(pf::Ref<pf::Image>& held, const std::string& name) {
  if (auto* img = held.get()) return img;
  if (pf::Object* o = pf::Find(name))
    if (auto* img = o->Get<pf::Image>()) {
      held = img->ref<pf::Image>();
      return img;
    }
  return nullptr;
}

int tenths(float alpha) { return std::clamp(int(std::lround(alpha * 10)), 0, 10); }
int bounded(int t) { return std::clamp(t, 0, 10); }

}  // namespace

void GamePlayTriggerHandler::Awake() {
  standingDown_ = !garage::claim(instance, *this, "GamePlayTriggerHandler");
}

void GamePlayTriggerHandler::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void GamePlayTriggerHandler::Start() {
  if (standingDown_) return;
  dirt();
  soap();
  water();
}

pf::Image* GamePlayTriggerHandler::dirt() {
  pf::Image* img = lookUp(dirtImage, kDirtName);
  if (img && !dirtTaken_) {
    dirtTaken_ = true;
    dirtColor = img->color;
    dirt_ = tenths(dirtColor.a);
  }
  return img;
}

pf::Image* GamePlayTriggerHandler::soap() {
  pf::Image* img = lookUp(soapImage, kSoapName);
  if (img && !soapTaken_) {
    soapTaken_ = true;
    soapColor = img->color;
    soap_ = tenths(soapColor.a);
  }
  return img;
}

pf::Image* GamePlayTriggerHandler::water() { return lookUp(waterImage, kWaterName); }

void GamePlayTriggerHandler::applyDirt() {
  dirtColor.a = float(dirt_) / 10.f;
  if (auto* img = dirt()) {
    img->color = dirtColor;
    garage::setAlphaTenths(*img, dirt_);
  }
}

void GamePlayTriggerHandler::applySoap() {
  soapColor.a = float(soap_) / 10.f;
  if (auto* img = soap()) {
    img->color = soapColor;
    garage::setAlphaTenths(*img, soap_);
  }
}

void GamePlayTriggerHandler::OnTriggerEnter2D(pf::Collider2D& other) {
  if (standingDown_ || !other.object()) return;
  // Read the layers first, so that their scene opacities are the starting point.
  dirt();
  soap();
  const std::string& name = other.object()->name;
  if (name == "Brush")
    brush();
  else if (name == "Soap")
    soapContact();
}

void GamePlayTriggerHandler::brush() {
  if (dirt_ <= 5) return;
  dirt_ = bounded(dirt_ - 1);
  applyDirt();
  pf::log::info("Trigger Enter Dirt Color If brush triggers");
}

void GamePlayTriggerHandler::soapContact() {
  if (dirt_ < 6) {
    soap_ = bounded(soap_ + 1);
    dirt_ = bounded(dirt_ - 1);
    applySoap();
    applyDirt();
    pf::log::info("Trigger enter dirt color if soap enters");
  }
  if (soap_ < 10) {
    soap_ = bounded(soap_ + 1);
    applySoap();
    pf::log::info("Trigger Enter soap color of soap enters");
  }
  if (soap_ > 9) SoapIsApplied = true;
}
