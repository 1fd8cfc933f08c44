// The picture puzzle's two scenes: the choice "LevelSelection 1" (the main menu's
// puzzle tile opens it) and the board "PuzzleBoard".
#include "scenes/puzzle/puzzle_setup.h"
#include "scenes/registry.h"
#include "shell/constants.h"

namespace scenes::puzzle {

void registerGame() {
  auto& e = pf::Engine::get();
  e.RegisterScene(SceneNames::PuzzleSelection, buildSelection);
  e.RegisterScene(kBoardScene, buildBoard);
  addMenuGame({SceneNames::PuzzleSelection, "games/puzzle", "Puzzle"});
}

}  // namespace scenes::puzzle
