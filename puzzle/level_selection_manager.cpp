/*
 * Runs the choice of a puzzle from button to board. Start sets the stars from the stored progress;
 * ButtonClicked then raises the overlay, lets record store the picture's tag, folder path and
 * name, stores the size tag and starts the coroutine that shows gamePlay after the wait.
 * rotateCircle_ gates the spinning, since hasUpdate returns it. The size tabs share openList,
 * which keeps RecentActive as the list on show.
 */
#include "puzzle/level_selection_manager.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "puzzle/puzzle_sizes.h"
#include "shell/constants.h"

namespace {
void show(const pf::Ref<pf::Object>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}
}  // namespace

void LevelSelectionManager::Start() {
  show(Loading, false);
  if (auto* c = ProgressCircle.get()) rectTransform_ = c->object()->ref();
  pf::Prefs& prefs = pf::Prefs::instance();
  // The first visit creates 48 keys: one write of the store, not 48.
  pf::Prefs::Batch batch(prefs);
  for (const auto& b : AllPuzzles) {
    pf::Object* button = b.get();
    if (!button) continue;
    const std::string key = puzzle::progressKey(button->tag, button->name);
    bool star = false;
    // A stored value is not overwritten here, so progress survives later visits.
    if (prefs.HasKey(key))
      star = prefs.GetString(key) != puzzle::kNotCompleted;  // any other value, even a number, is a star
    else
      prefs.SetString(key, puzzle::kNotCompleted);
    if (pf::Object* s = button->FindChild(kCompletedStar)) s->SetActive(star);
  }
}

void LevelSelectionManager::Update() {
  if (!rotateCircle_) return;
  if (pf::Object* c = rectTransform_.get()) {
    // Wraps at a full turn: 350 degrees plus 0.05 s at 500 per second is 375, kept as 15.
    c->localRotation = std::fmod(c->localRotation + RotateSpeed_ * pf::Time::deltaTime(), 360.f);
    pf::Engine::get().markDirty();
  }
}

void LevelSelectionManager::ButtonClicked(pf::Object* button) {
  show(Loading, true);
  rotateCircle_ = true;
  if (!record(button ? button->Get<pf::Image>() : nullptr)) {
    // Nothing recorded, so nothing is stored and no board starts.
    rotateCircle_ = false;
    show(Loading, false);
    return;
  }
  // A null button has already failed in record, so its tag can be read here.
  pf::Prefs::instance().SetString(puzzle::kSelectedPuzzle, button->tag);
  StartCoroutine(ShowGamePlay());
}

// Stores the picture's keys alone, without kSelectedPuzzle or a board start.
void LevelSelectionManager::FindSprite(pf::Image* image) { record(image); }

bool LevelSelectionManager::record(pf::Image* image) {
  if (!image || !image->object()) {
    pf::log::info("You didn't selected any object");
    return false;
  }
  const std::string& tag = image->object()->tag;
  const std::string& name = image->object()->name;
  pf::Prefs& prefs = pf::Prefs::instance();
  prefs.SetString(puzzle::kSelectedImageTag, tag);
  prefs.SetString(puzzle::kSelectedPuzzlePath, puzzle::folderPath(tag, name));
  prefs.SetString(puzzle::kFolderName, name);
  return true;
}

pf::Task LevelSelectionManager::ShowGamePlay() {
  show(Loading, true);
  co_await pf::WaitSeconds(kShowBoardAfter);
  show(gamePlay, true);
}

void LevelSelectionManager::openList(pf::Object* list) {
  if (!list || list->activeInHierarchy()) return;
  // Hiding comes first: when the list is RecentActive itself, under a hidden parent, the other
  // order would leave it hidden.
  show(RecentActive, false);
  list->SetActive(true);
  RecentActive = list->ref();
}

void LevelSelectionManager::ThreeByThreeButton(pf::Object* list) { openList(list); }
void LevelSelectionManager::FourByFourButton(pf::Object* list) { openList(list); }
void LevelSelectionManager::FiveByFiveButton(pf::Object* list) { openList(list); }
void LevelSelectionManager::DefaultButton(pf::Object* list) { openList(list); }

void LevelSelectionManager::Back() { pf::Engine::get().LoadScene(SceneNames::MainMenu); }

void LevelSelectionManager::LoadScene(const std::string& name) {
  show(Loading, true);
  pf::Engine::get().LoadScene(name);
}
