#include "house/share_screen.h"

#include "house/gallery.h"
#include "house/picture_files.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/tween/tween.h"
#include "shell/constants.h"

namespace house {

void showTexture(pf::Image* image) {
  if (image && Constants1::TEXTURE) image->setSprite(pictureSprite(Constants1::TEXTURE, "house/shown_picture"));
}

bool openPicture(const std::string& path) { return keepOpened(path, loadPicture(path)); }

bool keepOpened(const std::string& path, std::optional<pf::ImageRGBA> image) {
  if (!image) return false;
  Constants1::TEXTURE = std::make_shared<pf::ImageRGBA>(std::move(*image));
  Constants1::FILEPATH = path;
  return true;
}

}  // namespace house

namespace {
void showButton(const pf::Ref<pf::Button>& b, bool on) {
  if (auto* p = b.get()) p->object()->SetActive(on);
}
}  // namespace

void Share::OnEnable() {
  switch_.reset();
  showButton(Next, false);
  showButton(Previous, false);
  CurrentImage = TotalImages = house::storedPictureCount();
  house::showTexture(Capture.get());
  house::setShown(sharedMark, false);
  if (auto* c = celebration.get()) c->play(nullptr, Celebration::kLongest);
  house::say("house_photo");
}

void Share::ButtonClick_Share() {
  house::playEffect(ButtonIndex);
  if (!house::sharePicture()) return;
  if (auto* mark = sharedMark.get()) {
    mark->localScale = {0.2f, 0.2f, 1};
    mark->SetActive(true);
    pf::tween::Scale(*mark, 1, 0.35f)->SetEase(pf::Ease::OutBounce);
  }
}

bool Share::show(int n) {
  if (!house::openPicture(house::cacheFile(house::archiveName(n)).string())) return false;
  house::showTexture(Capture.get());
  return true;
}

void Share::ButtonClick_Next() {
  if (CurrentImage >= TotalImages || !show(CurrentImage + 1)) return;
  ++CurrentImage;
  showButton(Previous, true);
  if (CurrentImage == TotalImages) showButton(Next, false);
}

void Share::ButtonClick_Previous() {
  if (CurrentImage < 2 || !show(CurrentImage - 1)) return;
  --CurrentImage;
  showButton(Next, true);
  if (CurrentImage == 1) showButton(Previous, false);
}

void Share::ButtonClick_Back() {
  house::playEffect(ButtonIndex);
  switch_.start(*this, house::ScreenSwitch::kOverlaySeconds, Loading, object()->ref(), BackScreen);
}

void Share::ButtonClick_Gallery() {
  house::playEffect(ButtonIndex);
  if (!switch_.start(*this, house::ScreenSwitch::kOverlaySeconds, Loading, object()->ref(), GalleryScreen)) return;
  // The grid reads its new pictures while the switch runs.
  if (pf::Object* g = GalleryScreen.get())
    if (auto* grid = g->GetInChildren<PopulateGrid>(true)) grid->prepare();
}
