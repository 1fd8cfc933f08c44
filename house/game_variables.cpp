/*
 * Plays sound effects on the tagged player, switches the music on this object's own one, and moves
 * item counts between the preference store and the lists. The public count methods only choose a
 * list and a kind; getCount() and setCount() do the work with the same range check and key, so a
 * written count is found again.
 */
#include "house/game_variables.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "shell/pref_keys.h"

namespace {

std::string inventoryKey(bool mixture, int n) {
  return PrefKeys::numbered(mixture ? PrefKeys::MixtureItemsCount : PrefKeys::DecorItemsCount, n);
}

// Item numbers count from 1; one without a list entry is refused, never read.
bool inRange(const std::vector<int>& list, int n, bool mixture) {
  // With four entries, 1 to 4 pass while 0 and 5 are refused; an empty list refuses every number.
  if (n >= 1 && n <= int(list.size())) return true;
  pf::log::warn(std::string("GameVariables: no ") + (mixture ? "mixture" : "decoration") + " item " +
                std::to_string(n) + " (the inventory has " + std::to_string(list.size()) + ")");
  return false;
}

}  // namespace

void GameVariables::OnEnable() {
  pf::Object* o = pf::FindWithTag("Sounds");
  SoundsManager = o ? o->ref() : pf::Ref<pf::Object>();
  if (!o) pf::log::warn("GameVariables: no object tagged Sounds; the sound effects stay silent");
}

GameVariables* GameVariables::find() {
  auto* gv = pf::FindObjectOfType<GameVariables>();
  if (!gv) pf::log::warn("no GameVariables in the scene");
  return gv;
}

void GameVariables::PlayAudioClip(int n) {
  // Effects count from 0, unlike items: three clips allow 0 to 2. An empty entry is refused too,
  // since the clip's name is read below.
  if (n < 0 || n >= int(SoundClips.size()) || !SoundClips[size_t(n)]) {
    pf::log::warn("GameVariables: no sound effect " + std::to_string(n));
    return;
  }
  pf::Object* o = SoundsManager.get();
  if (!o) {
    // Looked up again: the effects player may have been shown since this woke.
    if ((o = pf::FindWithTag("Sounds"))) SoundsManager = o->ref();
  }
  pf::AudioSource* player = o ? o->Get<pf::AudioSource>() : nullptr;
  if (!player) {
    pf::log::warn("GameVariables: no effects player; sound " + std::to_string(n) + " not played");
    return;
  }
  player->clip = SoundClips[size_t(n)];
  player->label = player->clip->name;
  player->Play();
}

void GameVariables::AudioOff(bool off) {
  auto* music = object()->Get<pf::AudioSource>();
  if (!music) {
    pf::log::warn("GameVariables: no music player on its own object");
    return;
  }
  music->SetEnabled(!off);
  // A player switched back on starts its clip again, as it did when the scene began.
  if (!off && !music->isPlaying()) music->Play();
}

int GameVariables::getCount(std::vector<int>& list, int n, bool mixture) {
  if (!inRange(list, n, mixture)) return 0;
  int& entry = list[size_t(n - 1)];
  // The stored count wins over the entry: item 3 with 4 in entry 2 gives 4 if nothing is stored,
  // but 7 if 7 is stored, and entry 2 then becomes 7.
  entry = pf::Prefs::instance().GetInt(inventoryKey(mixture, n), entry);
  return entry;
}

void GameVariables::setCount(std::vector<int>& list, int n, int value, bool mixture) {
  if (!inRange(list, n, mixture)) return;
  // Store and list change together, so the entry agrees with the store when it next serves as the
  // default.
  pf::Prefs::instance().SetInt(inventoryKey(mixture, n), value);
  list[size_t(n - 1)] = value;
}

int GameVariables::GetInventoryMixtureCount(int n) { return getCount(InventoryMixtureCount, n, true); }
int GameVariables::GetInventoryDecorCount(int n) { return getCount(InventoryDecorCount, n, false); }
void GameVariables::SetInventoryMixtureCount(int n, int value) { setCount(InventoryMixtureCount, n, value, true); }
void GameVariables::SetInventoryDecorCount(int n, int value) { setCount(InventoryDecorCount, n, value, false); }
