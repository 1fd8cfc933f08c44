// The idle hints of the house game's screens whose next thing to touch changes as the
// child plays: the home screen (play, or the pop-up's OK while one is open), the room
// (the OK of the line on show, then each task's piece dragged to where it goes) and the
// gallery (the first photo, or back when there is none). Read from the screens' own
// state at each pulse; the screens with one fixed target point at it in their builders.
#include <string>

#include "house/color_picker.h"
#include "house/gallery.h"
#include "house/room.h"
#include "scenes/house/house_setup.h"

namespace housesetup {

namespace {

using Target = IdleHint::Target;
using Objects = std::vector<pf::Ref<pf::Object>>;

bool showing(const pf::Ref<pf::Object>& o) { return o && o->activeInHierarchy(); }

// The piece of a task a child should take next: the one the room's own hand points at
// (entry i of `hands` points at entry i of `items`), else the first still shown.
pf::Object* handsPiece(const Objects& items, const Objects& hands, const pf::Ref<pf::Object>& current) {
  for (size_t i = 0; i < hands.size() && i < items.size(); ++i)
    if (current && hands[i].get() == current.get() && showing(items[i])) return items[i].get();
  for (auto& o : items)
    if (showing(o)) return o.get();
  return nullptr;
}

// The OK button of the speech bubble on show.
pf::Object* dialogueOk(const Room& r) {
  for (const pf::Ref<pf::Object>* bubble : {&r.Master, &r.Sweeper})
    if (showing(*bubble))
      if (pf::Object* ok = (*bubble)->FindChild("ButtonClick_DialogueOk"); ok && ok->activeInHierarchy()) return ok;
  return nullptr;
}

Target roomTarget(const Room& r, const pf::Ref<pf::Object>& hueBar, const Objects& decorItems) {
  const std::string prompt = r.prompt();
  switch (r.activeTask()) {
    case Room::kGarbage:
      return {handsPiece(r.GarbageObjects, r.GarbageHands, r.CurrentHand), r.Bin.get(), prompt};
    case Room::kCracks:
      // The brush to the crack the room's hand points at.
      return {r.Brush.get(), handsPiece(r.WallCracks, r.CrackHands, r.CurrentHand), prompt};
    case Room::kPainting: {
      if (showing(r.ColorDone)) return {r.ColorDone.get(), nullptr, prompt};
      const auto* picker = hueBar ? hueBar->Get<ColorPickerPanel>() : nullptr;
      if (picker && !picker->picked()) return {hueBar.get(), nullptr, prompt};
      if (r.PaintObjects.size() >= 2 && showing(r.PaintObjects[0]))
        return {r.PaintObjects[0].get(), r.PaintObjects[1].get(), prompt};
      return {};
    }
    case Room::kDecoration:
      // Item i of the panel belongs on silhouette i (the same name).
      for (size_t i = 0; i < decorItems.size() && i < r.DecorDarkObjects.size(); ++i)
        if (showing(decorItems[i]) && showing(r.DecorDarkObjects[i]))
          return {decorItems[i].get(), r.DecorDarkObjects[i].get(), prompt};
      return {};
    default:
      // A line: its OK. Between a task and its line, or for the photo, nothing to touch
      // and nothing to say again.
      if (pf::Object* ok = dialogueOk(r)) return {ok, nullptr, prompt};
      return {};
  }
}

}  // namespace

void homeHint(pf::Object& screen, pf::Object& play, const std::vector<PopUpHint>& popUps) {
  IdleHint& h = kit::idleHint(&screen, "HomeHint");
  h.next = [play = play.ref(), popUps]() -> Target {
    for (const PopUpHint& p : popUps)
      if (showing(p.panel)) return {p.ok.get(), nullptr, p.prompt};
    return {play.get(), nullptr, "house_home"};
  };
}

void roomHint(pf::Object& root, Room& room, pf::Object& hueBar, std::vector<pf::Ref<pf::Object>> decorItems) {
  IdleHint& h = kit::idleHint(&root, "RoomHint");
  h.next = [r = room.ref<Room>(), bar = hueBar.ref(), items = std::move(decorItems)]() -> Target {
    const Room* rm = r.get();
    return rm ? roomTarget(*rm, bar, items) : Target{};
  };
}

void galleryHint(pf::Object& screen, pf::Object& grid, pf::Object& back) {
  IdleHint& h = kit::idleHint(&screen, "GalleryHint");
  h.next = [grid = grid.ref(), back = back.ref()]() -> Target {
    // The grid's entries, oldest first (the template sits outside the grid).
    if (const pf::Object* g = grid.get())
      for (const auto& c : g->children())
        if (c->activeInHierarchy() && c->Get<OpenImage>()) return {c.get(), nullptr, "house_gallery"};
    return {back.get(), nullptr, "house_gallery"};
  };
}

}  // namespace housesetup
