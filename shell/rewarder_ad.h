// Rewarder_Ad: asks the advertising service for a rewarded video and, while enabled,
// records a granted reward ("UnlockCity2") and hides the watch-a-video offer at once.
#pragma once
#include "platform/core/component.h"

class Rewarder_Ad : public pf::Component {
  PF_COMPONENT(Rewarder_Ad)
 public:
  Rewarder_Ad() = default;
  // A copy starts unsubscribed: the token belongs to the original.
  Rewarder_Ad(const Rewarder_Ad& o) : pf::Component(o) {}

  void ShowRewardedAd();
  // The advertising service's reward event.
  void onReward(bool granted);

  void OnEnable() override;
  void OnDisable() override;

 private:
  int token_ = 0;
};
