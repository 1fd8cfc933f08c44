// Show_Hide_WatchVideoBtn: shows the watch-a-video button until a reward has been
// granted once, and publishes the button and its frame for the reward handler.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"

class Show_Hide_WatchVideoBtn : public pf::Component {
  PF_COMPONENT(Show_Hide_WatchVideoBtn)
 public:
  pf::Ref<pf::Object> watchVideoBtn;
  pf::Ref<pf::Object> videoPanel;
  // The same two, for Rewarder_Ad; they read as absent once the menu scene has gone.
  static inline pf::Ref<pf::Object> watchvideoButton;
  static inline pf::Ref<pf::Object> watchvideoPanel;

  void Start() override;
};
