/*
 * Gives the house tests a data folder of their own, a stub screen capture and a scene wired by
 * hand. SetUp() resets state that is shared across the process, and rig() then registers and loads
 * the HouseRig scene. buildRoom() belongs inside rig()'s callback, since it copies refs to screens
 * that rig() has just made. The pointer helpers feed the engine's input and run frames, sharing
 * pointer_ so that a release lands where the last press or move ended.
 */
#include "tests/house/house_fixture.h"

#include <fstream>

#include "platform/physics/physics.h"
#include "platform/services/capture.h"
#include "platform/services/paths.h"
#include "platform/services/share.h"
#include "platform/ui/text.h"
#include "shell/constants.h"

pf::ImageRGBA SolidImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  pf::ImageRGBA im;
  im.w = w;
  im.h = h;
  // Four bytes a pixel, so 64 x 36 takes 9216. Widening w first makes the whole product size_t
  // rather than int.
  im.px.resize(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < im.px.size(); i += 4) {
    im.px[i] = r;
    im.px[i + 1] = g;
    im.px[i + 2] = b;
    im.px[i + 3] = 255;
  }
  return im;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  // Binary mode keeps newline bytes from being translated on some platforms, and trunc drops what
  // the file held before.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> PngOf(const pf::ImageRGBA& image) { return pf::pngEncode(image); }

void HouseTest::SetUp() {
  GameFixture::SetUp();
  data_ = std::make_unique<TempDir>("md-house");
  // Starting from the current paths keeps the other fields as they were; only the data and cache
  // folders are redirected.
  pf::DataPaths p = pf::paths();
  p.dataDir = data_->path();
  p.cacheDir = data_->path() / "cache";
  cacheDir_ = p.cacheDir;
  pf::setPaths(p);
  std::filesystem::create_directories(cacheDir_);
  // These are statics that outlive a test, so they are reset here and again in TearDown(), and no
  // test sees a picture or path left by another.
  Constants1::FILEPATH = "FILEPATH";
  Constants1::TEXTURE.reset();
  pf::clearRecordedShares();
  pf::setShareHandler({});
  // A small screen stands in for the front end's capture.
  pf::setScreenCapturer([] { return std::optional<pf::ImageRGBA>(SolidImage(64, 36, 200, 120, 40)); });
}

void HouseTest::TearDown() {
  pf::setScreenCapturer({});
  GameFixture::TearDown();
  Constants1::FILEPATH = "FILEPATH";
  Constants1::TEXTURE.reset();
}

// The centre is given in screen coordinates even for a child: the basket of the catching game is
// placed at (480, 860) although its parent sits at (960, 540).
pf::Object& HouseTest::node(pf::Object* parent, const std::string& name, pf::Vec2 at, pf::Vec2 size, bool picture) {
  pf::Object& o = engine->Create(name, parent);
  o.size = size;
  o.setPosition({at.x, at.y, 0});
  if (picture) o.Add<pf::Image>();
  return o;
}

pf::Collider2D& HouseTest::area(pf::Object& o, bool on) {
  auto& c = o.Add<pf::Collider2D>();
  // With on false the collider exists but starts disabled, as for the cracks, the silhouettes and
  // the decorations.
  c.SetEnabled(on);
  return c;
}

void HouseTest::rig(const std::function<void()>& extra) {
  // Kept in a member because the scene builder runs later, from load(), and reads it through this.
  extra_ = extra;
  engine->RegisterScene("HouseRig", [this](pf::Scene&) {
    pf::Object& sounds = node(nullptr, "SoundsManager", {0, 0}, {0, 0}, false);
    sounds.tag = "Sounds";
    sounds.Add<pf::AudioSource>();
    pf::Object& vars = node(nullptr, "GameVariables", {0, 0}, {0, 0}, false);
    auto& music = vars.Add<pf::AudioSource>();
    auto clipMusic = std::make_shared<pf::AudioClip>();
    clipMusic->name = "music";
    clipMusic->length = 60;
    music.clip = clipMusic;
    music.loop = true;
    music.SetEnabled(false);
    gv = &vars.Add<GameVariables>();
    // Clips run from clip0 to clip16, so a sound number can be checked by name. A test that
    // expects a higher number needs more clips here.
    for (int i = 0; i < 17; ++i) {
      auto c = std::make_shared<pf::AudioClip>();
      c->name = clip(i);
      c->length = 0.3;
      gv->SoundClips.push_back(c);
    }
    gv->InventoryMixtureCount = {0, 0, 0};
    gv->InventoryDecorCount = {0, 0, 0};
    // The screens are made before extra_ runs because buildRoom() copies these refs into the room.
    homeScreen = node(nullptr, "HomeScreen", {960, 540}, {1920, 1080}).ref();
    homeScreen->SetActive(false);
    backScreen = node(nullptr, "BackScreen", {960, 540}, {1920, 1080}).ref();
    backScreen->SetActive(false);
    shareScreen = node(nullptr, "ShareScreen", {960, 540}, {1920, 1080}).ref();
    shareScreen->SetActive(false);
    captureImage = shareScreen->Add<pf::Image>().ref<pf::Image>();
    if (extra_) extra_();
    loading = node(nullptr, "Loading", {960, 540}, {1920, 1080}).ref();
    loading->SetActive(false);
    // The overlay does not exist yet while buildRoom() runs, so the room receives it here. A rig
    // without a room skips this, and its fixture has to hand over the overlay itself once rig()
    // returns.
    if (room) room->Loading = loading;
  });
  load("HouseRig");
  frames(1);
  // Discards the sounds of loading and the first frame, so a test's first effects() call reports
  // only its own actions.
  effects();
}

