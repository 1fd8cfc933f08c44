#include "house/gallery.h"

#include "house/picture_files.h"
#include "house/share_screen.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/services/paths.h"
#include "platform/services/random.h"
#include "shell/constants.h"

void Gallery::OnEnable() { switch_.reset(); }

Gallery* Gallery::find() {
  auto* g = pf::FindObjectOfType<Gallery>();
  if (!g) pf::log::warn("no Gallery in the scene");
  return g;
}

void Gallery::ButtonClick_Back() {
  house::playEffect(ButtonIndex);
  switch_.start(*this, house::ScreenSwitch::kOverlaySeconds, Loading, object()->ref(), ShareScreen);
}

void Gallery::ButtonClick_Home() {
  house::playEffect(ButtonIndex);
  switch_.start(*this, house::ScreenSwitch::kOverlaySeconds, Loading, object()->ref(), HomeScreen);
}

void Gallery::OpenThisImage() {
  switch_.start(*this, house::ScreenSwitch::kOverlaySeconds, Loading, object()->ref(), ShareScreen);
}

void OpenImage::ButtonClick_OpenImage() {
  house::playEffect(ButtonIndex);
  // A file that changed or went since the grid was made keeps the gallery open.
  if (!house::openPicture(ImagePath)) return;
  if (auto* g = Gallery::find()) g->OpenThisImage();
}

void PopulateGrid::OnEnable() {
  std::vector<pf::Image*> images;
  object()->GetAllInChildren<pf::Image>(images);
  int present = int(images.size()) / 2;
  int count = house::storedPictureCount();
  pf::log::info("gallery: " + std::to_string(present) + " entries, " + std::to_string(count) + " pictures");
  Populate();
}

void PopulateGrid::Populate() {
  for (int n = 1; n <= house::storedPictureCount(); ++n)
    if (!listed(n)) CreateImage(n);
}

pf::Object* PopulateGrid::newEntry() {
  pf::Object* tmpl = ImagePrefab.get();
  if (!tmpl) {
    pf::log::warn("gallery: no entry template");
    return nullptr;
  }
  pf::Object* copy = pf::Instantiate(*tmpl, object());
  int col = columns > 0 ? made_ % columns : made_;
  int row = columns > 0 ? made_ / columns : 0;
  copy->setPosition({firstCell.x + col * pitch.x, firstCell.y + row * pitch.y, 0});
  copy->SetActive(true);
  ++made_;
  if (auto* f = Frame.get())
    if (auto* img = f->Get<pf::Image>()) img->color = pf::Random::ColorHSV(0, 1, 0, 1, 0, 1);
  return copy;
}

void PopulateGrid::CreateImage(int n) {
  std::string path = pf::paths().cacheDir.string() + "/" + house::archiveName(n);
  std::optional<pf::ImageRGBA> full = house::loadPicture(path);
  if (!full) return;  // logged; no entry for a picture that cannot be shown
  // The grid shows a small copy; the full picture is loaded again when it is opened.
  auto thumb = std::make_shared<pf::ImageRGBA>(house::shrink(*full, int(cellSize.x), int(cellSize.y)));
  Constants1::TEXTURE = std::make_shared<pf::ImageRGBA>(std::move(*full));
  pf::SpriteRef picture = house::pictureSprite(thumb, "house/gallery" + std::to_string(n));
  pf::Object* entry = newEntry();
  if (!entry) return;
  if (auto* img = entry->Get<pf::Image>()) img->setSprite(picture);
  if (auto* open = entry->GetInChildren<OpenImage>(true)) {
    open->ImageSprite = picture;
    open->ImagePath = path;
  }
  listed_.insert(n);
}

void PopulateGrid::Populate1() {
  for (int i = 0; i < 10; ++i) newEntry();
}
