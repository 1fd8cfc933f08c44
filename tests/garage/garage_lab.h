// A small garage scene built in the test: a SoundManager1 with every garage sound
// (clips without files), the screen switcher with its four panels and the chosen
// vehicle record, on the virtual clock. The process-wide garage flags start cleared.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "garage/car_wash_manager.h"
#include "garage/drive_off.h"
#include "garage/selected_vehicle.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "shell/sound_manager1.h"
#include "tests/support/game_fixture.h"

class GarageLab : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    RotateTire::Rotate = false;
    OneLastCheck::poolBGImages = false;
  }

  static pf::ClipRef clip(const std::string& name, double seconds = 1) {
    auto c = std::make_shared<pf::AudioClip>();
    c->name = name;
    c->length = seconds;
    return c;
  }
  static SoundManager1& soundManager() {
    auto& m = pf::Engine::get().Create("SoundManager1").Add<SoundManager1>();
    for (const char* s : {"BGSound", "ButtonSound", "Beep", "AutoWash", "AutoDrying", "Sticker", "TyreCenter",
                          "Soap", "Brush"})
      m.soundsArray.push_back({s, clip(s), 1, std::string(s) == "BGSound", false, {}});
    return m;
  }
  static pf::Object& node(const std::string& name, pf::Object* parent = nullptr, pf::Vec2 at = {}) {
    auto& o = pf::Engine::get().Create(name, parent);
    o.setPosition({at.x, at.y, 0});
    return o;
  }
  static pf::Image& picture(const std::string& name, pf::Object* parent = nullptr, pf::Vec2 at = {},
                            float alpha = 1) {
    auto& img = node(name, parent, at).Add<pf::Image>();
    img.color.a = alpha;
    return img;
  }
  // The switcher with its panels as roots, and the chosen vehicle's record.
  Car_Wash_Manager& switcher(const std::string& chosen = "") {
    auto& rec = node("SelectedVehicle").Add<SelectedVehicle>();
    rec.selectedVehicle = chosen;
    auto& m = node("Car_Wash_Manager").Add<Car_Wash_Manager>();
    m.vehicleSelCanvas = node("vehicleSelCanvas").ref();
    m.gamePlayCanvas = node("gamePlayCanvas").ref();
    m.tireChangeCanvas = node("tireChangeCanvas").ref();
    m.loading = node("loading").ref();
    return m;
  }
  // Registers and loads a scene built by `build`, runs its first frame and forgets
  // the sounds of the start.
  void lab(std::function<void()> build) {
    std::string name = "GarageLab" + std::to_string(++labs_);
    engine->RegisterScene(name, [build](pf::Scene&) { build(); });
    load(name);
    frames(1);
    sounds();
  }
  static bool shown(const pf::Ref<pf::Object>& o) { return o && o->activeInHierarchy(); }
  int count(const std::string& sound) {
    auto s = sounds();
    return int(std::count(s.begin(), s.end(), sound));
  }

  int labs_ = 0;
};
