// CompanySplash: shows the maker's title card for a while on game time, then loads the
// main menu (or whichever scene the setup names).
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"

class CompanySplash : public pf::Component {
  PF_COMPONENT(CompanySplash)
 public:
  float LoadingTime = 2;
  std::string NextScene = "MainMenu";

  void Start() override;

 private:
  pf::Task showThenLoad();
};
