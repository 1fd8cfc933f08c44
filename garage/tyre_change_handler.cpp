/*
 * Fits wheels, stickers and fuel to the chosen vehicle and then stages its departure. Start finds
 * the vehicle by its stored name and collects its four wheel overlays, which the fitting methods
 * later give a sprite and fade in. Fitting a tyre sets ifTyreAdded, without which nextScene does
 * not start the drive-off. The drive-off is a chain in which the bar's completed move releases the
 * pole and the scenery, and the scenery's fade starts the motion.
 */
#include "garage/tyre_change_handler.h"

#include "garage/drive_off.h"
#include "garage/garage_support.h"
#include "garage/selected_vehicle.h"
#include "platform/core/engine.h"
#include "platform/services/ads.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"

namespace {

// Walks the whole tree but skips hidden branches and disabled images. When a name occurs twice,
// the one visited last is kept.
void collectOverlays(pf::Object& o, TyreChangeHandler& h) {
  if (!o.activeInHierarchy()) return;
  if (auto* img = o.Get<pf::Image>(); img && img->enabled()) {
    if (o.name == "front_tire") {
      h.frontTyreImage = img->ref<pf::Image>();
    } else if (o.name == "back_tire") {
      h.backTyreImage = img->ref<pf::Image>();
    } else if (o.name == "Front_Tyre_Center") {
      h.frontTyreCenterImage = img->ref<pf::Image>();
      pf::log::info("Got it");
    } else if (o.name == "Back_Tyre_Center") {
      h.backTyreCenterImage = img->ref<pf::Image>();
      pf::log::info("Got it");
    }
  }
  for (auto& c : o.children()) collectOverlays(*c, h);
}

void fade(const pf::Ref<pf::Image>& img, float alpha, float seconds, pf::Ease ease, const char* what) {
  if (auto* i = img.get())
    pf::tween::Fade(*i, alpha, seconds)->SetEase(ease);
  else
    pf::log::warn(std::string("tyre change: no ") + what + " overlay; skipped");
}

}  // namespace

void TyreChangeHandler::Start() {
  garage::show(TyreScrollView, false);
  garage::show(StickerScrollView, false);
  garage::show(FuelPipe, false);
  garage::show(Loading, false);
  garage::show(ScrollingBG, false);
  const SelectedVehicle* chosen = SelectedVehicle::instance.get();
  if (chosen)
    for (auto& car : Cars)
      if (car && car->name == chosen->selectedVehicle) {
        // Shown before the overlays are collected, since the search passes over inactive objects.
        garage::show(car, true);
        ActiveCar = car;
      }
  pf::Object* active = ActiveCar.get();
  if (!active) {
    pf::log::warn("tyre change: no vehicle matches the stored name; nothing to fit");
    return;
  }
  collectOverlays(*active, *this);
  // A fade of zero seconds to opacity 0 hides the overlays until a choice is fitted.
  for (auto* overlay : {&frontTyreImage, &backTyreImage, &frontTyreCenterImage, &backTyreCenterImage})
    fade(*overlay, 0, 0, pf::Ease::Default, "wheel");
}

float TyreChangeHandler::AnimationLengthFinder(pf::Object* o, const std::string& AnimationName) {
  return garage::animationLength(o, AnimationName);
}

void TyreChangeHandler::showList(const pf::Ref<pf::Object>& list) {
  // Compares addresses, so `list` must be one of these three members; a copy would hide them all.
  for (auto* l : {&TyreScrollView, &TyreCenterScrollView, &StickerScrollView}) garage::show(*l, l == &list);
  garage::play("ButtonSound");
}

void TyreChangeHandler::TyreButtonPressed() { showList(TyreScrollView); }
void TyreChangeHandler::TyreCenterButtonPressed() { showList(TyreCenterScrollView); }
void TyreChangeHandler::StickerButtonPressed() { showList(StickerScrollView); }

void TyreChangeHandler::fit(const std::vector<NamedSprite>& choices, const std::string& name,
                            pf::Ref<pf::Image>& front, pf::Ref<pf::Image>& back, bool tyre) {
  // The search does not stop at the first match: with duplicate names each is applied in turn and
  // the last sprite stays.
  for (auto& choice : choices) {
    if (choice.name != name) continue;
    for (auto* overlay : {&front, &back}) {
      // The sprite is set before the fade, so the new picture is the one that appears. An overlay
      // already at full opacity simply changes its picture.
      if (auto* img = overlay->get()) img->setSprite(choice.sprite);
      fade(*overlay, 1, kFitSeconds, pf::Ease::Linear, tyre ? "tyre" : "rim");
    }
    garage::play("TyreCenter");
    // Rims do not count: only a tyre opens the way to the drive-off.
    if (tyre) ifTyreAdded = true;
  }
}

void TyreChangeHandler::TyreChange(const std::string& TyreName) {
  fit(Tyres, TyreName, frontTyreImage, backTyreImage, true);
}

void TyreChangeHandler::TyreCenterChange(const std::string& TyreName) {
  fit(TyresCenter, TyreName, frontTyreCenterImage, backTyreCenterImage, false);
}