Room& HouseTest::buildRoom(int dialogueIndex, bool shownNow) {
  pf::Object& root = node(nullptr, "RoomScreen", {960, 540}, {1920, 1080});
  // The root stays hidden while the room is wired and is shown only at the end, so the room is not
  // active with half its refs empty.
  root.SetActive(false);
  Room& r = root.Add<Room>();
  room = &r;
  r.DialogueIndex = dialogueIndex;
  r.HomeScreen = homeScreen;
  r.BackScreen = backScreen;
  r.ShareScreen = shareScreen;
  r.CaptureImage = captureImage;

  wall = &node(&root, "PaintObjects1", {960, 380}, {1200, 560});
  wall->tag = "Colorable";
  area(*wall);
  // A silhouette and its decoration share a name and an index: Plant is both silhouettes[0] and
  // decor[0]. A lookup by name alone can therefore meet either one.
  const char* decorNames[] = {"Plant", "Clock", "Picture"};
  const pf::Vec2 silhouetteAt[] = {{1700, 750}, {300, 180}, {1650, 230}};
  silhouettes.clear();
  for (int i = 0; i < 3; ++i) {
    pf::Object& s = node(&root, decorNames[i], silhouetteAt[i], {240, 240});
    // The silhouette does not take pointer hits, so a press there reaches what lies beneath it.
    s.Get<pf::Image>()->raycastTarget = false;
    area(s, false);
    silhouettes.push_back(&s);
    r.DecorDarkObjects.push_back(s.ref());
  }

  pf::Object& bin = node(&root, "Bin", {250, 830}, {220, 240});
  bin.tag = "Bin";
  area(bin);
  bin.SetActive(false);
  pf::Object& anim = node(&bin, "GarbageAnim", {250, 760}, {120, 120}, false);
  pf::Object& animSprite = node(&anim, "GarbageAnimSprite", {250, 760}, {120, 120});
  r.Bin = bin.ref();
  const pf::Vec2 garbageAt[] = {{800, 830}, {1100, 780}, {1400, 860}};
  garbage.clear();
  for (int i = 0; i < 3; ++i) {
    pf::Object& g = node(&root, "GarbageObjects" + std::to_string(i), garbageAt[i], {140, 140});
    area(g);
    auto& d = g.Add<DragObject>();
    d.ObjectType = DragObject::kGarbage;
    // All three garbage pieces share this one animation object and its sprite.
    d.GarbageAnim = anim.ref();
    d.GarbageAnimSprite = animSprite.Get<pf::Image>()->ref<pf::Image>();
    g.SetActive(false);
    garbage.push_back(&d);
    r.GarbageObjects.push_back(g.ref());
    // y grows downwards, so subtracting 130 puts the hand above its piece: garbage at (800, 830)
    // has its hand at (800, 700).
    pf::Object& hand = node(&root, "GarbageHands" + std::to_string(i), garbageAt[i] - pf::Vec2{0, 130}, {120, 120});
    hand.Get<pf::Image>()->raycastTarget = false;
    hand.SetActive(false);
    r.GarbageHands.push_back(hand.ref());
  }

  const pf::Vec2 crackAt[] = {{500, 280}, {960, 220}, {1420, 280}};
  cracks.clear();
  for (int i = 0; i < 3; ++i) {
    pf::Object& c = node(&root, "Crack" + std::to_string(i + 1), crackAt[i], {200, 140});
    c.tag = "Crack";
    area(c, false);
    c.SetActive(false);
    cracks.push_back(&c);
    r.WallCracks.push_back(c.ref());
    pf::Object& hand = node(&root, "CrackHands" + std::to_string(i), crackAt[i] - pf::Vec2{0, 120}, {120, 120});
    hand.Get<pf::Image>()->raycastTarget = false;
    hand.SetActive(false);
    r.CrackHands.push_back(hand.ref());
  }
  pf::Object& brushObj = node(&root, "Brush", {1750, 880}, {160, 160});
  area(brushObj);
  brush = &brushObj.Add<DragObject>();
  brush->ObjectType = DragObject::kBrush;
  brush->BrushCount = {2, 2, 2};
  brushObj.SetActive(false);
  r.Brush = brushObj.ref();

  pf::Object& bucket = node(&root, "PaintObjects0", {1750, 860}, {160, 160});
  area(bucket);
  paint = &bucket.Add<DragObject>();
  paint->ObjectType = DragObject::kPaint;
  bucket.SetActive(false);
  // The order matters: index 0 is the bucket and index 1 the wall, matching the numbers in their
  // object names.
  r.PaintObjects = {bucket.ref(), wall->ref()};
  pf::Object& picker = node(&root, "ColorPicker", {300, 820}, {440, 320});
  picker.SetActive(false);
  r.ColorPicker = picker.ref();
  pf::Object& done = node(&picker, "ColorDone", {300, 930}, {120, 120});
  done.SetActive(false);
  r.ColorDone = done.ref();

  decor.clear();
  pf::Object& panel = node(&root, "DecorPanel", {960, 940}, {960, 160});
  panel.SetActive(false);
  r.DecorPanel = panel.ref();
  for (int i = 0; i < 3; ++i) {
    // Items stand at x 660, 960 and 1260, centred on the panel.
    pf::Object& item = node(&panel, decorNames[i], {660.f + 300 * i, 940}, {200, 200});
    area(item, false);
    auto& d = item.Add<DragObject>();
    d.ObjectType = DragObject::kDecoration;
    decor.push_back(&d);
  }

  // The drag layer: above every piece, below the buttons.
  pf::Object& canvas = node(&root, "Canvas", {960, 540}, {1920, 1080}, false);
  // The drag layer is created after the decorations, so they can only be given it in this later
  // pass.
  for (auto* d : decor) d->Canvas = canvas.ref();
  pf::Object& controls = node(&root, "UIControls", {960, 540}, {1920, 1080}, false);
  r.UIControls = controls.ref();
  pf::Object& master = node(&controls, "Master", {360, 520}, {600, 300});
  pf::Object& masterText = node(&master, "MasterDialogue", {360, 500}, {560, 200}, false);
  r.MasterDialogue = masterText.Add<pf::Text>().ref<pf::Text>();
  pf::Object& sweeper = node(&controls, "Sweeper", {1560, 520}, {600, 300});
  pf::Object& sweeperText = node(&sweeper, "SweeperDialogue", {1560, 500}, {560, 200}, false);
  r.SweeperDialogue = sweeperText.Add<pf::Text>().ref<pf::Text>();
  r.Master = master.ref();
  r.Sweeper = sweeper.ref();
  if (shownNow) root.SetActive(true);
  return r;
}

