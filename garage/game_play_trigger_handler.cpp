/*
 * Turns trigger contacts into opacity steps on the dirt and soap images. The counts dirt_ and
 * soap_ are what the rules test; applyDirt and applySoap then write colour and image from them. A
 * contact first looks the layers up, because the first find replaces the default counts with the
 * scene's opacity, and then the name of the touching object picks the rule.
 */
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

// Rounds to the nearest tenth: a scene opacity of 0.57 counts as 6.
int tenths(float alpha) { return std::clamp(int(std::lround(alpha * 10)), 0, 10); }
int bounded(int t) { return std::clamp(t, 0, 10); }

}  // namespace

void GamePlayTriggerHandler::Awake() {
  standingDown_ = !garage::claim(instance, *this, "GamePlayTriggerHandler");
}

void GamePlayTriggerHandler::OnDestroy() {
  // A copy that stood down must not clear the live one's entry.
  if (instance.get() == this) instance.reset();
}

void GamePlayTriggerHandler::Start() {
  if (standingDown_) return;
  dirt();
  soap();
  water();
}

// A layer found for the first time hands its scene colour to the working copy.
pf::Image* GamePlayTriggerHandler::layer(pf::Ref<pf::Image>& held, const std::string& name, bool& taken,
                                         pf::Color& color, int& alphaTenths) {
  pf::Image* img = lookUp(held, name);
  // Taken once only: an image lost and found again keeps the count reached so far.
  if (img && !taken) {
    taken = true;
    color = img->color;
    alphaTenths = tenths(color.a);
  }
  return img;
}

pf::Image* GamePlayTriggerHandler::dirt() { return layer(dirtImage, kDirtName, dirtTaken_, dirtColor, dirt_); }
pf::Image* GamePlayTriggerHandler::soap() { return layer(soapImage, kSoapName, soapTaken_, soapColor, soap_); }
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
  // From 10, five contacts reach 5 and a sixth changes nothing.
  if (dirt_ <= 5) return;
  dirt_ = bounded(dirt_ - 1);
  applyDirt();
  pf::log::info("Trigger Enter Dirt Color If brush triggers");
}

void GamePlayTriggerHandler::soapContact() {
  // Below 6 a contact adds soap here and again further down. With dirt 5 and soap 0, the first
  // contact gives dirt 4 and soap 2, and the fifth gives dirt 0 and soap 10. With dirt at 6 or
  // more, soap gains one step and the dirt stays.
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
