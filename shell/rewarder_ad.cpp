/*
 * Listens for reward events between OnEnable and OnDisable, with token_ holding the subscription
 * and 0 meaning none. The video request itself does not wait for a result; that arrives in
 * onReward.
 */
#include "shell/rewarder_ad.h"

#include "platform/services/ads.h"
#include "platform/services/log.h"
#include "shell/pref_keys.h"
#include "shell/show_hide_watch_video_btn.h"

void Rewarder_Ad::OnEnable() {
  if (token_) return;
  token_ = pf::Ads::Subscribe([this](bool granted) { onReward(granted); });
}

void Rewarder_Ad::OnDisable() {
  if (!token_) return;
  // The callback captures a raw this, so it must not outlive the component.
  pf::Ads::Unsubscribe(token_);
  token_ = 0;
}

void Rewarder_Ad::ShowRewardedAd() { pf::Ads::ShowRewardedVideo(); }

void Rewarder_Ad::onReward(bool granted) {
  if (!granted) return;
  pf::log::info(std::string("Reward Given ") + (granted ? "true" : "false"));
  // Stored before the offer is looked up, so a missing offer does not lose the reward.
  PrefKeys::setInt(PrefKeys::UnlockCity2, 1);
  for (auto* r : {&Show_Hide_WatchVideoBtn::watchvideoButton, &Show_Hide_WatchVideoBtn::watchvideoPanel}) {
    if (auto* o = r->get())
      o->SetActive(false);
    else
      pf::log::warn("Rewarder_Ad: the watch-a-video offer is not in the scene");
  }
}
