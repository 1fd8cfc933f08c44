#include "scenes/registry.h"
#include "scenes/shell/shell_setup.h"
#include "shell/constants.h"

namespace scenes {

// Build order matters: the consent screen moves on to the scene after it.
void RegisterShellScenes() {
  auto& e = pf::Engine::get();
  e.RegisterScene(SceneNames::Consent, shell::BuildConsent);
  e.RegisterScene(SceneNames::Splash, shell::BuildSplash);
  e.RegisterScene(SceneNames::MainMenu, shell::BuildMainMenu);
}

}  // namespace scenes
