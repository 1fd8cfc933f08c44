// TyreChangeHandler: the tyre-change screen. The chosen vehicle stands on a lift; the
// child opens the tyre, rim or sticker list and taps an entry: new tyres or rims fade
// in on both wheels, a sticker set fades in while the others fade out. The fuel button
// runs the fuel pipe. Once a tyre is fitted, next starts the drive-off: the car comes
// down, the lift moves away and the road scrolls by while the tyres turn.
//
// Every object the screen acts on may be missing (no vehicle of the stored name, an
// overlay not found, no sticker sets, no scrolling background): the step that needs it
// is skipped with a log line and the buttons still sound.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

// A picture choice and the name a button asks for it by.
struct NamedSprite {
  std::string name;
  pf::SpriteRef sprite;
};

class TyreChangeHandler : public pf::Component {
  PF_COMPONENT(TyreChangeHandler)
 public:
  std::vector<NamedSprite> Tyres;
  std::vector<NamedSprite> TyresCenter;
  std::vector<pf::Ref<pf::Object>> Cars;
  pf::Ref<pf::Object> ActiveCar;
  pf::Ref<pf::Image> frontTyreImage, backTyreImage, frontTyreCenterImage, backTyreCenterImage;
  bool ifTyreAdded = false;
  bool isFuelActive = false;
  pf::Ref<pf::Object> FuelPipe;
  pf::Ref<pf::Object> TyreScrollView, TyreCenterScrollView, StickerScrollView;
  pf::Ref<pf::Object> PoleBar, Pole;
  pf::Ref<pf::Object> Loading;
  pf::Ref<pf::Object> ScrollingBG;

  static inline const std::string kFuelClip = "FuelPipe";
  static inline const std::string kStickers = "Stickers";
  static constexpr float kFitSeconds = 2;
  static constexpr float kStickerSeconds = 1;
  static constexpr float kDriveOffWait = 2;
  static constexpr float kCarDownY = -100, kCarDownSeconds = 2;
  static constexpr float kBarDownY = -325, kBarDownSeconds = 2.5f;
  static constexpr float kPoleAwayX = -1000, kPoleAwaySeconds = 2;
  static constexpr float kSceneryFadeSeconds = 2;
  static constexpr float kLeaveWait = 2;

  void Start() override;

  void TyreButtonPressed();
  void TyreCenterButtonPressed();
  void StickerButtonPressed();
  void FuelButtonPressed();
  void TyreChange(const std::string& TyreName);
  void TyreCenterChange(const std::string& TyreName);
  void ApplySticker(const std::string& StickerName);
  void nextScene();
  void GarageButtonpressed(const std::string& scene);

  float AnimationLengthFinder(pf::Object* o, const std::string& AnimationName);

  // How far the visit has come, for the screen's guide.
  int stickersApplied() const { return stickers_; }
  int fuelFills() const { return fuels_; }
  int driveOffs() const { return driveOffs_; }

 private:
  void showList(const pf::Ref<pf::Object>& list);
  void fit(const std::vector<NamedSprite>& choices, const std::string& name, pf::Ref<pf::Image>& front,
           pf::Ref<pf::Image>& back, bool tyre);
  void AnimateCar();
  pf::Task FuelSequence(float length);
  pf::Task LoadAdWithMovingCar();
  pf::Task LeaveTo(std::string scene);

  int stickers_ = 0, fuels_ = 0, driveOffs_ = 0;
};
