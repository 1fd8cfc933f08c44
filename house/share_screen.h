// Share: the share screen. It shows the last captured or opened picture, sends it
// through the share sheet, browses the gallery pictures, and leads back or to the
// gallery.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "house/house_support.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/services/png.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/screen/celebration.h"

class Share : public pf::Component {
  PF_COMPONENT(Share)
 public:
  float LoadingTime = 2;  // not read
  pf::Ref<pf::Object> Loading;
  pf::Ref<pf::Object> BackScreen, GalleryScreen;
  pf::Ref<pf::Image> Capture;  // shows the picture
  pf::Ref<pf::Button> Next, Previous;
  int CurrentImage = 1;
  int TotalImages = 1;
  // Ours: a tick that pops up over the share button once the picture was handed on,
  // and stars over the photo each time the screen opens.
  pf::Ref<pf::Object> sharedMark;
  pf::Ref<Celebration> celebration;

  void OnEnable() override;

  void ButtonClick_Share();
  void ButtonClick_Next();
  void ButtonClick_Previous();
  void ButtonClick_Back();
  void ButtonClick_Gallery();

 private:
  // Loads gallery picture n and makes it the shown and shared one; false (nothing
  // changed) when the file cannot be loaded.
  bool show(int n);

  int ButtonIndex = 3;
  house::ScreenSwitch switch_;
};

namespace house {
// Shows Constants1::TEXTURE in `image`, if there is one.
void showTexture(pf::Image* image);
// Loads a picture file of the cache folder as the shown and shared one: TEXTURE and
// FILEPATH change only when it loads.
bool openPicture(const std::string& path);
// The same for a picture already read from `path` (nullopt: it could not be).
bool keepOpened(const std::string& path, std::optional<pf::ImageRGBA> image);
}  // namespace house
