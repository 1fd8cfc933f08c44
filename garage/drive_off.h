// The drive-off's moving parts: the tyres that turn, the background parent that moves
// right and the background tiles that wrap round to the left.
#pragma once
#include "garage/garage_support.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

// On each tyre of the drive-off: turns it `speed` degrees a frame while Rotate is set.
class RotateTire : public pf::Component {
  MD_GARAGE_COMPONENT(RotateTire)
 public:
  float speed = 2;
  float x = 0;  // current angle
  static inline bool Rotate = false;

  void Start() override;
  void Update() override;
  bool hasUpdate() const override { return Rotate; }
};

// Moves Parent 5 units to the right every frame while BackGroundMovement is set.
class ScrollingBackground : public pf::Component {
  MD_GARAGE_COMPONENT(ScrollingBackground)
 public:
  pf::Ref<pf::Object> Parent;
  bool BackGroundMovement = false;
  static inline pf::Ref<ScrollingBackground> instance;

  static constexpr float kStep = 5;
  // Width of the band the tiles cycle through. When the parent has gone a whole band,
  // it steps back by one and its children forward by one: nothing moves on screen, and
  // the numbers stay small however long the road runs.
  static constexpr float kBand = 7700;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  bool hasUpdate() const override { return BackGroundMovement; }

 private:
  bool standingDown_ = false;
  float travelled_ = 0;  // since the last step back
};

// On each background tile: once it has scrolled past x 5000, back to x -2700.
class OneLastCheck : public pf::Component {
  MD_GARAGE_COMPONENT(OneLastCheck)
 public:
  static inline bool poolBGImages = false;
  static constexpr float kRightEdge = 5000, kRestartX = -2700;

  void Update() override;
  bool hasUpdate() const override { return poolBGImages; }
};
