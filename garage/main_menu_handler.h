// MainMenuHandler: the garage title screen. The logo and the play button pulse for
// ever; play shows the loading panel and, 2 s later, opens the vehicle choice.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"

class MainMenuHandler : public pf::Component {
  PF_COMPONENT(MainMenuHandler)
 public:
  pf::Ref<pf::Object> Loading, Logo, PlayButton;

  void Start() override;
  void playButton();
  // The home arrow: back to the game's main menu after the same loading wait.
  void LoadScene(const std::string& scene);

 private:
  pf::Task loadAfterWait(std::string scene);
};
