/*
 * Carries one round of the catching game from setup to result. OnEnable reads the screen number,
 * target and wanted item from GameVariables, shows the matching items and opens play. Catches
 * arrive through SetCount, which closes play at the target, puts the items back and calls
 * ShowFinishedPanel to store the result. From there ButtonClick_Play moves on to the next screen,
 * while ButtonClick_Leave can abandon a round midway.
 */
#include "house/collect_items.h"

#include "house/game_variables.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"

using house::setShown;

CollectItems* CollectItems::find() {
  auto* c = pf::FindObjectOfType<CollectItems>();
  if (!c) pf::log::warn("no CollectItems in the scene");
  return c;
}

void CollectItems::Start() {
  FallingItemsPos.clear();
  // A missing item still gets a zero entry, so both lists keep the same indexes for
  // ResetPositions.
  for (auto& o : FallingItems) FallingItemsPos.push_back(o ? o->position() : pf::Vec3{});
  FallingItemsPosDecor.clear();
  for (auto& o : FallingItemsDecor) FallingItemsPosDecor.push_back(o ? o->position() : pf::Vec3{});
}

pf::Object* CollectItems::showMarker(const std::vector<pf::Ref<pf::Object>>& list, int n, const char* what) {
  if (n >= 1 && n <= int(list.size())) {
    setShown(list[size_t(n - 1)], true);
    return list[size_t(n - 1)].get();
  }
  pf::log::warn(std::string("CollectItems: no ") + what + " marker for item " + std::to_string(n));
  return nullptr;
}

void CollectItems::OnEnable() {
  switch_.reset();
  GameVariables* gv = GameVariables::find();
  // Without GameVariables this is 0, so neither branch below that reads through gv is entered.
  ScreenNo = gv ? gv->CurrentScreen : 0;
  TotalCount = gv ? gv->CurrentTotal : TotalCount;
  if (auto* t = ItemCount.get()) t->setText("0");
  Count = 0;
  setShown(MiniGame, true);
  for (auto& o : FinishedItemsMixture) setShown(o, false);
  for (auto& o : FinishedItemsDecor) setShown(o, false);
  if (ScreenNo == 2) {
    showMarker(FinishedItemsDecor, gv->CurrentlyFinishedDecor, "decoration");
    for (auto& o : FallingItems) setShown(o, false);
    for (auto& o : FallingItemsDecor) setShown(o, true);
  } else if (ScreenNo == 1) {
    showMarker(FinishedItemsMixture, gv->CurrentlyFinishedMixture, "mixture");
    for (auto& o : FallingItems) setShown(o, true);
    for (auto& o : FallingItemsDecor) setShown(o, false);
  }
  playing_ = true;
  house::say("house_catch");
}

void CollectItems::showCount() {
  if (!NegativeCount)
    if (auto* t = ItemCount.get()) t->setText(std::to_string(Count));
}

// The count is floored before it is compared: at 1, a wrong catch of -2 gives 0. With a target of
// 10, the catch that makes 10 clears playing_ first, so the finish runs once.
bool CollectItems::SetCount(int inc) {
  if (!playing_) return false;  // a catch after the end (in the same step) counts nothing
  Count = std::max(0, Count + inc);
  showCount();
  if (Count != TotalCount) return false;
  playing_ = false;
  Speed = kStartSpeed;
  setShown(MiniGame, false);
  ResetPositions();
  ShowFinishedPanel();
  return true;
}

// The limit is tested before adding, so the defaults give 500, 800, 1100 and then no further rise.
// The argument has no effect.
void CollectItems::IncSpeed(bool) {
  if (Speed <= MaxSpeed) Speed += Increment;
}

// Bounded by both lists, because the saved positions are empty until Start has run.
void CollectItems::ResetPositions() {
  for (size_t i = 0; i < FallingItems.size() && i < FallingItemsPos.size(); ++i)
    if (auto* o = FallingItems[i].get()) o->setPosition(FallingItemsPos[i]);
  for (size_t i = 0; i < FallingItemsDecor.size() && i < FallingItemsPosDecor.size(); ++i)
    if (auto* o = FallingItemsDecor[i].get()) o->setPosition(FallingItemsPosDecor[i]);
}

void CollectItems::ShowFinishedPanel() {
  // Hides all collected markers first, so one from an earlier round does not stay beside the new
  // one.
  for (auto& o : FinishedItemsMixture1) setShown(o, false);
  for (auto& o : FinishedItemsDecor1) setShown(o, false);
  GameVariables* gv = GameVariables::find();
  pf::Object* collected = nullptr;
  if (gv && ScreenNo == 1) {
    int n = gv->CurrentlyFinishedMixture;
    gv->SetInventoryMixtureCount(n, TotalCount);
    collected = showMarker(FinishedItemsMixture1, n, "collected mixture");
  } else if (gv && ScreenNo == 2) {
    int n = gv->CurrentlyFinishedDecor;
    gv->SetInventoryDecorCount(n, TotalCount);
    collected = showMarker(FinishedItemsDecor1, n, "collected decoration");
  }
  if (auto* t = ItemTotalCount.get()) t->setText(std::to_string(TotalCount));
  // The panel praises the child itself as it shows (its screen prompt).
  setShown(PanelGoodJob, true);
  if (auto* c = celebration.get()) c->play(collected, Celebration::kLongest);
}

void CollectItems::CloseAll() {
  setShown(PanelGoodJob, false);
  setShown(Loading, false);
  setShown(object()->ref(), false);
}

void CollectItems::ButtonClick_Play() {
  pf::Ref<pf::Object> target = ScreenNo == 2 ? NextScreenDecor : ScreenNo == 1 ? NextScreenMixture : nullptr;
  if (!target) return;
  switch_.start(*this, house::ScreenSwitch::kOverlaySeconds, Loading, object()->ref(), target, {PanelGoodJob});
}

void CollectItems::ButtonClick_Leave(pf::Object* homeScreen) {
  house::playEffect(Constants1::AUDIOBUTTON);
  // If the switch does not start, the round is left untouched; the reset below belongs only to a
  // real departure.
  if (!switch_.start(*this, house::ScreenSwitch::kOverlaySeconds, Loading, object()->ref(),
                     homeScreen ? homeScreen->ref() : pf::Ref<pf::Object>(), {PanelGoodJob}))
    return;
  // The next visit starts as a first one: items at their places, the first speed.
  playing_ = false;
  Speed = kStartSpeed;
  setShown(MiniGame, false);
  ResetPositions();
}
