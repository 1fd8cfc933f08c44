// Registers every scene of the game in build order: consent (0), splash (1),
// "MainMenu" (2), then the games.
#pragma once

namespace scenes {
void RegisterAll();
void RegisterShellScenes();  // consent, splash, main menu (scenes/shell/)
void RegisterMallScenes();   // "Gameplay", "GamePlayP2" (scenes/mall/)
}  // namespace scenes
