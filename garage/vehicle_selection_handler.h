// vehicleSelectionHandler: the vehicle carousel. The vehicles stand in a row one slot
// apart; next and previous slide the whole row by one slot while every vehicle's tyres
// turn, and tapping a vehicle chooses it and switches to the car wash.
//
// The row always heads for a slot: the first vehicle's target is its starting x plus
// (checkInt - 1) slots, so quick presses, or next then previous, add or take whole
// slots and the row lands on the grid. A press sets its own slide flag and clears the
// other; while one is set the row moves towards the target and snaps onto it.
#pragma once
#include "garage/garage_support.h"
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

class vehicleSelectionHandler : public pf::Component {
  MD_GARAGE_COMPONENT(vehicleSelectionHandler)
 public:
  // The second vehicle stands one slot left of the first: their distance is a slot.
  std::vector<pf::Ref<pf::Object>> carArray;
  pf::Ref<pf::Button> Next, Previous;
  int movingSpeed = 20;    // units every vehicle moves per frame while the row slides
  int rotationSpeed = 6;   // degrees added to the tyre angle per vehicle per frame
  pf::Vec3 tempPostion;    // the first vehicle's target
  int tireRotation = 0;
  bool previousCheck = false;
  bool nextCheck = false;
  int checkInt = 1;        // carousel position, 1 .. lastPosition()

  static constexpr int kMaxPositions = 8;

  void Start() override;
  void Update() override;
  // Each frame while a slide runs or a button state is out of date.
  bool hasUpdate() const override;

  void nextBtn();
  void previousBtn();
  void SelectedCar(const std::string& Car);
  void loadGame();

  // The highest position: one per vehicle, at most 8; 1 with fewer than two vehicles.
  int lastPosition() const;

 private:
  pf::Object* car(size_t i) const { return i < carArray.size() ? carArray[i].get() : nullptr; }
  bool canSlide() const { return carArray.size() >= 2 && car(0) && car(1); }
  void measureSlots();
  void retarget();
  void refreshButtons();
  bool buttonsStale() const;
  // Moves every vehicle by dx (snapped so the first lands on the target) and turns tyres.
  void slideRow(float dx, int spin);

  bool measured_ = false;
  float firstSlotX_ = 0;
  float slot_ = 0;
};
