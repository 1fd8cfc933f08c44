// GameplayManager: the older board controller, whose pieces are images fixed in the
// scene instead of copies. It reads the picture's path in a longer stored form (a
// 17-character folder prefix, then the resource path, then a file extension), gives
// each fixed piece its picture in a random order, and can shuffle the pieces' places.
// No scene of the game carries it: the choice screen stores the folder form that
// TestScript reads.
//
// The stored path is cut with its lengths checked: a path shorter than the prefix
// leaves nothing, and a piece prefix longer than the trimmed path is the whole of it,
// so a short or odd stored text gives missing pictures, never a crash. Pictures are
// found through the baked index (PuzzlePictures) like the board's.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/coroutine.h"
#include "puzzle/puzzle_board.h"

class GameplayManager : public PuzzleBoard {
  PF_COMPONENT(GameplayManager)
 public:
  static inline pf::Ref<GameplayManager> instance;

  static constexpr std::size_t kStoredPrefix = 17;
  static constexpr float kShuffleWait = 2;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shuffles the pieces of the size being played.
  void CheckActivatedPuzzles();
  pf::Task waitAndShuffle();
  // Swaps the world positions of the list's images in a random order.
  void ShufflePuzzle(std::vector<pf::Ref<pf::Image>>& pieces);

  // The stored path without its first 17 characters, up to its first ".": the
  // resource path of the complete picture.
  static std::string trimmedPath(std::string_view stored);
  // The first K characters of the trimmed path, the prefix of the piece pictures: 25
  // for "2by3"; for "3by4" 28 when the trimmed path has 30 characters or more, else 27;
  // for "4by4" and "5by5" 27 or 26 by the same rule. Empty for another tag.
  static std::string piecePrefix(std::string_view tag, std::string_view trimmed);

 private:
  void assignPieces(const puzzle::PuzzleSize& s, const std::string& prefix);

  bool standingDown_ = false;
};