void HouseTest::press(pf::Vec2 at) {
  pointer_ = at;
  engine->input().pointerDown(at);
  frames(1);
}

// Moves in a straight line, one step a frame, so hover and overlap see the points between. From
// (300, 400) to (1700, 200) in 8 steps each frame goes 175 right and 25 up. steps must be at least
// 1, or the pointer stays where it was.
void HouseTest::moveTo(pf::Vec2 to, int steps) {
  pf::Vec2 from = pointer_;
  for (int k = 1; k <= steps; ++k) {
    // Each point is computed from the start rather than from the last one, so rounding does not
    // add up along the way.
    pointer_ = from + (to - from) * (float(k) / float(steps));
    engine->input().pointerMove(pointer_);
    frames(1);
  }
  frames(2);  // a physics step sees the piece where it is
}

void HouseTest::release() {
  engine->input().pointerUp(pointer_);
  frames(1);
}

// The target is the pointer's end position. The piece is grabbed at its centre, which is read once
// before the press.
void HouseTest::dragTo(pf::Object& o, pf::Vec2 to) {
  press(centre(o));
  moveTo(to);
  release();
}

// Press and release fall in separate frames, so the input code sees a down and then an up.
void HouseTest::tapOn(pf::Object& o) {
  press(centre(o));
  release();
}

std::vector<std::string> HouseTest::effects() { return sounds(); }

bool HouseTest::has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}
