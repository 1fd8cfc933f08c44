/*
 * Runs one restocking round per showing of the floor. OnEnable clears what is pending, refills the
 * shelves and lets Set_Shelf_Empty pick a pair, whose two shelves are kept in currentShelfA and
 * currentShelfB for the later steps. A timed call shows the first button; Fill_Items_Shelf(false)
 * then starts the coroutine that brings the second, and Fill_Items_Shelf(true) ends the round. The
 * round number ties each coroutine to the showing that started it.
 */
#include "mall/pieces/ground_floor_manager.h"

#include <string>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "shell/audio_manager.h"
#include "shell/constants.h"

namespace {
constexpr int kPairs = 4;

void showChild(pf::Object* shelf, size_t k, bool on) {
  if (!shelf) return;
  if (pf::Object* c = shelf->child(k)) c->SetActive(on);
}
void showGoods(pf::Object* shelf, bool on) { showChild(shelf, 0, on); }
void showFillButton(pf::Object* shelf, bool on) { showChild(shelf, 1, on); }
}  // namespace

SMGroundFloorManager::SMGroundFloorManager() {
  RegisterMethod("ShowFirstFillItemButton", [this] { ShowFirstFillItemButton(); });
}

SMGroundFloorManager::SMGroundFloorManager(const SMGroundFloorManager& o)
    : Component(o), shelfA(o.shelfA), shelfB(o.shelfB), shelfC(o.shelfC), shelfD(o.shelfD), shelfE(o.shelfE),
      shelfF(o.shelfF), shelfG(o.shelfG), shelfH(o.shelfH), girlsCh(o.girlsCh), _larkiAnim(o._larkiAnim),
      fadeAnim(o.fadeAnim), secondFloorBtn(o.secondFloorBtn), isTest(o.isTest), shelfNo(o.shelfNo),
      celebration(o.celebration) {
  // Registered again for the copy, since the lambda captures this and must act on the copy's own
  // shelves.
  RegisterMethod("ShowFirstFillItemButton", [this] { ShowFirstFillItemButton(); });
}

// An unset shelf stays in the list as null, so that pair p is still found at 2p and 2p + 1;
// showChild skips nulls.
std::vector<pf::Object*> SMGroundFloorManager::shelves() const {
  return {shelfA.get(), shelfB.get(), shelfC.get(), shelfD.get(),
          shelfE.get(), shelfF.get(), shelfG.get(), shelfH.get()};
}

// Set up on every showing, not once per scene: a second visit to the floor would
// otherwise find full shelves and no task, or a second button that never comes.
void SMGroundFloorManager::OnEnable() {
  // A coroutine from an earlier round sees a different number after its wait and ends without
  // touching the new pair.
  ++round_;
  CancelInvoke("ShowFirstFillItemButton");
  StopAllCoroutines();
  // Must come before Set_Shelf_Empty, which hides the goods of the new pair; the other way round,
  // they would be shown again.
  restock();
  Set_Shelf_Empty();
}

void SMGroundFloorManager::restock() {
  for (pf::Object* s : shelves()) {
    showGoods(s, true);
    showFillButton(s, false);
  }
  if (pf::Object* up = secondFloorBtn.get()) up->SetActive(false);
}

void SMGroundFloorManager::Set_Shelf_Empty() {
  pairNo = pf::Random::Range(0, kPairs);
  if (isTest) {
    // Only 0 to 3 may replace the drawn pair, because pairNo indexes the shelf list below.
    if (shelfNo >= 0 && shelfNo < kPairs)
      pairNo = shelfNo;
    else
      pf::log::warn("SMGroundFloorManager: shelfNo " + std::to_string(shelfNo) + " is not a pair (0 to 3); pair " +
                    std::to_string(pairNo) + " drawn instead");
  }
  if (pairNo < int(_larkiAnim.size()) && _larkiAnim[size_t(pairNo)]) {
    if (pf::Object* girl = girlsCh.get())
      if (auto* anim = girl->Get<pf::Animator>()) anim->setController(_larkiAnim[size_t(pairNo)]);
  } else {
    pf::log::warn("SMGroundFloorManager: no animation set for pair " + std::to_string(pairNo) +
                  "; the girl keeps hers");
  }
  const std::vector<pf::Object*> all = shelves();
  // Pair 2, for example, takes entries 4 and 5: shelfE and shelfF.
  pf::Object* first = all[size_t(2 * pairNo)];
  pf::Object* second = all[size_t(2 * pairNo + 1)];
  currentShelfA = first ? first->ref() : pf::Ref<pf::Object>{};
  currentShelfB = second ? second->ref() : pf::Ref<pf::Object>{};
  showGoods(first, false);
  showGoods(second, false);
  Invoke("ShowFirstFillItemButton", kFirstButton);
}

void SMGroundFloorManager::ShowFirstFillItemButton() { showFillButton(currentShelfA.get(), true); }

void SMGroundFloorManager::Fill_Items_Shelf(bool isSecond) {
  if (auto* fade = fadeAnim.get()) fade->Play("Fade");
  if (!isSecond) {
    showFillButton(currentShelfA.get(), false);
    showGoods(currentShelfA.get(), true);
    // The round is passed by value, so the coroutine keeps the number it started with while round_
    // moves on.
    StartCoroutine(PlaySecondAnim(round_));
    AudioManager::playIn(Constants::RESTOCK_SOUND);
  } else {
    showGoods(currentShelfB.get(), true);
    showFillButton(currentShelfB.get(), false);
    if (pf::Object* up = secondFloorBtn.get()) up->SetActive(true);
    AudioManager::playIn(Constants::DONE_SOUND);
    pf::Engine::get().audio().say("well_done");
    if (auto* stars = celebration.get()) stars->play(currentShelfB.get(), Celebration::kLongest, currentShelfB.get());
  }
}

pf::Task SMGroundFloorManager::PlaySecondAnim(int round) {
  co_await pf::WaitSeconds(kSecondAnim);
  if (round != round_) co_return;
  if (pf::Object* girl = girlsCh.get())
    if (auto* anim = girl->Get<pf::Animator>()) anim->Play("GirlAnim2");
  co_await pf::WaitSeconds(kSecondButton);
  // Checked after each wait, as the floor may have been shown again meanwhile and currentShelfB
  // may name another shelf.
  if (round != round_) co_return;
  showFillButton(currentShelfB.get(), true);
}
