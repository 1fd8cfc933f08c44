// PuzzleBoard: what the two board controllers (TestScript and the fixed-slot
// GameplayManager) share: the boards and piece trays of the four sizes, the size that
// is being played, the piece order drawn from the game's random source, and the rule
// that the first live controller of a kind becomes its `instance` while a later one
// stands down.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "puzzle/puzzle_sizes.h"

class PuzzleBoard : public pf::Component {
 public:
  pf::Ref<pf::Object> TwoBy3, ThreeBy4, FourBy4, FiveBy5;
  std::vector<pf::Ref<pf::Image>> Puzzles2by3, Puzzles3by4, Puzzles4by4, Puzzles5by5;
  pf::Ref<pf::Object> Puzzles2by3Obj, Puzzles3by4Obj, Puzzles4by4Obj, Puzzles5by5Obj;

  // Hide all four boards, or all four trays.
  void MakeAllFalse();
  void MakeAllPuzzlePiecesFalse();

  // The size being played (the one whose tray is the active one); nullptr before.
  const puzzle::PuzzleSize* activeSize() const;
  // The pieces of the size being played; nullptr before.
  const std::vector<pf::Ref<pf::Image>>* activeList() const;
  // The board of the size being played.
  pf::Object* activeBoard() const;

  // The numbers 0..n-1 in a random order, drawn as the boards always drew them: for each
  // place, a number uniformly from all n, drawn again while it was drawn before.
  static std::vector<int> drawOrder(int n);

 protected:
  // Index of a size in puzzle::kSizes.
  pf::Ref<pf::Object>& board(std::size_t i);
  std::vector<pf::Ref<pf::Image>>& list(std::size_t i);
  pf::Ref<pf::Object>& tray(std::size_t i);
  static std::size_t indexOf(const puzzle::PuzzleSize& s) { return std::size_t(&s - puzzle::kSizes.data()); }

  // Shows the board of the size, hiding the others, and takes its image as loadImage_.
  void showBoard(const puzzle::PuzzleSize& s);
  // Shows the size's tray and makes it the active one.
  void activate(const puzzle::PuzzleSize& s);

  // Becomes `slot` unless another live controller holds it; then stands down (logged).
  template <class T>
  bool claim(pf::Ref<T>& slot, T& self) {
    if (T* live = slot.get(); live && live != &self) {
      standDown(*live, self.typeName());
      return false;
    }
    slot = self.template ref<T>();
    return true;
  }

  pf::Ref<pf::Image> loadImage_;      // the image of the board being played
  pf::Ref<pf::Object> ActivePuzzle_;  // the tray of the size being played
  std::string path_;                  // the puzzle's resource folder, ending in "/"

 private:
  void standDown(const pf::Component& live, const char* what);
};
