#include "house/gallery.h"

#include "house/picture_files.h"
#include "house/share_screen.h"
#include "platform/core/engine.h"
#include "platform/services/background.h"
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
  if (opening_) return;  // a second tap while the picture is read
  // The whole photo is read beside the frames (see PopulateGrid::CreateImage).
  auto read = std::make_shared<std::optional<pf::ImageRGBA>>();
  auto job = pf::runInBackground([read, path = ImagePath] { *read = house::loadPicture(path); });
  if (job->done()) opened(std::move(*read));
  else StartCoroutine(openOnceRead(read, job));
}

pf::Task OpenImage::openOnceRead(std::shared_ptr<std::optional<pf::ImageRGBA>> read,
                                 std::shared_ptr<const pf::BackgroundJob> job) {
  opening_ = true;
  while (!job->done()) co_await pf::NextFrame();
  opening_ = false;
  opened(std::move(*read));
}

void OpenImage::opened(std::optional<pf::ImageRGBA> image) {
  // A file that changed or went since the grid was made keeps the gallery open.
  if (!house::keepOpened(ImagePath, std::move(image))) return;
  if (auto* g = Gallery::find()) g->OpenThisImage();
}

void PopulateGrid::OnEnable() {
  // Loads of an earlier showing whose sequences ended with it are asked for again.
  loading_.clear();
  std::vector<pf::Image*> images;
  object()->GetAllInChildren<pf::Image>(images);
  int present = int(images.size()) / 2;
  int count = house::storedPictureCount();
  pf::log::info("gallery: " + std::to_string(present) + " entries, " + std::to_string(count) + " pictures");
  Populate();
}

void PopulateGrid::Populate() {
  for (int n = 1; n <= house::storedPictureCount(); ++n)
    if (!listed(n) && !loading_.count(n)) CreateImage(n);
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

// A stored picture read for the grid: the whole of it and the grid's small copy.
struct PopulateGrid::Loaded {
  std::string path;
  int n = 0;
  std::optional<pf::ImageRGBA> full;
  std::shared_ptr<pf::ImageRGBA> thumb;
};

void PopulateGrid::CreateImage(int n) {
  auto load = std::make_shared<Loaded>();
  load->path = pf::paths().cacheDir.string() + "/" + house::archiveName(n);
  load->n = n;
  // Decoding a 1080p photo and making its small copy take tens of milliseconds: in the
  // window they run beside the frames, and the entry follows a few frames later.
  const int w = int(cellSize.x), h = int(cellSize.y);
  auto job = pf::runInBackground([load, w, h] {
    load->full = house::loadPicture(load->path);
    // The grid shows a small copy; the full picture is loaded again when it is opened.
    if (load->full) load->thumb = std::make_shared<pf::ImageRGBA>(house::shrink(*load->full, w, h));
  });
  loading_.insert(n);
  if (job->done()) addEntry(*load);
  else StartCoroutine(entryOnceLoaded(load, job));
}

pf::Task PopulateGrid::entryOnceLoaded(std::shared_ptr<Loaded> load, std::shared_ptr<const pf::BackgroundJob> job) {
  while (!job->done()) co_await pf::NextFrame();
  addEntry(*load);
}

void PopulateGrid::addEntry(Loaded& load) {
  loading_.erase(load.n);
  if (!load.full || listed(load.n)) return;  // logged; no entry for a picture that cannot be shown
  Constants1::TEXTURE = std::make_shared<pf::ImageRGBA>(std::move(*load.full));
  pf::SpriteRef picture = house::pictureSprite(load.thumb, "house/gallery" + std::to_string(load.n));
  pf::Object* entry = newEntry();
  if (!entry) return;
  if (auto* img = entry->Get<pf::Image>()) img->setSprite(picture);
  if (auto* open = entry->GetInChildren<OpenImage>(true)) {
    open->ImageSprite = picture;
    open->ImagePath = load.path;
  }
  listed_.insert(load.n);
}

void PopulateGrid::Populate1() {
  for (int i = 0; i < 10; ++i) newEntry();
}
