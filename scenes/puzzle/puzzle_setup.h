// Scene builders of the picture puzzle: the choice screen "LevelSelection 1" (opened by
// the main menu) and the board "PuzzleBoard", which restarts by reloading itself.
// Design coordinates are y-down on the 1920 x 1080 canvas.
#pragma once
#include <string>

#include "platform/core/engine.h"

namespace scenes::puzzle {

// The board's scene: the choice screen's `gamePlay` loads it, reset and next reload it.
inline const std::string kBoardScene = "PuzzleBoard";

void buildSelection(pf::Scene& scene);
void buildBoard(pf::Scene& scene);
void registerGame();

// The choice buttons' pictures: puzzle/thumb_<size>_<folder>.
std::string thumbnail(std::string_view tag, int folder);

}  // namespace scenes::puzzle
