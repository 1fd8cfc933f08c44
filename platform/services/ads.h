// Offline advertising: interstitials and the banner are logged no-ops; a rewarded
// video shows a short in-game card that stays until its close button "CloseAd" is
// pressed, then reports the reward to every listener. No network, no identifiers.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pf {

class Ads {
 public:
  enum class Interstitial { BeforeGameplay, LevelComplete };
  static void ShowInterstitial(Interstitial kind);
  static void HideBanner();
  static void ShowRewardedVideo();
  // Listeners get the reward flag (true: granted). The token removes the listener.
  using Listener = std::function<void(bool)>;
  static int Subscribe(Listener l);
  static void Unsubscribe(int token);
  static bool cardShowing();
  // Calls made so far (tests and scripts check them), e.g. "interstitial:before".
  static const std::vector<std::string>& calls();
  static void reset();
};

}  // namespace pf
