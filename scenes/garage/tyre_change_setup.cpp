// The tyre change: the chosen vehicle up on the lift in the workshop, the three
// choice lists in a strip along the floor, the fuel pipe, and the drive-off scenery
// (three road tiles that scroll and wrap round) hidden behind the car until the end.
#include <cmath>

#include "garage/car_wash_manager.h"
#include "garage/drive_off.h"
#include "garage/tyre_change_handler.h"
#include "platform/ui/animator.h"
#include "platform/ui/particles.h"
#include "scenes/garage/garage_setup.h"
#include "scenes/screen_kit.h"
#include "shell/constants.h"

namespace scenes::garage {

namespace {
constexpr pf::Vec2 kCarUp{760, 540};  // on the lift; the drive-off brings it 220 down
constexpr float kLiftY = 860;         // the lift's base: the car rests at local y -320
constexpr float kFuelLength = 3;
constexpr float kTile = 2567;
constexpr float kStripY = 910;
constexpr float kTwoPi = 6.2831853f;

struct Choice {
  std::string name;     // the name the button passes
  std::string picture;
};
const Choice kTyres[] = {{"Tyre1", "garage/tyre1"}, {"Tyre2", "garage/tyre2"}, {"Tyre3", "garage/tyre3"},
                         {"Tyre4", "garage/tyre4"}};
const Choice kRims[] = {{"Rim1", "garage/rim1"}, {"Rim2", "garage/rim2"}, {"Rim3", "garage/rim3"},
                        {"Rim4", "garage/rim4"}};
const Choice kStickerSets[] = {{"Stars", "garage/sticker_star"}, {"Hearts", "garage/sticker_heart"},
                               {"Flames", "garage/sticker_flame"}, {"Flowers", "garage/sticker_flower"}};
// Where a set's three stickers sit on the lower body, from the body's centre.
constexpr pf::Vec2 kStickerAt[] = {{-150, 40}, {20, 55}, {190, 40}};

// A list of four picture choices; `bind` gives each entry's click action from its name.
pf::Object& strip(pf::Object& screen, const std::string& name, const Choice (&choices)[4], const std::string& op,
                  const std::function<std::function<void()>(const std::string&)>& bind) {
  pf::Object& list = kit::node(&screen, name, {860, kStripY}, {880, 190});
  kit::card(&list, name + "Card", {860, kStripY}, {880, 190}, style::kPanel, 40).raycastTarget = true;
  for (int i = 0; i < 4; ++i) {
    kit::ButtonSpec look;
    look.picture = choices[i].picture;
    const std::string& n = choices[i].name;
    auto& b = kit::makeButton(&list, op + n, {560 + 200 * float(i), kStripY}, {160, 160}, look, bind(n));
    b.object()->Get<pf::Image>()->preserveAspect = true;
  }
  return list;
}

void wheel(pf::Object& w, const char* tyre, const char* rim) {
  w.Add<RotateTire>().speed = 2;
  pf::Vec3 c = w.position();
  kit::picture(&w, tyre, "garage/tyre1", {c.x, c.y}, w.size).raycastTarget = false;
  kit::picture(&w, rim, "garage/rim1", {c.x, c.y}, w.size).raycastTarget = false;
}
}  // namespace

void buildTyreChange(Car_Wash_Manager& m, pf::Object& screen) {
  auto& h = kit::node(&screen, "TyreChangeHandler", {0, 0}, {0, 0}).Add<TyreChangeHandler>();
  for (auto* list : {&kTyres, &kRims})
    for (const Choice& c : *list)
      (list == &kTyres ? h.Tyres : h.TyresCenter).push_back({c.name, pf::Resources::sprite(c.picture)});

  // The lift: its post on the left, its arm under the wheels. The arm's track counts
  // upwards (scale y -1), so the arm's drive-off target -325 lies below the floor.
  pf::Object& mount = kit::node(&screen, "PoleMount", {300, 520}, {0, 0});
  auto& pole = kit::picture(&mount, "Pole", "garage/pole", {300, 520}, {110, 640});
  pole.raycastTarget = false;
  h.Pole = pole.object()->ref();
  pf::Object& track = kit::node(&screen, "PoleBarTrack", {kCarUp.x, 738}, {0, 0});
  track.localScale.y = -1;
  auto& bar = kit::picture(&track, "PoleBar", "garage/pole_bar", {kCarUp.x, 738}, {1000, 80});
  bar.preserveAspect = false;
  bar.raycastTarget = false;
  h.PoleBar = bar.object()->ref();

  // The road, faded in when the car is down; it covers the workshop behind the car.
  pf::Object& road = kit::node(&screen, "ScrollingBG", kit::kCentre, kit::kScreen);
  for (int k = 0; k < 3; ++k) {
    // A little wider than the step between tiles, so no seam opens as they wrap.
    auto& tile = kit::picture(&road, "BGTile" + std::to_string(k), "garage/road_tile",
                              {960 + kTile * float(k - 1), 540}, {kTile + 12, 1080});
    tile.preserveAspect = false;
    tile.raycastTarget = false;
    tile.color.a = 0;
    tile.object()->Add<OneLastCheck>();
  }
  h.ScrollingBG = road.ref();

  pf::Object& lift = kit::node(&screen, "CarLift", {0, kLiftY}, {0, 0});
  for (const VehicleSpec& v : kVehicles) {
    pf::Object& car = vehicle(&lift, v.name, v.picture, kCarUp, 1, "FrontWheel", "BackWheel");
    car.Get<pf::Image>()->raycastTarget = false;
    wheel(*car.FindChild("FrontWheel"), "front_tire", "Front_Tyre_Center");
    wheel(*car.FindChild("BackWheel"), "back_tire", "Back_Tyre_Center");
    pf::Object& sets = kit::node(&car, "Stickers", kCarUp, {0, 0});
    for (const Choice& s : kStickerSets) {
      pf::Object& set = kit::node(&sets, s.name, kCarUp, {0, 0});
      for (int i = 0; i < 3; ++i) {
        auto& img = kit::picture(&set, s.name + std::to_string(i), s.picture, kCarUp + kStickerAt[i], {92, 92});
        img.raycastTarget = false;
        img.color.a = 0;
      }
    }
    car.SetActive(false);
    h.Cars.push_back(car.ref());
  }

  // The fuel pipe swings in from the top right to the car's filler and back.
  auto& pipe = kit::picture(&screen, "FuelPipe", "garage/fuel_pipe", {1470, 470}, {600, 500});
  pipe.raycastTarget = false;
  auto clip = std::make_shared<pf::AnimatorController>();
  clip->clips.push_back({TyreChangeHandler::kFuelClip, kFuelLength, false, [](pf::Object& o, float t) {
                           float in = std::min(1.f, t / 0.5f), out = std::min(1.f, (kFuelLength - t) / 0.5f);
                           float k = std::max(0.f, std::min(in, out));
                           o.setPosition({1470 + 300 * (1 - k), 470 - 300 * (1 - k) + 6 * std::sin(kTwoPi * t * 2), 0});
                         }});
  clip->defaultState = TyreChangeHandler::kFuelClip;
  pipe.object()->Add<pf::Animator>().runtimeAnimatorController = clip;
  h.FuelPipe = pipe.object()->ref();

  auto self = h.ref<TyreChangeHandler>();
  auto to = [&h](void (TyreChangeHandler::*op)(const std::string&)) {
    return [&h, op](const std::string& n) { return kit::call(h, op, n); };
  };
  h.TyreScrollView = strip(screen, "TyreScrollView", kTyres, "TyreChange", to(&TyreChangeHandler::TyreChange)).ref();
  h.TyreCenterScrollView =
      strip(screen, "TyreCenterScrollView", kRims, "TyreCenterChange", to(&TyreChangeHandler::TyreCenterChange)).ref();
  h.TyreCenterScrollView->SetActive(false);
  h.StickerScrollView =
      strip(screen, "StickerScrollView", kStickerSets, "ApplySticker", to(&TyreChangeHandler::ApplySticker)).ref();

  roundButton(&screen, "TyreButtonPressed", {110, 290}, "garage/btn_tyres",
              kit::call(h, &TyreChangeHandler::TyreButtonPressed));
  roundButton(&screen, "TyreCenterButtonPressed", {110, 460}, "garage/btn_rims",
              kit::call(h, &TyreChangeHandler::TyreCenterButtonPressed));
  roundButton(&screen, "StickerButtonPressed", {110, 630}, "garage/btn_stickers",
              kit::call(h, &TyreChangeHandler::StickerButtonPressed));
  roundButton(&screen, "FuelButtonPressed", {110, 800}, "garage/btn_fuel",
              kit::call(h, &TyreChangeHandler::FuelButtonPressed));
  auto& next = roundButton(&screen, "nextScene", {1800, 930}, "garage/btn_drive",
                           kit::call(h, &TyreChangeHandler::nextScene), 180);
  auto& back = roundButton(&screen, "GarageButtonpressedVehicleSelection", {130, 110}, "garage/btn_garage",
                           kit::call(h, &TyreChangeHandler::GarageButtonpressed, SceneNames::VehicleSelection));
  h.Loading = m.loading;

  kit::node(&screen, "ScrollingBackground", {0, 0}, {0, 0}).Add<ScrollingBackground>().Parent = road.ref();

  // Tyres, stickers, fuel, then the drive-off with the celebration over the car.
  Celebration& party = kit::celebration(&screen, "driveCelebration", {kCarUp.x, 620});
  auto listOr = [&screen](const char* list, const char* entry, const char* button) {
    return [list = screen.FindChild(list)->ref(), entry = screen.FindChild(entry)->ref(),
            button = screen.FindChild(button)->ref()]() -> pf::Object* {
      return list && list->activeInHierarchy() ? entry.get() : button.get();
    };
  };
  kit::screenGuide(&screen, "tireChangeGuide",
                   {
                       {"pick_tyres", {}, [self] { return self && self->ifTyreAdded; }, {},
                        listOr("TyreScrollView", "TyreChangeTyre2", "TyreButtonPressed"), {}},
                       {"stickers", {}, [self] { return self && self->stickersApplied() > 0; }, {},
                        listOr("StickerScrollView", "ApplyStickerStars", "StickerButtonPressed"), {}},
                       {"fill_up", screen.FindChild("FuelButtonPressed")->ref(),
                        [self] { return self && self->fuelFills() > 0; }, {}, {}, {}},
                       {"drive_away", next.object()->ref(), [self] { return self && self->driveOffs() > 0; },
                        [self, c = party.ref<Celebration>()] {
                          if (auto* p = c.get()) p->play(self ? self->ActiveCar.get() : nullptr, Celebration::kLongest);
                        },
                        {}, {}},
                       {"well_done", back.object()->ref(), {}, {}, {}, {}},
                   });
}

}  // namespace scenes::garage
