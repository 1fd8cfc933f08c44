// Level: the level screen. Choosing a room makes a fresh copy of that room's screen
// and switches to it; the screen also shares the last picture, goes back home and
// leaves the game.
#pragma once
#include <string>
#include <vector>

#include "house/house_support.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class Level : public pf::Component {
  PF_COMPONENT(Level)
 public:
  float LoadingTime = 2;
  pf::Ref<pf::Object> Loading;
  pf::Ref<pf::Object> BackScreen;
  std::vector<pf::Ref<pf::Object>> LevelScreens;  // level n is entry n-1

  void OnEnable() override;

  void ButtonClick_SelectLevel(int n);
  void ButtonClick_Share();
  void ButtonClick_Back();
  void LoadScene(const std::string& name);

  pf::Object* levelClone() const { return LevelClone.get(); }

 private:
  pf::Ref<pf::Object> LevelClone;
  int ButtonIndex = 3;
  house::ScreenSwitch switch_;
};
