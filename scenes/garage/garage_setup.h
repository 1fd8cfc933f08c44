// Scene builders of the garage: the title screen ("GarageMenu"), the loader
// ("VehicleSelection") and the play scene ("GamePlay") with its three screens, plus
// the pieces they share. Design coordinates are y-down on the 1920 x 1080 canvas.
#pragma once
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "scenes/kit.h"

class Car_Wash_Manager;

namespace scenes::garage {

void buildTitle(pf::Scene& scene);
void buildLoader(pf::Scene& scene);
void buildPlay(pf::Scene& scene);
void registerGame();

// The eight vehicles: the name the choice stores and the body picture.
struct VehicleSpec {
  const char* name;
  const char* picture;
};
inline constexpr VehicleSpec kVehicles[] = {
    {"Sedan", "garage/vehicle_sedan"},   {"Taxi", "garage/vehicle_taxi"},       {"Jeep", "garage/vehicle_jeep"},
    {"Van", "garage/vehicle_van"},       {"Pickup", "garage/vehicle_pickup"},   {"Bus", "garage/vehicle_bus"},
    {"FireTruck", "garage/vehicle_firetruck"}, {"Police", "garage/vehicle_police"},
};
// Every body is drawn in a 900 x 380 box with its wheel wells at these offsets from
// the centre (the wheels are 140 across), so any tyre and rim fits any vehicle.
inline constexpr pf::Vec2 kBody{900, 380};
inline constexpr pf::Vec2 kFrontWell{-260, 110}, kBackWell{260, 110};
inline constexpr float kWheel = 140;

// A round picture button (at least 150 x 160 design px).
pf::Button& roundButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, const std::string& picture,
                        std::function<void()> onClick, float side = 160);
// A vehicle body at `centre` scaled by `scale`, with wheel children named `front` and
// `back` (picture garage/wheel). Returns the body.
pf::Object& vehicle(pf::Object* parent, const std::string& name, const std::string& picture, pf::Vec2 centre,
                    float scale, const std::string& front, const std::string& back);
// The garage's SoundManager1 with the named sounds (BGSound loops).
void soundManager(std::initializer_list<const char*> names);

// The three screens of the play scene.
void buildVehicleSelection(Car_Wash_Manager& m, pf::Object& screen);
void buildCarWash(Car_Wash_Manager& m, pf::Object& screen);
void buildTyreChange(Car_Wash_Manager& m, pf::Object& screen);

}  // namespace scenes::garage
