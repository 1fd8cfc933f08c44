// One room screen, "LevelScreens0" (the bedroom) or "LevelScreens1" (the living room).
// Drawing order: the room, the back wall and its coat of paint, the furniture, the
// decorations in place under their dark silhouettes, the cracks, the garbage, the
// tools, the decoration panel, the colour picker, the pointing hands, the drag layer
// "Canvas", then the buttons layer "UIControls" (the bubbles, Home, Back), which is
// hidden before the photo is taken.
#include "house/bin_drop.h"
#include "house/color_picker.h"
#include "house/drag_object.h"
#include "house/room.h"
#include "house/wall_paint.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "scenes/house/house_setup.h"

namespace housesetup {

namespace {

using pf::Object;
using pf::Vec2;

struct Furniture {
  const char* picture;
  Vec2 at, size;
};
struct RoomArt {
  const char* background;
  std::vector<Furniture> furniture;
  const char* garbage[3];
};
const RoomArt kRooms[] = {
    {"house/bedroom",
     {{"house/bed", {720, 630}, {560, 320}}, {"house/nightstand", {1180, 590}, {180, 234}}},
     {"grocery/banana", "house/newspaper", "house/cup"}},
    {"house/living_room",
     {{"house/sofa", {760, 610}, {640, 300}}, {"house/floor_lamp", {1240, 500}, {160, 440}}},
     {"house/newspaper", "grocery/banana", "house/cup"}},
};

constexpr Vec2 kWallAt{960, 380}, kWallSize{1200, 560};
constexpr Vec2 kGarbageAt[] = {{800, 830}, {1100, 780}, {1400, 860}};
// "Crack1".."Crack3": the names pick the brush's strokes list (at most four).
constexpr Vec2 kCrackAt[] = {{500, 280}, {960, 220}, {1420, 280}};
static_assert(std::size(kCrackAt) <= 4, "the brush knows the cracks Crack1 to Crack4");
constexpr Vec2 kBinAt{250, 830};
constexpr Vec2 kShelfAt{1750, 915};
constexpr Vec2 kToolAt{1750, 840};
struct Decor {
  const char* name;
  const char* picture;
  const char* dark;
  const char* placed;
  Vec2 at;
  float side;
};
const Decor kDecor[] = {
    {"Plant", "house/plant_big", "house/plant_dark", "PlantPlaced", {1700, 750}, 240},
    {"Clock", "house/clock", "house/clock_dark", "ClockPlaced", {300, 180}, 200},
    {"Picture", "house/picture", "house/picture_dark", "PicturePlaced", {1650, 230}, 220},
};

pf::Collider2D& area(Object& o, bool on) {
  auto& c = o.Add<pf::Collider2D>();
  c.SetEnabled(on);
  return c;
}

// A pointing hand above `target`, bobbing; hidden until the room shows it.
pf::Ref<Object> hand(Object& room, const std::string& name, Vec2 target) {
  pf::Image& h = art(&room, name, "house/hand", {target.x, target.y - 130}, {120, 120});
  pf::tween::MoveLocalY(*h.object(), h.object()->localPosition.y + 24, 0.5f)
      ->SetEase(pf::Ease::InOutQuad)
      .SetLoops(-1, pf::LoopType::Yoyo)
      .SetDecorative();
  h.object()->SetActive(false);
  return h.object()->ref();
}

// A speech bubble with its speaker, its line and its OK button.
Object& bubble(Object& parent, Room& room, const std::string& name, bool left) {
  Vec2 at = left ? Vec2{400, 470} : Vec2{1520, 470};
  Object& o = kit::node(&parent, name, at, {600, 320});
  art(&o, name + "Bubble", left ? "house/bubble_master" : "house/bubble_sweeper", at, {600, 320});
  art(&o, name + "Avatar", left ? "house/avatar_master" : "house/avatar_sweeper",
      {left ? at.x - 210 : at.x + 210, at.y + 250}, {200, 200});
  pf::Text& t = kit::label(&o, name + "Dialogue", "", {at.x, at.y - 40}, {540, 200}, 42, style::kInk);
  t.outline = 0;
  (left ? room.MasterDialogue : room.SweeperDialogue) = t.ref<pf::Text>();
  iconButton(&o, "ButtonClick_DialogueOk", {left ? at.x + 190 : at.x - 190, at.y + 170}, "ui/icon_ok",
             kit::call(room, &Room::ButtonClick_DialogueOk), 140);
  return o;
}

}  // namespace

Object& buildRoom(const HouseBuild& b, int level, Object* parent) {
  const RoomArt& look = kRooms[level];
  Object& root = kit::screen(parent, "LevelScreens" + std::to_string(level), look.background);
  root.SetActive(false);
  Room& room = root.Add<Room>();
  room.DialogueIndex = 1;  // the whole conversation
  room.Loading = b.loading;
  room.HomeScreen = b.homeScreen;
  room.BackScreen = b.levelScreen;
  room.ShareScreen = b.shareScreen;
  room.CaptureImage = b.captureImage;

  // The back wall: paintable, chosen for colouring by a tap, the paint's target.
  Object& wall = kit::node(&root, "PaintObjects1", kWallAt, kWallSize);
  wall.Add<pf::Image>(pf::Resources::sprite("house/wall")).preserveAspect = false;
  wall.tag = "Colorable";
  area(wall, true);
  wall.Add<pf::Button>().AddListener(kit::call(room, &Room::ButtonClick_SetColor, wall.ref()));
  pf::Image& coat = art(&wall, "WallCoat", "house/wall_coat", kWallAt, kWallSize);
  coat.preserveAspect = false;
  coat.object()->SetActive(false);
  wall.Add<WallPaint>().coat = coat.ref<pf::Image>();

  for (size_t i = 0; i < look.furniture.size(); ++i)
    art(&root, "Furniture" + std::to_string(i), look.furniture[i].picture, look.furniture[i].at,
        look.furniture[i].size);

  // Decorations in place, each under the dark shape of where it belongs: taking an
  // item hides the shape and shows the decoration.
  for (const Decor& d : kDecor) art(&root, d.placed, d.picture, d.at, {d.side, d.side});
  for (const Decor& d : kDecor) {
    Object& s = *art(&root, d.name, d.dark, d.at, {d.side, d.side}).object();
    area(s, false);
    room.DecorDarkObjects.push_back(s.ref());
  }

  for (int i = 0; i < int(std::size(kCrackAt)); ++i) {
    pf::Image& c = art(&root, "Crack" + std::to_string(i + 1), "house/crack_" + std::to_string(i + 1), kCrackAt[i],
                       {200, 140});
    c.object()->tag = "Crack";
    area(*c.object(), false);  // the wall is cracked from the start; the brush works once the task begins
    room.WallCracks.push_back(c.object()->ref());
  }

  // The bin and its drop animation.
  Object& bin = *kit::picture(&root, "Bin", "mall/bin", kBinAt, {220, 280}).object();
  bin.Get<pf::Image>()->raycastTarget = false;
  bin.tag = "Bin";
  area(bin, true);
  bin.SetActive(false);
  room.Bin = bin.ref();
  Object& anim = kit::node(&bin, "GarbageAnim", {kBinAt.x, kBinAt.y - 90}, {120, 120});
  pf::Image& animSprite = art(&anim, "GarbageAnimSprite", "house/poof", {kBinAt.x, kBinAt.y - 90}, {120, 120});
  pf::Image& puff = art(&anim, "GarbageAnimPuff", "house/poof", {kBinAt.x, kBinAt.y - 170}, {160, 160});
  puff.color.a = 0;
  auto& drop = anim.Add<BinDrop>();
  drop.piece = animSprite.ref<pf::Image>();
  drop.puff = puff.ref<pf::Image>();
  anim.SetActive(false);

  for (int i = 0; i < 3; ++i) {
    Object& g = *kit::picture(&root, "GarbageObjects" + std::to_string(i), look.garbage[i], kGarbageAt[i], {140, 140})
                     .object();
    area(g, true);
    auto& d = g.Add<DragObject>();
    d.ObjectType = DragObject::kGarbage;
    d.GarbageAnim = anim.ref();
    d.GarbageAnimSprite = animSprite.ref<pf::Image>();  // the mess is there from the start
    room.GarbageObjects.push_back(g.ref());
  }

  // The tools wait on a little shelf: the brush for the cracks, then the paint.
  art(&root, "ToolShelf", "house/tool_shelf", kShelfAt, {280, 84});
  Object& brush = *kit::picture(&root, "Brush", "house/brush", kToolAt, {160, 160}).object();
  area(brush, true);
  auto& stroke = brush.Add<DragObject>();
  stroke.ObjectType = DragObject::kBrush;
  // Two strokes for each crack: one entry per crack, in the order of their names.
  stroke.BrushCount.assign(std::size(kCrackAt), 2);
  brush.SetActive(false);
  room.Brush = brush.ref();

  Object& bucket = *kit::picture(&root, "PaintObjects0", "tools/bucket", kToolAt, {160, 160}).object();
  pf::Image& blob = art(&bucket, "PaintBlob", "house/paint_blob", {kToolAt.x, kToolAt.y - 52}, {120, 68});
  area(bucket, true);
  bucket.Add<DragObject>().ObjectType = DragObject::kPaint;
  bucket.SetActive(false);
  room.PaintObjects = {bucket.ref(), wall.ref()};

  // The decorations to place, on a panel along the floor.
  Object& panel = *kit::picture(&root, "DecorPanel", "ui/panel_orange", {960, 940}, {960, 200}).object();
  panel.Get<pf::Image>()->preserveAspect = false;
  panel.Get<pf::Image>()->raycastTarget = false;
  std::vector<DragObject*> items;
  std::vector<pf::Ref<Object>> decorItems;
  for (int i = 0; i < 3; ++i) {
    Object& it = *kit::picture(&panel, kDecor[i].name, kDecor[i].picture, {660.f + 300 * i, 930}, {200, 200}).object();
    area(it, false);
    auto& d = it.Add<DragObject>();
    d.ObjectType = DragObject::kDecoration;
    items.push_back(&d);
    decorItems.push_back(it.ref());
  }
  panel.SetActive(false);
  room.DecorPanel = panel.ref();

  // The colour picker: slide along the rainbow, then tick when the wall is done.
  Object& picker = *kit::picture(&root, "ColorPicker", "ui/panel", {300, 820}, {480, 330}).object();
  picker.Get<pf::Image>()->preserveAspect = false;
  picker.Get<pf::Image>()->raycastTarget = false;
  Object& bar = *kit::picture(&picker, "HueBar", "house/hue_bar", {300, 745}, {380, 133}).object();
  auto& hue = bar.Add<ColorPickerPanel>();
  hue.knob = art(&bar, "HueKnob", "house/knob", {300, 745}, {52, 140}).object()->ref();
  hue.bucketPaint = blob.ref<pf::Image>();
  auto& done = iconButton(&picker, "ColorDone", {300, 905}, "house/color_done",
                          kit::call(room, &Room::ButtonClick_ColorDone), 130);
  done.object()->SetActive(false);
  room.ColorDone = done.object()->ref();
  picker.SetActive(false);
  room.ColorPicker = picker.ref();

  for (int i = 0; i < 3; ++i) room.GarbageHands.push_back(hand(root, "GarbageHands" + std::to_string(i), kGarbageAt[i]));
  for (int i = 0; i < int(std::size(kCrackAt)); ++i)
    room.CrackHands.push_back(hand(root, "CrackHands" + std::to_string(i), kCrackAt[i]));

  // Moved onto the tool of each task as it is done.
  room.taskDone = kit::celebration(&root, "TaskDoneCelebration", {960, 380}).ref<Celebration>();

  // The drag layer: a decoration leaves its panel for here, above every piece.
  Object& canvas = kit::node(&root, "Canvas", kit::kCentre, kit::kScreen);
  for (auto* d : items) d->Canvas = canvas.ref();

  Object& controls = kit::node(&root, "UIControls", kit::kCentre, kit::kScreen);
  room.UIControls = controls.ref();
  room.Master = bubble(controls, room, "Master", true).ref();
  room.Sweeper = bubble(controls, room, "Sweeper", false).ref();
  room.Master->SetActive(false);
  room.Sweeper->SetActive(false);
  iconButton(&controls, "ButtonClick_Home", {90, 90}, "ui/icon_home", kit::call(room, &Room::ButtonClick_Home), 140);
  iconButton(&controls, "ButtonClick_Back", {90, 260}, "ui/icon_back", kit::call(room, &Room::ButtonClick_Back), 140);

  pf::Image& flash = kit::card(&root, "CameraFlash", kit::kCentre, kit::kScreen, pf::Color::white(), 0);
  flash.raycastTarget = false;
  flash.object()->SetActive(false);
  room.cameraFlash = flash.object()->ref();

  // The room's own hands show where a piece goes; the idle hint, over them, rings the
  // piece they point at and carries it there.
  roomHint(root, room, bar, std::move(decorItems));
  return root;
}

}  // namespace housesetup
