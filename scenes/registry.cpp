/*
 * Keeps the main menu's game list, which the game folders refill on each registerAll().
 */
#include "scenes/registry.h"

namespace scenes {

namespace {
std::vector<MenuGame>& entries() {
  static std::vector<MenuGame> games;
  return games;
}
}  // namespace

void registerAll() {
  // Without this, a second call would list the games twice.
  entries().clear();
  registerGameFolders();
}

void addMenuGame(MenuGame game) { entries().push_back(std::move(game)); }

const std::vector<MenuGame>& menuGames() { return entries(); }

std::string gameButtonName(const std::string& scene) {
  std::string name = "LoadScene";
  for (char c : scene)
    if (c != ' ') name += c;
  return name;
}

}  // namespace scenes
