// GameVariables: the one shared component of a house-game scene. It plays the sound
// effects by number (Constants1's indices) on the object tagged "Sounds", switches the
// scene's music player on its own object, and keeps the inventory of the catching game
// in the preference store under "MIXTUREITEMSCOUNT"n and "DECORITEMSCOUNT"n.
#pragma once
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class GameVariables : public pf::Component {
  PF_COMPONENT(GameVariables)
 public:
  std::vector<pf::ClipRef> SoundClips;  // effect n is entry n
  std::vector<int> InventoryMixtureCount;  // entry n-1: count of mixture item n
  std::vector<int> InventoryDecorCount;    // entry n-1: count of decoration item n
  int ShapeIndex = 1;
  int CurrentScreen = 1;  // which catching game runs: 1 mixture items, 2 decoration items
  int CurrentTotal = 5;   // items to collect in it
  int CurrentlyFinishedMixture = 1;
  int CurrentlyFinishedDecor = 1;

  void OnEnable() override;

  // Plays effect n from the start on the "Sounds" player, cutting off what it played.
  // A number outside SoundClips, or no "Sounds" object, is logged and plays nothing.
  void PlayAudioClip(int n);
  // Switches the music player on this object off (true) or on again (false).
  void AudioOff(bool off);
  // The stored count of item n, the list entry as the default; it becomes the entry.
  int GetInventoryMixtureCount(int n);
  int GetInventoryDecorCount(int n);
  void SetInventoryMixtureCount(int n, int value);
  void SetInventoryDecorCount(int n, int value);
  void SetShape(int b) { ShapeIndex = b; }

  // The first GameVariables of the loaded scene, or nullptr with a log line.
  static GameVariables* find();

 private:
  int getCount(std::vector<int>& list, int n, bool mixture);
  void setCount(std::vector<int>& list, int n, int value, bool mixture);

  pf::Ref<pf::Object> SoundsManager;
};
