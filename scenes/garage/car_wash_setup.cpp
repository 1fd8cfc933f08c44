// The car wash: the chosen vehicle in the middle of the bay with the mud, foam and
// water layers over it, the soap and the brush waiting on the right, the spray arch
// and the dryer with their animations, the tool buttons, forward and back.
#include <array>
#include <cmath>

#include "garage/car_wash_manager.h"
#include "garage/drag_objects.h"
#include "garage/game_play_handler.h"
#include "garage/game_play_trigger_handler.h"
#include "garage/selected_vehicle.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/ui/animator.h"
#include "platform/ui/particles.h"
#include "scenes/garage/garage_setup.h"
#include "scenes/screen_kit.h"

namespace scenes::garage {

namespace {
constexpr pf::Vec2 kCar{760, 640};  // wheels on the floor line
constexpr float kSprayLength = 4, kDryerLength = 3;
constexpr float kTwoPi = 6.2831853f;

// A one-clip animator that starts its clip whenever its object is shown.
void animate(pf::Object& o, const std::string& clip, float length, std::function<void(pf::Object&, float)> sample) {
  auto c = std::make_shared<pf::AnimatorController>();
  c->name = clip;
  c->clips.push_back({clip, length, false, std::move(sample)});
  c->defaultState = clip;
  o.Add<pf::Animator>().runtimeAnimatorController = c;
}

pf::Image& layer(pf::Object* parent, const std::string& name, const std::string& picture, float alpha) {
  auto& img = kit::picture(parent, name, picture, kCar, kBody);
  img.preserveAspect = false;
  img.raycastTarget = false;
  img.color.a = alpha;
  return img;
}

DragObjects& tool(pf::Object* parent, const std::string& name, const std::string& picture, pf::Vec2 home,
                  pf::Object& car) {
  auto& img = kit::picture(parent, name, picture, home, {170, 170});
  pf::Object& o = *img.object();
  o.Add<pf::Collider2D>();
  auto& d = o.Add<DragObjects>();
  d.tapTarget = car.ref();  // a tap rubs the tool over the car once
  return d;
}
}  // namespace

void buildCarWash(Car_Wash_Manager& m, pf::Object& screen) {
  auto& h = kit::node(&screen, "GamePlayHandler", {0, 0}, {0, 0}).Add<GamePlayHandler>();
  for (const VehicleSpec& v : kVehicles) {
    pf::Object& car = vehicle(&screen, v.name, v.picture, kCar, 1, "FrontWheel", "BackWheel");
    car.Get<pf::Image>()->raycastTarget = false;
    car.SetActive(false);
    h.CarsArray.push_back(car.ref());
  }
  // One set of layers for every vehicle: they fit the shared body box.
  pf::Object& area = kit::node(&screen, "CarArea", kCar, kBody);
  area.tag = "CarWash";
  area.Add<pf::Collider2D>();
  auto& trigger = area.Add<GamePlayTriggerHandler>();
  layer(&area, GamePlayTriggerHandler::kDirtName, "garage/dirt", 1);
  layer(&area, GamePlayTriggerHandler::kSoapName, "garage/foam", 0);
  auto& water = layer(&area, GamePlayTriggerHandler::kWaterName, "garage/water", 1);
  water.fillMethod = pf::FillMethod::Vertical;
  water.fillAmount = 0;

  auto& spray = kit::picture(&screen, "Spray", "garage/spray_arch", {kCar.x, 560}, {360, 620});
  spray.raycastTarget = false;
  // The arch rolls over the car to the right, back across to the left and home.
  animate(*spray.object(), GamePlayHandler::kSprayClip, kSprayLength, [](pf::Object& o, float t) {
    o.setPosition({kCar.x + 430 * std::sin(kTwoPi * t / kSprayLength), 560, 0});
  });
  spray.object()->SetActive(false);
  h.Spray = spray.object()->ref();
  auto& dryer = kit::picture(&screen, "Dryer", "garage/dryer", {kCar.x, 300}, {700, 440});
  dryer.raycastTarget = false;
  animate(*dryer.object(), GamePlayHandler::kDryerClip, kDryerLength, [](pf::Object& o, float t) {
    o.setPosition({kCar.x + 60 * std::sin(kTwoPi * t / kDryerLength), 300 + 10 * std::sin(kTwoPi * t * 3), 0});
  });
  dryer.object()->SetActive(false);
  h.Dryer = dryer.object()->ref();

  DragObjects& soap = tool(&screen, "Soap", "garage/soap", {1600, 320}, area);
  DragObjects& brush = tool(&screen, "Brush", "garage/brush", {1600, 600}, area);
  h.Soap = soap.object()->ref();
  h.Brush = brush.object()->ref();

  roundButton(&screen, "SoapButtonPressed", {1820, 170}, "garage/btn_soap",
              kit::call(h, &GamePlayHandler::SoapButtonPressed));
  roundButton(&screen, "BrushButtonPressed", {1820, 350}, "garage/btn_brush",
              kit::call(h, &GamePlayHandler::BrushButtonPressed));
  roundButton(&screen, "SprayButtonPressed", {1820, 530}, "garage/btn_spray",
              kit::call(h, &GamePlayHandler::SprayButtonPressed));
  auto& forward = roundButton(&screen, "ForwardButtonPressed", {1800, 930}, "ui/icon_next",
                              kit::call(h, &GamePlayHandler::ForwardButtonPressed), 180);
  roundButton(&screen, "GarageButtonPressed", {130, 110}, "garage/btn_garage",
              kit::call(h, &GamePlayHandler::GarageButtonPressed));

  // Scrub, soap, rinse; then the celebration over the clean car and a pointer to forward.
  Celebration& party = kit::celebration(&screen, "washCelebration", kCar);
  auto t = trigger.ref<GamePlayTriggerHandler>();
  auto g = h.ref<GamePlayHandler>();
  auto reward = [c = party.ref<Celebration>()] {
    const SelectedVehicle* chosen = SelectedVehicle::instance.get();
    if (auto* p = c.get()) p->play(chosen ? pf::Find(chosen->selectedVehicle) : nullptr, Celebration::kLongest);
  };
  ScreenGuide& guide = kit::screenGuide(
      &screen, "gamePlayGuide",
      {
          {"scrub", screen.FindChild("BrushButtonPressed")->ref(), [t] { return t && t->dirtTenths() <= 5; }, {}, {},
           {}},
          {"soap", screen.FindChild("SoapButtonPressed")->ref(), [t] { return t && t->dirtTenths() == 0; }, {}, {},
           {}},
          // Clean once a rinse has taken the foam off a car with no mud left.
          {"rinse", screen.FindChild("SprayButtonPressed")->ref(),
           [t, g] { return t && g && g->rinses() > 0 && !t->SoapIsApplied && t->dirtTenths() == 0; }, reward, {}, {}},
          {"clean", forward.object()->ref(), {}, {}, {}, {}},
      });
  // While the step's tool is out, the hint is that tool dragged onto the car; before,
  // the button that brings it out.
  if (auto* hint = guide.object()->Get<IdleHint>())
    hint->next = [gd = guide.ref<ScreenGuide>(), tools = std::array{brush.object()->ref(), soap.object()->ref()},
                  car = area.ref()]() -> IdleHint::Target {
      const ScreenGuide* s = gd.get();
      if (!s || s->finished()) return {};
      const std::string& prompt = s->steps[size_t(s->step())].prompt;
      if (s->step() < 2)
        if (pf::Object* tool = tools[size_t(s->step())].get(); tool && tool->activeInHierarchy())
          return {tool, car.get(), prompt};
      return {s->hintTarget(), nullptr, prompt};
    };
  (void)m;
}

}  // namespace scenes::garage
