// SMGroundFloorManager: the supermarket's ground floor, where the shop girl restocks
// two empty shelves with the child's help. Each time the floor shows, one of its four
// pairs of shelves is emptied; 5 s later a fill button comes on the pair's first shelf.
// Filling it (behind a fade) sends the girl on to the second shelf, whose button comes
// 5.1 s after the fill; filling that one shows the way up to the shopping floor. Its
// waits run in game time. Sounds go to the scene's AudioManager.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/ui/animator.h"
#include "shell/screen/celebration.h"

class SMGroundFloorManager : public pf::Component {
  PF_COMPONENT(SMGroundFloorManager)
 public:
  SMGroundFloorManager();
  SMGroundFloorManager(const SMGroundFloorManager& o);

  // The shelves, in four pairs (A, B), (C, D), (E, F), (G, H); each shelf's child 0 is
  // its goods, child 1 its fill button.
  pf::Ref<pf::Object> shelfA, shelfB, shelfC, shelfD, shelfE, shelfF, shelfG, shelfH;
  pf::Ref<pf::Object> girlsCh;  // the shop girl, with an animator
  // The girl's animation set for each pair, by pair number; each has a state "GirlAnim2".
  std::vector<std::shared_ptr<const pf::AnimatorController>> _larkiAnim;
  pf::Ref<pf::Animator> fadeAnim;  // the fade, with a state "Fade"
  pf::Ref<pf::Object> secondFloorBtn;
  bool isTest = false;  // use shelfNo instead of a random pair
  int shelfNo = 0;
  pf::Ref<pf::Object> currentShelfA, currentShelfB;
  int pairNo = 0;
  // Decoration wired by the scene: the reward when the second shelf is full.
  pf::Ref<Celebration> celebration;

  static constexpr float kFirstButton = 5;     // floor shown -> first fill button
  static constexpr float kSecondAnim = 1.1f;   // first fill -> the girl's second animation
  static constexpr float kSecondButton = 4;    // ... -> second fill button

  // Every showing of the floor is a new round: the shelves full again, the buttons
  // hidden, whatever the last round had pending dropped, and a new pair emptied.
  void OnEnable() override;
  void Set_Shelf_Empty();
  void Fill_Items_Shelf(bool isSecond);
  void ShowFirstFillItemButton();

 private:
  pf::Task PlaySecondAnim(int round);
  void restock();
  std::vector<pf::Object*> shelves() const;
  int round_ = 0;
};
