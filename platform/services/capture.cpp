/*
 * Holds the one installed screen capturer and checks the frames it returns before passing them on.
 */
#include "platform/services/capture.h"

#include "platform/services/log.h"

namespace pf {
namespace {
ScreenCapturer& current() {
  static ScreenCapturer c;
  return c;
}
}  // namespace

ScreenCapturer setScreenCapturer(ScreenCapturer capturer) {
  ScreenCapturer previous = std::move(current());
  current() = std::move(capturer);
  return previous;
}

std::optional<ImageRGBA> captureScreen() {
  if (!current()) {
    log::warn("capture: no front end captures the screen");
    return std::nullopt;
  }
  std::optional<ImageRGBA> frame = current()();
  // Four bytes a pixel: a 1920 by 1080 frame must hold exactly 8294400. Signs are tested first, as
  // a negative size would convert to a huge unsigned one.
  if (!frame || frame->w <= 0 || frame->h <= 0 ||
      frame->px.size() != static_cast<std::size_t>(frame->w) * static_cast<std::size_t>(frame->h) * 4) {
    log::warn("capture: the screen has no picture to capture");
    return std::nullopt;
  }
  return frame;
}

}  // namespace pf
