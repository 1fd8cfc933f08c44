// TestScript: the puzzle board. At start it reads the chosen puzzle, shows the board of
// its size with the complete picture as a faint background, and lays that size's
// pieces into the tray in a random order, each a copy of the size's template named
// "Puzzle" + its number. A piece that reaches its slot is taken there (TriggerHandler);
// when the last one has arrived the complete picture fades in, the puzzle is stored as
// completed and the win panel opens with the next puzzle.
//
// The stored choice is outside input: the board plays only a known size with a folder
// "1".."12" whose stored path is exactly the one they make, and only when the complete
// picture and every piece of it were baked. Otherwise it logs why and goes back to the
// choice screen. The progress key is that checked size and folder, whatever
// "SelectedImageTag" says.
#pragma once
#include <string>

#include "platform/core/coroutine.h"
#include "puzzle/puzzle_board.h"

class Celebration;

class TestScript : public PuzzleBoard {
  PF_COMPONENT(TestScript)
 public:
  static inline pf::Ref<TestScript> instance;

  pf::Ref<pf::Image> pathFindingImage;  // not read
  pf::Ref<pf::Object> imagePrefab2by3, imagePrefab3by4, imagePrefab4by4, imagePrefab5by5;
  pf::Ref<pf::Object> content2by3, content3by4, content4by4, content5by5;
  pf::Ref<pf::Object> NextLevelButton, ResetButton;
  pf::Ref<pf::Image> FinalImage;
  pf::Ref<pf::Object> WinPanel, WinStar, LeavePanel;
  // Ours: the stars and confetti over the finished picture, with the spoken praise.
  pf::Ref<Celebration> winCelebration;

  static constexpr float kFinalFade = 1;      // seconds of the complete picture's fade and fill
  static constexpr float kPanelGrow = 1;      // seconds of the win and leave panels' growth
  static constexpr float kStarPulse = 1;      // seconds of one swing of the win star
  static constexpr float kStarScale = 0.7f;
  static inline const std::string kPraise = "well_done";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A piece has reached its slot (TriggerHandler, a frame after its glide).
  void CheckActivatedPuzzles(pf::Object* piece);
  void CheckIfCompleted(int remaining);
  void LoadFinalImage();
  void ShowWinPanel();

  void ResetPuzzle();
  void BackToLevelSelection();
  void YesLeaveBtn();
  void NoLeaveBtn();
  void NextPuzzle();

  void LoadImage(const std::string& path);
  void LoadPuzzle2by3Images(const std::string& path);
  void LoadPuzzle3by4Images(const std::string& path);
  void LoadPuzzle4by4Images(const std::string& path);
  void LoadPuzzle5by5Images(const std::string& path);

  // Pieces still to place.
  int shuffleCount() const { return shuffleCount_; }
  const std::string& folderName() const { return folderName_; }
  // A piece still in the tray (the first in tray order), and the slot it belongs in.
  pf::Object* pieceToPlace() const;
  pf::Object* slotFor(const pf::Object* piece) const;

 private:
  void loadPieces(const puzzle::PuzzleSize& s, const std::string& path);
  pf::Ref<pf::Object>& prefab(std::size_t i);
  pf::Ref<pf::Object>& container(std::size_t i);
  void backToChoice(const std::string& why);

  bool standingDown_ = false;
  std::string folderName_;
  int shuffleCount_ = 0;
};
