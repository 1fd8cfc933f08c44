// The game's scenes and main-menu entries, gathered from every game folder. Each folder
// scenes/<game>/ defines scenes::<game>::registerGame(), which registers the game's
// scenes with the engine (pf::Engine::RegisterScene, in their build order) and its
// buttons on the main menu (addMenuGame). The build finds the folders and calls each
// function from registerAll(): the shell first, so that its consent screen, splash and
// main menu take build indices 0, 1 and 2, then the other games by folder name.
#pragma once
#include <string>
#include <vector>

namespace scenes {

// Registers every game on the current engine and gathers the menu entries afresh.
void registerAll();

// A game the main menu opens by name. Its button is shown only while the scene is
// registered, so the menu never offers a dead button.
struct MenuGame {
  std::string scene;    // first scene of the game, loaded by MainMenu.LoadScene
  std::string picture;  // tile picture key, e.g. "games/garage"
  std::string caption;  // written under the tile
};
void addMenuGame(MenuGame game);
// The entries in the order they were added (the menu lays them out in this order).
const std::vector<MenuGame>& menuGames();
// The menu button of a game: "LoadScene" followed by the scene name without spaces
// ("LoadSceneLevelSelection1").
std::string gameButtonName(const std::string& scene);

// Made by the build (cmake/games.cmake): calls every game folder's registerGame().
void registerGameFolders();

}  // namespace scenes
