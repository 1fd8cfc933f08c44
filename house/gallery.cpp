#include "house/gallery.h"

#include <mutex>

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
  // The sequences waiting for reads ended with the last showing.
  awaited_.clear();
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

void PopulateGrid::prepare() {
  for (int n = 1; n <= house::storedPictureCount(); ++n)
    if (!listed(n)) read(n);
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

// The newest picture read whole, for Constants1::TEXTURE: only the one the last entry
// made would leave there is kept, not one whole picture per read waiting for its entry.
struct PopulateGrid::Newest {
  std::mutex mu;
  int n = 0;
  std::shared_ptr<pf::ImageRGBA> whole;
};

// A stored picture being read for the grid.
struct PopulateGrid::Read {
  int n = 0;
  std::string path;
  std::shared_ptr<pf::ImageRGBA> thumb;  // the grid's small copy; none: it cannot be shown
  std::shared_ptr<const pf::BackgroundJob> job;
};

std::shared_ptr<PopulateGrid::Read> PopulateGrid::read(int n) {
  if (auto it = reads_.find(n); it != reads_.end()) return it->second;
  if (!newest_) newest_ = std::make_shared<Newest>();
  auto r = std::make_shared<Read>();
  r->n = n;
  r->path = pf::paths().cacheDir.string() + "/" + house::archiveName(n);
  reads_[n] = r;
  // Decoding a 1080p photo and making its small copy take tens of milliseconds: in the
  // window they run beside the frames.
  const int w = int(cellSize.x), h = int(cellSize.y);
  r->job = pf::runInBackground([r, newest = newest_, w, h] {
    std::optional<pf::ImageRGBA> full = house::loadPicture(r->path);
    if (!full) return;  // logged
    // The grid shows a small copy; the full picture is loaded again when it is opened.
    r->thumb = std::make_shared<pf::ImageRGBA>(house::shrink(*full, w, h));
    std::lock_guard<std::mutex> lock(newest->mu);
    newest->n = r->n;
    newest->whole = std::make_shared<pf::ImageRGBA>(std::move(*full));
  });
  return r;
}

void PopulateGrid::CreateImage(int n) {
  std::shared_ptr<Read> r = read(n);
  if (r->job->done()) addEntry(*r);
  else if (awaited_.insert(n).second) StartCoroutine(entryOnceRead(r));
}

pf::Task PopulateGrid::entryOnceRead(std::shared_ptr<Read> r) {
  while (!r->job->done()) co_await pf::NextFrame();
  addEntry(*r);
}

void PopulateGrid::addEntry(const Read& r) {
  awaited_.erase(r.n);
  reads_.erase(r.n);  // the caller holds r
  // No entry for a picture that cannot be shown; it is read again next time.
  if (!r.thumb || listed(r.n)) return;
  {
    std::lock_guard<std::mutex> lock(newest_->mu);
    if (newest_->n == r.n && newest_->whole) Constants1::TEXTURE = std::move(newest_->whole);
  }
  pf::SpriteRef picture = house::pictureSprite(r.thumb, "house/gallery" + std::to_string(r.n));
  pf::Object* entry = newEntry();
  if (!entry) return;
  if (auto* img = entry->Get<pf::Image>()) img->setSprite(picture);
  if (auto* open = entry->GetInChildren<OpenImage>(true)) {
    open->ImageSprite = picture;
    open->ImagePath = r.path;
  }
  listed_.insert(r.n);
}

void PopulateGrid::Populate1() {
  for (int i = 0; i < 10; ++i) newEntry();
}
