/*
 * Sets up a board from the choice held in the preferences: the tag picks the size, and the stored
 * path gives both the complete picture and the prefix of the piece pictures. Awake must run before
 * Start, as it decides whether this controller takes the instance slot or leaves the board alone.
 * Shuffling later works on the size that assignPieces activated.
 */
#include "puzzle/gameplay_manager.h"

#include <algorithm>

#include "platform/prefs/prefs.h"
#include "puzzle/puzzle_pictures.h"

void GameplayManager::Awake() { standingDown_ = !claim(instance, *this); }

void GameplayManager::OnDestroy() {
  // A controller that stood down leaves the live one's slot alone.
  if (instance.get() == this) instance.reset();
}

std::string GameplayManager::trimmedPath(std::string_view stored) {
  if (stored.size() <= kStoredPrefix) return {};
  std::string_view rest = stored.substr(kStoredPrefix);
  // "a/b.png" becomes "a/b"; with no dot, find gives npos and the whole rest is kept.
  return std::string(rest.substr(0, rest.find('.')));
}

std::string GameplayManager::piecePrefix(std::string_view tag, std::string_view trimmed) {
  const bool longPath = trimmed.size() >= 30;
  std::size_t k = 0;
  if (tag == "2by3")
    k = 25;
  else if (tag == "3by4")
    k = longPath ? 28 : 27;
  else if (tag == "4by4" || tag == "5by5")
    k = longPath ? 27 : 26;
  return std::string(trimmed.substr(0, std::min(k, trimmed.size())));
}

void GameplayManager::Start() {
  if (standingDown_) return;
  const pf::Prefs& prefs = pf::Prefs::instance();
  const std::string tag = prefs.GetString(puzzle::kSelectedPuzzle);
  path_ = prefs.GetString(puzzle::kSelectedPuzzlePath);
  const std::string trimmed = trimmedPath(path_);
  if (const puzzle::PuzzleSize* s = puzzle::sizeOf(tag)) {
    showBoard(*s);
    assignPieces(*s, piecePrefix(tag, trimmed));
  }
  if (auto* img = loadImage_.get()) img->setSprite(puzzle::PuzzlePictures::find(trimmed));
}

void GameplayManager::assignPieces(const puzzle::PuzzleSize& s, const std::string& prefix) {
  activate(s);
  std::vector<pf::Ref<pf::Image>>& pieces = list(indexOf(s));
  const std::vector<int> order = drawOrder(int(pieces.size()));
  for (std::size_t i = 0; i < order.size(); ++i) {
    pf::Image* img = pieces[i].get();
    if (!img) continue;
    // The order counts from 0 and the pictures from 1: a drawn 0 takes the picture ending in 1 and
    // the name Puzzle1.
    const int a = order[i] + 1;
    img->setSprite(puzzle::PuzzlePictures::find(prefix + std::to_string(a)));
    img->object()->name = "Puzzle" + std::to_string(a);
    // Must follow setSprite, whose sprite it measures; without a picture the size stays.
    img->SetNativeSize();
  }
}

void GameplayManager::ShufflePuzzle(std::vector<pf::Ref<pf::Image>>& pieces) {
  const std::vector<int> order = drawOrder(int(pieces.size()));
  for (std::size_t i = 0; i < order.size(); ++i) {
    pf::Image* a = pieces[i].get();
    pf::Image* b = pieces[std::size_t(order[i])].get();
    if (!a || !b || a == b) continue;
    const pf::Vec3 pa = a->object()->position();
    a->object()->setPosition(b->object()->position());
    b->object()->setPosition(pa);
  }
}

void GameplayManager::CheckActivatedPuzzles() {
  if (const puzzle::PuzzleSize* s = activeSize()) ShufflePuzzle(list(indexOf(*s)));
}

pf::Task GameplayManager::waitAndShuffle() {
  // The size is looked up after the wait, not before it.
  co_await pf::WaitSeconds(kShuffleWait);
  CheckActivatedPuzzles();
}
