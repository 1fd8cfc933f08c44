/*
 * Makes the per-size fields reachable by one index, so that loops and lookups need no case for
 * each size. showBoard hides all boards and trays and shows one board; activate then shows the
 * matching tray and stores it in ActivePuzzle_, from which activeSize, activeList and activeBoard
 * work out the size. Calling activate first would have its tray hidden again by showBoard.
 */
#include "puzzle/puzzle_board.h"

#include <algorithm>

#include "platform/services/random.h"
#include "shell/stand_down.h"

namespace {
void hide(const pf::Ref<pf::Object>& o) {
  if (auto* p = o.get()) p->SetActive(false);
}

// The four fields of one kind, by size index; const or not, as the board is.
template <class Self>
auto& boardOf(Self& b, std::size_t i) {
  // The order must match puzzle::kSizes, where indexOf takes the index from; the same goes for the
  // two tables below.
  decltype(&b.TwoBy3) all[] = {&b.TwoBy3, &b.ThreeBy4, &b.FourBy4, &b.FiveBy5};
  return *all[i];
}
template <class Self>
auto& listOf(Self& b, std::size_t i) {
  decltype(&b.Puzzles2by3) all[] = {&b.Puzzles2by3, &b.Puzzles3by4, &b.Puzzles4by4, &b.Puzzles5by5};
  return *all[i];
}
template <class Self>
auto& trayOf(Self& b, std::size_t i) {
  decltype(&b.Puzzles2by3Obj) all[] = {&b.Puzzles2by3Obj, &b.Puzzles3by4Obj, &b.Puzzles4by4Obj, &b.Puzzles5by5Obj};
  return *all[i];
}

}  // namespace

pf::Ref<pf::Object>& PuzzleBoard::board(std::size_t i) { return boardOf(*this, i); }
std::vector<pf::Ref<pf::Image>>& PuzzleBoard::list(std::size_t i) { return listOf(*this, i); }
pf::Ref<pf::Object>& PuzzleBoard::tray(std::size_t i) { return trayOf(*this, i); }

void PuzzleBoard::MakeAllFalse() {
  for (std::size_t i = 0; i < puzzle::kSizes.size(); ++i) hide(board(i));
}

void PuzzleBoard::MakeAllPuzzlePiecesFalse() {
  for (std::size_t i = 0; i < puzzle::kSizes.size(); ++i) hide(tray(i));
}

const puzzle::PuzzleSize* PuzzleBoard::activeSize() const {
  const pf::Object* active = ActivePuzzle_.get();
  // Without this, a null active tray would match the first empty tray field.
  if (!active) return nullptr;
  for (std::size_t i = 0; i < puzzle::kSizes.size(); ++i)
    if (trayOf(*this, i).get() == active) return &puzzle::kSizes[i];
  return nullptr;
}

const std::vector<pf::Ref<pf::Image>>* PuzzleBoard::activeList() const {
  const puzzle::PuzzleSize* s = activeSize();
  return s ? &listOf(*this, indexOf(*s)) : nullptr;
}

pf::Object* PuzzleBoard::activeBoard() const {
  const puzzle::PuzzleSize* s = activeSize();
  return s ? boardOf(*this, indexOf(*s)).get() : nullptr;
}

// Marks each number as drawn and tries again on a repeat: for n = 3, draws of 2, 2, 0, 1 give 2,
// 0, 1. Repeats use up draws of the random source, so another shuffling method would shift what
// later draws give. Zero or a negative n gives an empty list.
std::vector<int> PuzzleBoard::drawOrder(int n) {
  std::vector<int> order;
  std::vector<bool> drawn(std::size_t(std::max(n, 0)), false);
  while (int(order.size()) < n) {
    const int a = pf::Random::Range(0, n);
    if (drawn[std::size_t(a)]) continue;  // drawn before: draw again for the same place
    drawn[std::size_t(a)] = true;
    order.push_back(a);
  }
  return order;
}

void PuzzleBoard::showBoard(const puzzle::PuzzleSize& s) {
  MakeAllFalse();
  MakeAllPuzzlePiecesFalse();
  pf::Object* b = board(indexOf(s)).get();
  if (!b) return;
  b->SetActive(true);
  if (auto* img = b->Get<pf::Image>()) loadImage_ = img->ref<pf::Image>();
}

void PuzzleBoard::activate(const puzzle::PuzzleSize& s) {
  pf::Object* t = tray(indexOf(s)).get();
  if (t) t->SetActive(true);
  // A size without a tray clears it, and activeSize then gives nullptr.
  ActivePuzzle_ = t ? t->ref() : pf::Ref<pf::Object>();
}

void PuzzleBoard::standDown(const pf::Component& live, const char* what) {
  ::standDown(*this, live, std::string("a second ") + what + " stands down");
}
