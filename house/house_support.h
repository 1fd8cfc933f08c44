// What the house-game components share: sound effects through the scene's
// GameVariables, spoken prompts, where the pointer is in the world, the screen switch
// that every screen of the game uses, and handing the last picture to the share sheet.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

namespace house {

// The house game's page in the app store and the maker's developer page.
inline const std::string kDetailsLink = "market://details?id=com.pbm.tidynest.home";
inline const std::string kDeveloperLink = "https://play.google.com/store/apps/developer?id=Pebblemoon";
inline const std::string kShareSubject = "Tidy Nest Story";

// Plays sound effect n (Constants1's numbers) through the scene's GameVariables.
void playEffect(int n);
// Speaks a prompt on the voice channel (res/voice/<id>.wav).
void say(const std::string& id);

// Dragged things follow the pointer taken at this depth through the main camera.
inline constexpr float kDragDepth = 100;
pf::Vec3 pointerWorld();

void setShown(const pf::Ref<pf::Object>& o, bool on);

// The screen switch: wait `firstWait` seconds of game time, show `loading`, wait 1 s,
// hide `loading`, `from` and `alsoHide`, then show `to`. While one switch of an owner
// is pending, further requests of that owner are ignored (the first press wins), so
// a quick second press can never leave two screens shown.
class ScreenSwitch {
 public:
  static constexpr double kOverlaySeconds = 1;
  // False (logged) when a switch of this owner is already under way.
  bool start(pf::Component& owner, double firstWait, pf::Ref<pf::Object> loading, pf::Ref<pf::Object> from,
             pf::Ref<pf::Object> to, std::vector<pf::Ref<pf::Object>> alsoHide = {});
  bool pending() const { return pending_; }
  // The owner was hidden mid-switch (its sequence is not resumed): start afresh.
  void reset() { pending_ = false; }

 private:
  bool pending_ = false;
};

// Hands the picture at Constants1::FILEPATH to the share sheet with the house game's
// subject and link. Only an existing regular file directly inside the cache folder is
// shared; anything else (the initial text "FILEPATH", a link, a folder) is logged and
// nothing happens. True when the share sheet took the picture.
bool sharePicture();

}  // namespace house
