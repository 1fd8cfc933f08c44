/*
 * Runs the puzzle board from the stored choice to the win panel. Start() checks the choice and its
 * pictures, sets path_ and folderName_, then fills the tray through the loader for that size. Each
 * piece a slot reports comes in through CheckActivatedPuzzles(), which lowers shuffleCount_ and
 * passes it to CheckIfCompleted(); at zero the final picture, the stored progress and the win
 * panel follow. Reset and next puzzle rebuild nothing in place: they reload the scene, and the new
 * Start() reads the preferences again.
 */
#include "puzzle/test_script.h"

#include "garage/drag_objects.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "puzzle/puzzle_pictures.h"
#include "shell/constants.h"
#include "shell/screen/celebration.h"

namespace {
void show(const pf::Ref<pf::Object>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}
void reloadActiveScene() {
  auto& e = pf::Engine::get();
  e.LoadScene(e.activeScene().name());
}
}  // namespace

// The order must match puzzle::kSizes, because loadPieces() passes the size's index there; i must
// be below 4.
pf::Ref<pf::Object>& TestScript::prefab(std::size_t i) {
  pf::Ref<pf::Object>* all[] = {&imagePrefab2by3, &imagePrefab3by4, &imagePrefab4by4, &imagePrefab5by5};
  return *all[i];
}

// Same order as prefab(), so that a template and its tray belong to one size.
pf::Ref<pf::Object>& TestScript::container(std::size_t i) {
  pf::Ref<pf::Object>* all[] = {&content2by3, &content3by4, &content4by4, &content5by5};
  return *all[i];
}

// Start() reads this flag, so a board that fails to claim the shared instance builds nothing.
void TestScript::Awake() { standingDown_ = !claim(instance, *this); }

void TestScript::OnDestroy() {
  // A board that stood down must not clear the reference to the one in play.
  if (instance.get() == this) instance.reset();
}

void TestScript::Start() {
  if (standingDown_) return;
  for (std::size_t i = 0; i < puzzle::kSizes.size(); ++i) list(i).assign(std::size_t(puzzle::kSizes[i].pieces), {});
  show(ResetButton, false);
  show(WinPanel, false);

  std::string why;
  const std::optional<puzzle::Choice> choice = puzzle::readChoice(why);
  if (!choice) return backToChoice(why);
  // Every picture is there before anything is built: a missing piece would leave a
  // board that can never be finished.
  if (auto gone = puzzle::PuzzlePictures::missing(*choice); !gone.empty())
    return backToChoice("puzzle " + choice->tag + "/" + choice->folder + " has no picture " + gone.front() + " (" +
                        std::to_string(gone.size()) + " missing)");

  // Needs no null check: readChoice() returns only tags that sizeOf() finds.
  const puzzle::PuzzleSize& size = *puzzle::sizeOf(choice->tag);
  path_ = puzzle::folderPath(choice->tag, choice->folder);
  // Must be set before LoadImage() and LoadFinalImage(), which both add it to the path to name the
  // complete picture.
  folderName_ = choice->folder;
  showBoard(size);
  switch (indexOf(size)) {
    case 0: LoadPuzzle2by3Images(path_); break;
    case 1: LoadPuzzle3by4Images(path_); break;
    case 2: LoadPuzzle4by4Images(path_); break;
    default: LoadPuzzle5by5Images(path_); break;
  }
  LoadImage(path_);
}

void TestScript::backToChoice(const std::string& why) {
  pf::log::warn("puzzle board: " + why + "; back to the puzzle choice");
  pf::Engine::get().LoadScene(SceneNames::PuzzleSelection);
}

void TestScript::LoadImage(const std::string& path) {
  if (auto* img = loadImage_.get()) img->setSprite(puzzle::PuzzlePictures::find(path + folderName_ + "A"));
}

void TestScript::LoadPuzzle2by3Images(const std::string& path) { loadPieces(puzzle::kSizes[0], path); }
void TestScript::LoadPuzzle3by4Images(const std::string& path) { loadPieces(puzzle::kSizes[1], path); }
void TestScript::LoadPuzzle4by4Images(const std::string& path) { loadPieces(puzzle::kSizes[2], path); }
void TestScript::LoadPuzzle5by5Images(const std::string& path) { loadPieces(puzzle::kSizes[3], path); }

void TestScript::loadPieces(const puzzle::PuzzleSize& s, const std::string& path) {
  const std::size_t at = indexOf(s);
  shuffleCount_ = s.pieces;
  activate(s);
  pf::Object* tmpl = prefab(at).get();
  pf::Object* into = container(at).get();
  if (!tmpl || !into) {
    pf::log::warn("puzzle board: no piece template or tray for " + std::string(s.tag));
    return;
  }
  std::vector<pf::Ref<pf::Image>>& pieces = list(at);
  pieces.assign(std::size_t(s.pieces), {});
  const std::vector<int> order = drawOrder(s.pieces);
  // i is the place in the tray and a the piece's number: an entry of 0 gives picture "1" and the
  // name "Puzzle1".
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int a = order[i] + 1;
    pf::Object* copy = pf::Instantiate(*tmpl, into);
    auto* img = copy ? copy->Get<pf::Image>() : nullptr;
    if (!img) continue;
    // Kept in tray order, which is the order pieceToPlace() searches.
    pieces[i] = img->ref<pf::Image>();
    img->setSprite(puzzle::PuzzlePictures::find(path + std::to_string(a)));
    // The name ties a piece to its slot: slotFor() looks it up just below and TriggerHandler
    // compares it on contact, so it has to be set first.
    copy->name = "Puzzle" + std::to_string(a);
    copy->localScale = tmpl->localScale;
    img->SetNativeSize();
    // A tap carries the piece onto its own slot, along the path a drop takes.
    if (auto* drag = copy->Get<DragObject2>()) drag->tapTarget = slotFor(copy) ? slotFor(copy)->ref() : nullptr;
  }
}

