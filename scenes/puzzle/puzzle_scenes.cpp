// The picture puzzle's two scenes: the choice "LevelSelection 1" (the main menu's
// puzzle tile opens it) and the board "PuzzleBoard", and the quiet music under both.
#include "platform/audio/audio.h"
#include "scenes/kit.h"
#include "scenes/puzzle/puzzle_setup.h"
#include "scenes/registry.h"
#include "shell/background_music.h"
#include "shell/constants.h"

namespace scenes::puzzle {

void backgroundMusic(const std::string& name) {
  pf::Object& music = kit::node(nullptr, name, {0, 0}, {0, 0});
  auto& src = music.Add<pf::AudioSource>();
  src.clip = pf::Engine::get().audio().clip("GameMusic");
  src.loop = true;
  src.volume = BackgroundMusic::kVolume;
  src.logged = false;
  music.Add<BackgroundMusic>();
}

void registerGame() {
  auto& e = pf::Engine::get();
  e.RegisterScene(SceneNames::PuzzleSelection, buildSelection);
  e.RegisterScene(kBoardScene, buildBoard);
  addMenuGame({SceneNames::PuzzleSelection, "games/puzzle", "Puzzle"});
}

}  // namespace scenes::puzzle
