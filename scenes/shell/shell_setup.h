// Scene builders of the shell: the consent screen, the maker's splash and the main
// menu, plus the table of other games that the menu offers.
#pragma once
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace scenes::shell {

void buildConsent(pf::Scene& scene);
void buildSplash(pf::Scene& scene);
void buildMainMenu(pf::Scene& scene);

// A game the main menu opens by name; its button is shown only while the scene is in
// the build, so the menu never offers a dead button.
struct MenuGame {
  std::string scene;    // first scene of the game
  std::string picture;  // tile picture key
  std::string caption;
};
const std::vector<MenuGame>& menuGames();
// "LoadScene" followed by the scene name without spaces ("LoadSceneLevelSelection1").
std::string gameButtonName(const std::string& scene);

// Where the shipped privacy statement lives under the resource root.
inline const std::string kPrivacyPage = "privacy/privacy.html";
// The file link to it, as the link opener accepts it.
std::string privacyLink();

}  // namespace scenes::shell
