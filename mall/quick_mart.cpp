// The first scene's quick mart, a sorting task in two stages: every expired good into
// the bin, then every fresh good onto its dark outline on the shelf, which lights up;
// the congratulations and the timed close back to the store selection. The goods'
// pieces (mall/pieces/sorting_piece.cpp) report their drops here. The slot's closing
// sequence, asyncResetQuick, is shared with the second scene's dress-up store.
#include <string>

#include "mall/mall_controller.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "shell/constants.h"

namespace {
constexpr double kBinnedWait = 2.4;    // last good binned -> loading panel
constexpr double kStageLoading = 4;    // loading panel -> the fresh goods
constexpr double kCongrats = 2;        // congratulations -> loading panel
constexpr pf::Color kOutline{0, 0, 0, 1};              // a place still empty: the good's silhouette
constexpr pf::Color kPlaced{1, 1, 225.f / 255.f, 1};   // a place filled: the good in a light cream

bool hasPicture(const pf::Ref<pf::Image>& img) { return img && img->sprite; }
}  // namespace

void MallController::resetQuickMartStore() {
  show(Q_loadingPanel, false);
  show(fungusPanel, true);
  // A visit cut short may have left the second stage or the congratulations up.
  show(placementPanel, false);
  show(congratsPanel, false);
  statics_.binIndex = 0;
  statics_.placed = 0;
  for (size_t i = 0; i < quickMartItems.size(); ++i) {
    pf::Image* good = quickMartItems[i].get();
    if (!good) continue;
    if (i < quickMartimages.size()) good->setSprite(quickMartimages[i]);
    good->object()->SetActive(true);
    if (auto* wobble = good->object()->Get<pf::Animator>()) wobble->SetEnabled(true);
  }
  // Every good is back, so is the background behind it.
  for (auto& bg : quickItemsBG) show(bg, true);
  for (auto& b : binItems) show(b, false);
  for (size_t i = 0; i < panelItems.size(); ++i) {
    show(panelItems[i], true);
    if (i < blackItems.size())
      if (auto* outline = blackItems[i].get()) outline->color = kOutline;
  }
}

void MallController::Dump(int i) {
  if (!inRange("quickMartItems", i, quickMartItems.size())) return;
  const size_t k = size_t(i);
  pf::Image* good = quickMartItems[k].get();
  // Only a good still on the shelf can go into the bin: a second report of the same
  // good would count it twice and the stage would never end.
  if (!good || !good->sprite) {
    pf::log::warn(std::string(traits_.name) + ": good " + std::to_string(i) + " is already in the bin; ignored");
    return;
  }
  good->setSprite(nullptr);
  good->object()->SetActive(false);
  if (k < quickItemsBG.size()) show(quickItemsBG[k], false);
  play(Constants::BIN_SOUND);
  if (k < binItems.size())
    if (auto* binned = binItems[k].get()) {
      binned->object()->SetActive(true);
      popIn(*binned->object());
    }
  statics_.binIndex += 1;
  if (statics_.binIndex == int(quickMartItems.size()) && !Constants::complete) {
    Constants::complete = true;
    play(Constants::SUCCESS_SOUND);
    say("well_done");
    if (auto* stars = quickCelebration.get()) {
      pf::Object* bin = pf::FindWithTag("Bin");
      stars->play(bin, float(kBinnedWait), bin);
    }
    StartCoroutine(asyncQuickWait(visit_));
  }
}

pf::Task MallController::asyncQuickWait(int visit) {
  co_await pf::WaitRealtime(kBinnedWait);
  if (!current(visit)) co_return;
  show(Q_loadingPanel, true);
  Constants::complete = false;
  co_await pf::WaitRealtime(kStageLoading);
  if (!current(visit)) co_return;
  show(Q_loadingPanel, false);
  show(fungusPanel, false);
  show(placementPanel, true);
  play(Constants::RESTOCK_SOUND);
  say("fill_shelf");
}

void MallController::Placement(int i) {
  if (!inRange("panelItems", i, panelItems.size()) || !inRange("blackItems", i, blackItems.size())) return;
  const size_t k = size_t(i);
  if (pf::Image* fresh = panelItems[k].get(); fresh && !fresh->object()->activeSelf()) {
    pf::log::warn(std::string(traits_.name) + ": fresh good " + std::to_string(i) + " is already in its place; ignored");
    return;
  }
  if (auto* outline = blackItems[k].get()) {
    outline->color = kPlaced;
    popIn(*outline->object());
  }
  show(panelItems[k], false);
  statics_.placed += 1;
  if (statics_.placed == int(panelItems.size()) && !Constants::complete) {
    Constants::complete = true;
    play(Constants::SUCCESS_SOUND);
    show(fungusPanel, false);
    show(placementPanel, false);
    show(congratsPanel, true);
    say("well_done");
    if (auto* stars = quickCelebration.get()) stars->play(congratsPanel.get(), float(kCongrats), congratsPanel.get());
    StartCoroutine(asyncResetQuick(visit_));
  }
}

// While good c is held the other goods still on the shelf and its own background go;
// at the drop they come back, except what the drop put in the bin.
void MallController::DeactivateQuickItems(int c) {
  for (size_t i = 0; i < quickMartItems.size(); ++i) {
    if (int(i) == c) {
      if (i < quickItemsBG.size()) show(quickItemsBG[i], false);
    } else if (hasPicture(quickMartItems[i])) {
      show(quickMartItems[i], false);
    }
  }
}

void MallController::ActivateQuickItems(int c) {
  for (size_t i = 0; i < quickMartItems.size(); ++i) {
    if (!hasPicture(quickMartItems[i])) continue;
    if (int(i) == c) {
      if (i < quickItemsBG.size()) show(quickItemsBG[i], true);
    } else {
      show(quickMartItems[i], true);
    }
  }
}

// First scene: the congratulations for 2 s ("Done" at once), the loading panel, and 4 s
// later the store selection. Second scene (BackFromQuick): the outfit for 2 s, the
// loading panel, and 4 s later the first scene loads.
pf::Task MallController::asyncResetQuick(int visit) {
  Constants::complete = false;
  if (!traits_.secondScene) play(Constants::DONE_SOUND);
  co_await pf::WaitRealtime(kCongrats);
  if (!current(visit)) co_return;
  show(congratsPanel, false);
  show(Q_loadingPanel, true);
  StartCoroutine(asyncLeaveStore(visit, quickMart, &Q_loadingPanel));
}
