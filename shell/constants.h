// Names that cross scenes: scene names, the sound names of the mall and the main menu,
// the house games' clip indices and preference keys, and the process-wide flags.
// Everything is static and lives until the process ends; scene loads never reset it.
#pragma once
#include <memory>
#include <string>

#include "platform/services/png.h"

struct Constants {
  static inline const std::string MAINMENU = "MainMenu";
  static inline const std::string GAME_PLAY = "Gameplay";
  static inline const std::string LEVEL_STATUS = "Level_Status";
  static inline const std::string BUTTON_SOUND = "Button";
  static inline const std::string CAR_SOUND = "Car";
  static inline const std::string WARNING_SOUND = "Warning";
  static inline const std::string FUEL_SOUND = "Fueling";
  static inline const std::string DONE_SOUND = "Done";
  static inline const std::string COLLECT_SOUND = "Collect";
  static inline const std::string CART_SOUND = "Cart";
  static inline const std::string BIN_SOUND = "Bin";
  static inline const std::string SUCCESS_SOUND = "Success";
  static inline const std::string EXPIRED_SOUND = "Quick1";
  static inline const std::string RESTOCK_SOUND = "Quick2";
  static inline const std::string MACHINE_SOUND = "Machine";
  static inline const std::string PRICE_TAG_SOUND = "PriceTag";
  static inline const std::string CAL_SOUND = "Calculator";
  // The open store's task is finished; cleared on every store entry and reset.
  static inline bool complete = false;
};

struct Constants1 {
  static inline int AUDIOBUTTON = 2;
  static inline int AUDIOBASKET = 1;
  static inline int AUDIOBRUSH = 14;
  static inline int AUDIOPICK = 5;
  static inline int AUDIOCAPTURE = 3;
  static inline std::string IMAGESCOUNT = "IMAGESCOUNT";
  // Replaced at run time by the path of the last captured or opened picture.
  static inline std::string FILEPATH = "FILEPATH";
  static inline std::shared_ptr<pf::ImageRGBA> TEXTURE;
  static inline std::string MIXTUREITEMSCOUNT = "MIXTUREITEMSCOUNT";
  static inline std::string DECORITEMSCOUNT = "DECORITEMSCOUNT";
};

// Scene names that the logic fixes. "Gameplay" (mall) and "GamePlay" (garage) are two
// different scenes: names compare case-sensitively.
namespace SceneNames {
inline const std::string MainMenu = "MainMenu";
inline const std::string Gameplay = "Gameplay";
inline const std::string GamePlayP2 = "GamePlayP2";
inline const std::string GarageGamePlay = "GamePlay";
inline const std::string VehicleSelection = "VehicleSelection";
inline const std::string PuzzleSelection = "LevelSelection 1";
// First scenes of the other games, opened by the main menu's game buttons. The logic
// fixes none of them; the games' scene setups register under these names.
inline const std::string GarageMenu = "GarageMenu";
inline const std::string HouseGame = "HouseGame";
// The dress counter starts on the counter girl's wardrobe; its nails screen loads the
// cashier scene "DressCounter", which ends at the main menu.
inline const std::string CounterGirl = "CounterGirl";
inline const std::string DressCounter = "DressCounter";
// The two shell scenes before the menu, in build order.
inline const std::string Consent = "Consent";
inline const std::string Splash = "Splash";
}  // namespace SceneNames
