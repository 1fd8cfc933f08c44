#include "house/partly_capture.h"

#include "house/picture_files.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/capture.h"

void PartlyCapture::Start() {
  const pf::Viewport& vp = pf::Engine::get().input().viewport();
  texture_.w = vp.windowW;
  texture_.h = vp.windowH;
  texture_.px.assign(std::size_t(texture_.w) * std::size_t(texture_.h) * 4, 0);
}

bool PartlyCapture::manuallyCodedScreenshot() {
  std::optional<pf::ImageRGBA> frame = pf::captureScreen();
  if (!frame) return false;
  texture_ = std::move(*frame);
  std::vector<std::uint8_t> png = pf::pngEncode(texture_);
  return !png.empty() && house::storePicture(house::archiveName(1), png);
}
