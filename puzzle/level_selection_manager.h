// LevelSelectionManager: the puzzle choice screen. Four size lists of puzzle buttons,
// one shown at a time through the size tabs; a button shows its star once its puzzle
// was completed, and the first visit stores "NotCompleted" for every puzzle it lists.
// Choosing a puzzle stores the choice, spins the indicator on the loading overlay and,
// 2 s later, shows `gamePlay`, which leads to the board.
//
// A button without a picture records nothing: then nothing is stored and the board is
// not started (the overlay goes away again), so a half-written choice can never mix a
// new size with an older puzzle's folder.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

class LevelSelectionManager : public pf::Component {
 public:
  pf::Ref<pf::Object> Loading;
  pf::Ref<pf::Image> ProgressCircle;
  // Every puzzle button of every size: tagged with its size tag, named with its folder
  // name, carrying its picture and a child "CompletedStar".
  std::vector<pf::Ref<pf::Object>> AllPuzzles;
  pf::Ref<pf::Object> gamePlay;
  pf::Ref<pf::Object> RecentActive;  // the size list on show

  static inline const std::string kCompletedStar = "CompletedStar";
  static constexpr float kShowBoardAfter = 2;  // seconds from a choice to `gamePlay`

  void Start() override;
  void Update() override;
  bool hasUpdate() const override { return rotateCircle_; }
  std::shared_ptr<pf::Component> clone() const override { return std::make_shared<LevelSelectionManager>(*this); }
  const char* typeName() const override { return "LevelSelectionManager"; }

  void ButtonClicked(pf::Object* button);
  void FindSprite(pf::Image* image);
  // The size tabs: each opens the list it is given.
  void ThreeByThreeButton(pf::Object* list);
  void FourByFourButton(pf::Object* list);
  void FiveByFiveButton(pf::Object* list);
  void DefaultButton(pf::Object* list);
  void Back();
  void LoadScene(const std::string& name);

  bool spinning() const { return rotateCircle_; }

 private:
  // Records the puzzle of the image; false when there is none.
  bool record(pf::Image* image);
  void openList(pf::Object* list);
  pf::Task ShowGamePlay();

  pf::Ref<pf::Object> rectTransform_;  // the indicator's own object, taken at start
  float RotateSpeed_ = 500;            // degrees per second
  bool rotateCircle_ = false;
};
