// The share screen and the gallery. The share screen shows the last photo in a golden
// frame, with Back (to the level screen), Gallery and Share under it; the gallery lays
// the stored photos out in rows on a cork board, each a button that opens it.
#include "house/gallery.h"
#include "house/share_screen.h"
#include "platform/ui/button.h"
#include "scenes/house/house_setup.h"

namespace housesetup {

namespace {

constexpr int kColumns = 6;
constexpr pf::Vec2 kCell{240, 135};
constexpr pf::Vec2 kPitch{270, 150};
constexpr pf::Vec2 kGridAt{960, 570}, kGridSize{1680, 760};

// One entry of the grid: the picture (set when the entry is made), a snapshot border
// over it, and the button that opens it.
pf::Object& entry(pf::Object* parent) {
  pf::Object& e = kit::node(parent, "ImagePrefab", {0, 0}, kCell);
  auto& img = e.Add<pf::Image>();
  img.preserveAspect = true;
  auto& open = e.Add<OpenImage>();
  e.Add<pf::Button>().AddListener(kit::call(open, &OpenImage::ButtonClick_OpenImage));
  art(&e, "ImagePrefabBorder", "house/photo_border", {0, 0}, {kCell.x + 20, kCell.y + 18}).preserveAspect = false;
  e.SetActive(false);
  return e;
}

}  // namespace

void buildShareAndGallery(HouseBuild& b) {
  pf::Object& s = *b.shareScreen;
  Share& share = s.Add<Share>();
  share.Loading = b.loading;
  share.BackScreen = b.levelScreen;
  share.GalleryScreen = b.galleryScreen;
  share.Capture = b.captureImage;
  art(&s, "PhotoFrame", "house/photo_frame", {960, 440}, {1190, 700}).preserveAspect = false;
  iconButton(&s, "ButtonClick_Back", {660, 930}, "ui/icon_back", kit::call(share, &Share::ButtonClick_Back));
  iconButton(&s, "ButtonClick_Gallery", {960, 930}, "house/icon_gallery", kit::call(share, &Share::ButtonClick_Gallery));
  auto& send = iconButton(&s, "ButtonClick_Share", {1260, 930}, "house/icon_share",
                          kit::call(share, &Share::ButtonClick_Share));
  share.celebration = kit::celebration(&s, "PhotoCelebration", {960, 440}).ref<Celebration>();
  pf::Image& mark = art(&s, "SharedMark", "ui/check", {1340, 850}, {100, 100});
  mark.object()->SetActive(false);
  share.sharedMark = mark.object()->ref();
  // Browsing buttons: the share screen hides them whenever it opens.
  share.Previous = iconButton(&s, "Previous", {100, 440}, "ui/icon_back",
                              kit::call(share, &Share::ButtonClick_Previous))
                       .ref<pf::Button>();
  share.Next = iconButton(&s, "Next", {1820, 440}, "ui/icon_next", kit::call(share, &Share::ButtonClick_Next))
                   .ref<pf::Button>();
  kit::idleHint(&s, "ShareHint").point(send.object(), "house_photo");

  pf::Object& g = *b.galleryScreen;
  Gallery& gallery = g.Add<Gallery>();
  gallery.Loading = b.loading;
  gallery.ShareScreen = b.shareScreen;
  gallery.HomeScreen = b.homeScreen;
  gallery.CaptureImage = b.captureImage ? b.captureImage->object()->ref() : pf::Ref<pf::Object>();
  pf::Image& frame = art(&g, "Frame", "house/gallery_frame", kGridAt, {1800, 880});
  frame.preserveAspect = false;
  frame.color = pf::Color::hex(0xFFB3D6);
  // The grid container has a picture of its own (a light board behind the entries).
  pf::Image& board = kit::card(&g, "GalleryGrid", kGridAt, kGridSize, pf::Color::hex(0xFFF6E0, 0.35f), 40);
  board.raycastTarget = false;
  auto& populate = board.object()->Add<PopulateGrid>();
  populate.Frame = frame.object()->ref();
  populate.columns = kColumns;
  populate.cellSize = kCell;
  populate.pitch = kPitch;
  populate.firstCell = {kGridAt.x - kPitch.x * (kColumns - 1) / 2, kGridAt.y - kGridSize.y / 2 + kPitch.y / 2 + 5};
  // The entry template sits outside the grid (hidden): copies are built afresh by the
  // same builder.
  pf::Object& tmpl = entry(&g);
  pf::Engine::get().SetPrefab(tmpl, [](pf::Object* parent) -> pf::Object& { return entry(parent); });
  populate.ImagePrefab = tmpl.ref();

  kit::picture(&g, "GalleryRibbon", "ui/ribbon", {960, 95}, {760, 190}).raycastTarget = false;
  kit::label(&g, "GalleryTitle", "My photos", {960, 82}, {600, 90}, 60);
  auto& back = iconButton(&g, "ButtonClick_Back", {100, 100}, "ui/icon_back",
                          kit::call(gallery, &Gallery::ButtonClick_Back));
  iconButton(&g, "ButtonClick_Home", {270, 100}, "ui/icon_home", kit::call(gallery, &Gallery::ButtonClick_Home));
  kit::screenPrompt(&g, "house_gallery");
  galleryHint(g, *board.object(), *back.object());
}

}  // namespace housesetup
