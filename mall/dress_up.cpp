// The dress-up store of the second mall scene, in the quick-mart slot: the child picks
// a dress (one is always chosen), shoes and a bag, then sees the outfit put together.
#include <string>

#include "mall/mall_controller.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "shell/constants.h"

namespace {
constexpr float kResultLeave = 2;  // BackFromQuick -> the result goes
// Hides the highlight of the old choice (if any) and shows the new one.
void moveHighlight(const MallController::Images& bg, int& chosen, int i) {
  if (chosen >= 0 && size_t(chosen) < bg.size())
    if (auto* img = bg[size_t(chosen)].get()) img->object()->SetActive(false);
  if (auto* img = bg[size_t(i)].get()) img->object()->SetActive(true);
  chosen = i;
}
}  // namespace

void MallController::ResetQuickMart() {
  if (traits_.secondScene)
    resetDressUp();
  else
    resetQuickMartStore();
}

void MallController::resetDressUp() {
  show(Q_loadingPanel, false);
  show(dressupPanel, true);
  show(congratsPanel, false);
  statics_.currentIndex = 0;
  statics_.currentShoesIndex = -1;
  statics_.currentBagIndex = -1;
  for (const Images* list : {&dressItemsBG, &shoesItemsBG, &bagItemsBG, &dresses, &shoes, &bags})
    for (auto& img : *list) show(img, false);
  if (!dressItemsBG.empty()) show(dressItemsBG[0], true);  // dress 0 is chosen from the start
  if (DressModel* m = dressModel.get()) m->standOn(false);
  dressModelWears();
}

void MallController::dressModelWears() const {
  const MallStatics& st = statics_;
  if (DressModel* m = dressModel.get()) m->wear(st.currentIndex, st.currentShoesIndex, st.currentBagIndex);
}

void MallController::DressUp(int i) {
  if (!traits_.secondScene) return;
  play(Constants::BUTTON_SOUND);
  if (!inRange("dress", i, dressItemsBG.size())) return;
  moveHighlight(dressItemsBG, statics_.currentIndex, i);
  dressModelWears();
}

void MallController::Shoes(int i) {
  if (!traits_.secondScene) return;
  play(Constants::BUTTON_SOUND);
  if (!inRange("shoes", i, shoesItemsBG.size())) return;
  moveHighlight(shoesItemsBG, statics_.currentShoesIndex, i);
  dressModelWears();
}

void MallController::Bags(int i) {
  if (!traits_.secondScene) return;
  play(Constants::BUTTON_SOUND);
  if (!inRange("bag", i, bagItemsBG.size())) return;
  moveHighlight(bagItemsBG, statics_.currentBagIndex, i);
  dressModelWears();
}

void MallController::ShowDressedUp() {
  if (!traits_.secondScene) return;
  play(Constants::DONE_SOUND);
  show(Q_loadingPanel, true);
  show(dressupPanel, false);
  StartCoroutine(asyncQkWait(visit_));
}

pf::Task MallController::asyncQkWait(int visit) {
  co_await pf::WaitRealtime(2);
  if (!current(visit)) co_return;
  const MallStatics& st = statics_;
  if (st.currentShoesIndex != -1 && size_t(st.currentShoesIndex) < shoes.size())
    show(shoes[size_t(st.currentShoesIndex)], true);
  if (st.currentBagIndex != -1 && size_t(st.currentBagIndex) < bags.size())
    show(bags[size_t(st.currentBagIndex)], true);
  if (st.currentIndex >= 0 && size_t(st.currentIndex) < dresses.size()) show(dresses[size_t(st.currentIndex)], true);
  // She steps behind the result pictures, which show her outfit.
  if (DressModel* m = dressModel.get()) m->standOn(true);
  show(congratsPanel, true);
  show(Q_loadingPanel, false);
  say("look");
  // The outfit bounces: the girl with the pictures on her, or the dress alone.
  pf::Object* outfit = nullptr;
  if (DressModel* m = dressModel.get())
    outfit = m->object()->parent();
  else if (st.currentIndex >= 0 && size_t(st.currentIndex) < dresses.size())
    if (auto* d = dresses[size_t(st.currentIndex)].get()) outfit = d->object();
  celebrate(dressCelebration, outfit, kResultLeave);
}

void MallController::BackFromQuick() {
  if (!traits_.secondScene) return;
  play(Constants::BUTTON_SOUND);
  StartCoroutine(asyncResetQuick(visit_));
}
