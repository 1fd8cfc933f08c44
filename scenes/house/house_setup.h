// The house game's scene "HouseGame": every screen is a panel of it (home, catching
// game, level choice, the room copies, share, gallery) over one loading overlay. The
// builders share what the screens switch between through HouseBuild.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"
#include "scenes/screen_kit.h"

class GameVariables;
class Room;

namespace housesetup {

// Positions in the builders are design pixels of the 1920x1080 canvas, y down.
struct HouseBuild {
  pf::Ref<pf::Object> loading;
  pf::Ref<pf::Object> homeScreen;   // "HomeScreen"
  pf::Ref<pf::Object> levelScreen;  // "BackScreen"
  pf::Ref<pf::Object> shareScreen;  // "ShareScreen"
  pf::Ref<pf::Object> galleryScreen;  // "GalleryScreen"
  pf::Ref<pf::Object> catchScreen;  // "NextScreen"
  pf::Ref<pf::Image> captureImage;  // "CaptureImage", the share screen's picture
  GameVariables* vars = nullptr;
};

// A round picture button that calls `onClick`.
pf::Button& iconButton(pf::Object* parent, const std::string& name, pf::Vec2 at, const std::string& picture,
                       std::function<void()> onClick, float side = 150);
// A picture that takes no pointer hits (art, markers, hands).
pf::Image& art(pf::Object* parent, const std::string& name, const std::string& key, pf::Vec2 at, pf::Vec2 size);
// A full-screen panel with a picture, hidden or shown.
pf::Object& screenPanel(const std::string& name, const std::string& picture, bool shown);
// A modal card over a shade, hidden, with a title.
pf::Object& popUp(pf::Object* parent, const std::string& name, const std::string& title, pf::Vec2 size);

void buildShared(HouseBuild& b);       // GameVariables, the effects player, the screens' shells
void buildHome(HouseBuild& b);         // "HomeScreen"
void buildCatching(HouseBuild& b);     // "NextScreen"
void buildLevel(HouseBuild& b);        // "BackScreen" and the two room templates
void buildShareAndGallery(HouseBuild& b);  // "ShareScreen", "GalleryScreen"
// One room screen (a template and each copy of it): level 0 the bedroom, 1 the
// living room.
pf::Object& buildRoom(const HouseBuild& b, int level, pf::Object* parent);

// The idle hints whose target changes as the child plays (house_hints.cpp).
struct PopUpHint {
  pf::Ref<pf::Object> panel, ok;  // while `panel` shows, its `ok` is what to touch
  std::string prompt;
};
void homeHint(pf::Object& screen, pf::Object& play, const std::vector<PopUpHint>& popUps);
// `decorItems` are the decoration panel's items, entry i going onto silhouette i.
void roomHint(pf::Object& root, Room& room, pf::Object& hueBar, std::vector<pf::Ref<pf::Object>> decorItems);
void galleryHint(pf::Object& screen, pf::Object& grid, pf::Object& back);

}  // namespace housesetup
