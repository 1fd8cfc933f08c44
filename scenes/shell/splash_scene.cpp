// The maker's splash: the game's title art over the studio's own logo, for 3 + 2 s of
// game time. The title breathes gently so the screen never looks stuck.
#include "platform/tween/tween.h"
#include "scenes/kit.h"
#include "scenes/shell/shell_setup.h"
#include "shell/company_splash.h"

namespace scenes::shell {

void buildSplash(pf::Scene&) {
  pf::Object& root = kit::screen(nullptr, "Splash", "backgrounds/splash");
  auto& splash = root.Add<CompanySplash>();
  splash.LoadingTime = 2;
  splash.NextScene = "MainMenu";

  auto& title = kit::picture(&root, "SplashTitle", "title/market_day", {960, 380}, {1150, 486});
  pf::tween::Scale(*title.object(), 1.04f, 0.9f)
      ->SetEase(pf::Ease::InOutQuad)
      .SetLoops(-1, pf::LoopType::Yoyo)
      .SetDecorative();
  kit::picture(&root, "SplashStudio", "title/pebble_moon", {960, 820}, {480, 300});
}

}  // namespace scenes::shell
