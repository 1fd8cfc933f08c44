// Registers every scene of the game in build order: consent (0), splash (1),
// "MainMenu" (2), then the games.
#pragma once

namespace scenes {
void registerAll();
void registerShellScenes();  // consent, splash, main menu (scenes/shell/)
void registerMallScenes();   // "Gameplay", "GamePlayP2" (scenes/mall/)
}  // namespace scenes
