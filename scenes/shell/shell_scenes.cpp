// The shell's registration: its scenes open the build order, since the consent screen
// moves on to the scene after it.
#include "scenes/registry.h"
#include "scenes/shell/shell_setup.h"
#include "shell/constants.h"

namespace scenes::shell {

void registerGame() {
  auto& e = pf::Engine::get();
  e.RegisterScene(SceneNames::Consent, buildConsent);
  e.RegisterScene(SceneNames::Splash, buildSplash);
  e.RegisterScene(SceneNames::MainMenu, buildMainMenu);
}

}  // namespace scenes::shell