pf::Object* TestScript::slotFor(const pf::Object* piece) const {
  pf::Object* b = activeBoard();
  return b && piece ? b->FindChild(piece->name) : nullptr;
}

// Skips pieces already destroyed and those whose dragging TriggerHandler has switched off, so a
// piece whose slot is still gliding home is not offered again.
pf::Object* TestScript::pieceToPlace() const {
  const auto* pieces = activeList();
  if (!pieces) return nullptr;
  for (const auto& p : *pieces) {
    const pf::Image* img = p.get();
    if (!img || !img->object()) continue;
    const auto* drag = img->object()->Get<DragObject2>();
    if (drag && drag->enabled()) return img->object();
  }
  return nullptr;
}

// Finds the piece by its Image in the active list; an object that is not listed, or has no Image,
// leaves the count alone. On a "2by3" board the first piece brings it from 6 to 5.
void TestScript::CheckActivatedPuzzles(pf::Object* piece) {
  const auto* pieces = activeList();
  const pf::Image* img = piece ? piece->Get<pf::Image>() : nullptr;
  if (!pieces || !img) return;
  for (const auto& p : *pieces) {
    if (p.get() != img) continue;
    pf::Destroy(piece);
    --shuffleCount_;
    CheckIfCompleted(shuffleCount_);
  }
}

void TestScript::CheckIfCompleted(int remaining) {
  // The reset button first appears once a piece has been placed and others remain.
  if (remaining > 0) {
    show(ResetButton, true);
    return;
  }
  // Stores the progress too, so that is done before the win panel and the ad come up.
  LoadFinalImage();
  ShowWinPanel();
  pf::Ads::ShowInterstitial(pf::Ads::Interstitial::LevelComplete);
  if (auto* c = winCelebration.get()) c->play(FinalImage ? FinalImage->object() : nullptr, Celebration::kLongest);
}

// The progress is stored even when FinalImage is not set. Folder "2" of "4by4" is saved as
// "4by42".
void TestScript::LoadFinalImage() {
  if (pf::Image* img = FinalImage.get()) {
    img->setSprite(puzzle::PuzzlePictures::find(path_ + folderName_ + "A"));
    img->object()->SetActive(true);
    if (auto* a = img->object()->Get<pf::AudioSource>()) a->Play();
    pf::tween::Fade(*img, 1, kFinalFade);
    pf::tween::Fill(*img, 1, kFinalFade);
  }
  // The board that was played names the puzzle, never the stored image tag.
  if (const puzzle::PuzzleSize* s = activeSize())
    pf::Prefs::instance().SetString(puzzle::progressKey(s->tag, folderName_), puzzle::kCompleted);
}

void TestScript::ShowWinPanel() {
  show(ResetButton, false);
  pf::Object* panel = WinPanel.get();
  if (!panel) return;
  panel->SetActive(true);
  // The next-level button appears only when the panel has finished growing. The callback holds a
  // reference instead of this, as the board may be gone by then.
  pf::tween::Scale(*panel, 1, kPanelGrow)->OnComplete([self = ref<TestScript>()] {
    TestScript* t = self.get();
    if (!t) return;
    if (pf::Object* star = t->WinStar.get())
      pf::tween::Scale(*star, kStarScale, kStarPulse)->SetLoops(-1, pf::LoopType::Yoyo);
    show(t->NextLevelButton, true);
  });
}

// The stored choice is unchanged, so the same puzzle comes back with its pieces drawn in a new
// order.
void TestScript::ResetPuzzle() { reloadActiveScene(); }

void TestScript::BackToLevelSelection() {
  pf::Object* panel = LeavePanel.get();
  if (!panel) return;
  panel->SetActive(true);
  pf::tween::Scale(*panel, 1, kPanelGrow);
}

void TestScript::YesLeaveBtn() { pf::Engine::get().LoadScene(SceneNames::PuzzleSelection); }

void TestScript::NoLeaveBtn() { show(LeavePanel, false); }

void TestScript::NextPuzzle() {
  const puzzle::PuzzleSize* s = activeSize();
  if (!s) return;
  // Must be stored before the reload, since the next Start() takes its puzzle from the
  // preferences. After "3by4" folder 12 that is "4by4" folder 1.
  puzzle::storeChoice(puzzle::nextPuzzle(s->tag, folderName_));
  reloadActiveScene();
}