void TyreChangeHandler::ApplySticker(const std::string& StickerName) {
  pf::Object* sets = pf::Find(kStickers);
  if (!sets) {
    pf::log::warn("tyre change: no sticker sets shown; '" + StickerName + "' skipped");
    return;
  }
  const size_t count = sets->childCount();
  bool found = false;
  for (size_t i = 0; i < count; ++i) {
    pf::Object* set = sets->child(i);
    if (!set) continue;
    bool chosen = set->name == StickerName;
    found = found || chosen;
    for (auto& part : set->children()) {
      auto* img = part->Get<pf::Image>();
      if (!img) continue;
      // Sets that were not chosen fade out, so one design shows at a time. An unknown name
      // therefore fades out every set and leaves the count alone.
      pf::tween::Fade(*img, chosen ? 1.f : 0.f, kStickerSeconds);
      // Played for each image, so a set with three images starts the sound three times.
      if (chosen) garage::play("Sticker");
    }
  }
  if (found) ++stickers_;
}

void TyreChangeHandler::FuelButtonPressed() {
  garage::show(TyreScrollView, false);
  garage::show(TyreCenterScrollView, false);
  garage::show(StickerScrollView, false);
  garage::play("ButtonSound");
  // A press during fuelling still closes the lists but does not start a second sequence.
  if (isFuelActive) return;
  isFuelActive = true;
  garage::show(FuelPipe, true);
  // The length is 0 when the pipe or its clip is missing; the sequence then waits 0 s and still
  // counts as a fuelling.
  StartCoroutine(FuelSequence(AnimationLengthFinder(FuelPipe.get(), kFuelClip)));
}

pf::Task TyreChangeHandler::FuelSequence(float length) {
  co_await pf::WaitSeconds(length);
  garage::show(FuelPipe, false);
  isFuelActive = false;
  ++fuels_;
}

void TyreChangeHandler::nextScene() {
  // Without a tyre the press gives only the button sound.
  if (ifTyreAdded) StartCoroutine(LoadAdWithMovingCar());
  garage::play("ButtonSound");
}

pf::Task TyreChangeHandler::LoadAdWithMovingCar() {
  garage::show(Loading, true);
  pf::Ads::ShowInterstitial(pf::Ads::Interstitial::LevelComplete);
  // The loading panel covers the screen for this wait; AnimateCar takes it away again.
  co_await pf::WaitSeconds(kDriveOffWait);
  AnimateCar();
}

void TyreChangeHandler::AnimateCar() {
  garage::show(Loading, false);
  garage::show(TyreScrollView, false);
  garage::show(TyreCenterScrollView, false);
  garage::show(StickerScrollView, false);
  ++driveOffs_;
  // A missing car does not end the drive-off, because the later stages hang on the bar and not on
  // the car.
  if (auto* car = ActiveCar.get())
    pf::tween::MoveLocalY(*car, kCarDownY, kCarDownSeconds)->SetEase(pf::Ease::Linear).SetSnapping(true);
  else
    pf::log::warn("tyre change: no active vehicle to bring down");
  pf::Object* bar = PoleBar.get();
  if (!bar) {
    pf::log::warn("tyre change: no pole bar; the drive-off stops here");
    return;
  }
  // The handler may be gone when the bar arrives, so the callback checks this reference before
  // using any member.
  auto self = ref<TyreChangeHandler>();
  pf::tween::MoveLocalY(*bar, kBarDownY, kBarDownSeconds)->SetSnapping(true).OnComplete([self] {
    TyreChangeHandler* h = self.get();
    if (!h) return;
    if (auto* pole = h->Pole.get()) pf::tween::MoveLocalX(*pole, kPoleAwayX, kPoleAwaySeconds)->SetSnapping(true);
    pf::Object* scenery = h->ScrollingBG.get();
    if (!scenery) {
      pf::log::warn("tyre change: no scrolling background; nothing scrolls");
      return;
    }
    // Shown before its tiles fade in.
    garage::show(scenery, true);
    for (auto& tile : scenery->children()) {
      auto* img = tile->Get<pf::Image>();
      if (!img) continue;
      // Each tile's fade ends by setting the same flags, so repeats do no harm, but with no image
      // among the tiles nothing starts moving.
      pf::tween::Fade(*img, 1, kSceneryFadeSeconds)->OnComplete([] {
        RotateTire::Rotate = true;
        if (auto* bg = ScrollingBackground::instance.get())
          bg->BackGroundMovement = true;
        else
          pf::log::warn("tyre change: no ScrollingBackground; the road stays");
        OneLastCheck::poolBGImages = true;
      });
    }
  });
}

void TyreChangeHandler::GarageButtonpressed(const std::string& scene) {
  StartCoroutine(LeaveTo(scene));
  garage::play("ButtonSound");
}

// By value, so the scene name survives the wait.
pf::Task TyreChangeHandler::LeaveTo(std::string scene) {
  garage::show(Loading, true);
  co_await pf::WaitSeconds(kLeaveWait);
  pf::Engine::get().LoadScene(scene);
}
