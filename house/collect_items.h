// CollectItems: the catching game. Items fall down the playing field; catching the
// wanted item counts one, the wrong item (number 0) takes two away, others count
// nothing. When the count reaches the target the game stops, the target is stored as
// the inventory of that item and the good-job panel shows what was collected.
#pragma once
#include <vector>

#include "house/house_support.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/ui/text.h"
#include "shell/screen/celebration.h"

class CollectItems : public pf::Component {
  PF_COMPONENT(CollectItems)
 public:
  float LoadingTime = 2;  // not read
  pf::Ref<pf::Object> Loading;
  pf::Ref<pf::Object> PreviousScreen;  // not read
  pf::Ref<pf::Object> NextScreenMixture, NextScreenDecor;
  std::vector<pf::Ref<pf::Object>> FallingItems;
  std::vector<pf::Vec3> FallingItemsPos;
  std::vector<pf::Ref<pf::Object>> FallingItemsDecor;
  std::vector<pf::Vec3> FallingItemsPosDecor;
  std::vector<pf::Ref<pf::Object>> FinishedItemsMixture, FinishedItemsDecor;    // wanted, during play
  std::vector<pf::Ref<pf::Object>> FinishedItemsMixture1, FinishedItemsDecor1;  // collected, finish panel
  pf::Ref<pf::Object> PanelGoodJob;
  pf::Ref<pf::Object> MiniGame;
  pf::Ref<pf::Text> ItemCount, ItemTotalCount;
  int TotalCount = 10;
  int Count = 0;
  bool NegativeCount = false;
  float Speed = 500;
  float MaxSpeed = 1000;
  float Increment = 300;
  int ScreenNo = 0;
  // Ours: the celebration over the good-job panel, the collected item hopping.
  pf::Ref<Celebration> celebration;

  static constexpr float kStartSpeed = 500;

  void Start() override;
  void OnEnable() override;

  void ButtonClick_Play();
  // The screen's home arrow: back to the home screen, the game put back as it starts.
  void ButtonClick_Leave(pf::Object* homeScreen);
  // Adds inc (never below 0); true when this ended the game.
  bool SetCount(int inc);
  void IncSpeed(bool reset);
  void ShowFinishedPanel();
  void ResetPositions();
  void CloseAll();

  bool playing() const { return playing_; }
  static CollectItems* find();

 private:
  // Shows entry n (from 1) of a list of markers; the marker, or nullptr (logged).
  pf::Object* showMarker(const std::vector<pf::Ref<pf::Object>>& list, int n, const char* what);
  void showCount();

  bool playing_ = false;
  house::ScreenSwitch switch_;
};
