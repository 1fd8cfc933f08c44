/*
 * Waits for the frame to end, then hands the captured pixels to a new sprite; a failed capture
 * keeps the old picture.
 */
#include "house/test_capture.h"

#include <memory>

#include "house/picture_files.h"
#include "platform/services/capture.h"

pf::Task Test::capture() {
  co_await pf::EndOfFrame();
  std::optional<pf::ImageRGBA> frame = pf::captureScreen();
  if (!frame) co_return;
  if (auto* img = sprite.get()) {
    img->setSprite(house::pictureSprite(std::make_shared<pf::ImageRGBA>(std::move(*frame)), "house/test_capture"));
    img->SetNativeSize();
  }
}
