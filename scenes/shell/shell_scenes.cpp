#include "scenes/registry.h"
#include "scenes/shell/shell_setup.h"
#include "shell/constants.h"

namespace scenes {

// Build order matters: the consent screen moves on to the scene after it.
void registerShellScenes() {
  auto& e = pf::Engine::get();
  e.RegisterScene(SceneNames::Consent, shell::buildConsent);
  e.RegisterScene(SceneNames::Splash, shell::buildSplash);
  e.RegisterScene(SceneNames::MainMenu, shell::buildMainMenu);
}

}  // namespace scenes
