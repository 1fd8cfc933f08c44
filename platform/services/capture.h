// Screen capture for the game: the front end that draws the frames installs a capturer
// that draws the current frame again into memory (both front ends draw through
// platform/render, so a capture shows exactly what the player sees).
#pragma once
#include <functional>
#include <optional>

#include "platform/services/png.h"

namespace pf {

using ScreenCapturer = std::function<std::optional<ImageRGBA>()>;

// An empty capturer means none: captures then fail. Returns the capturer it replaces.
ScreenCapturer setScreenCapturer(ScreenCapturer capturer);

// The current frame, rows top to bottom. nullopt (logged) when no front end captures,
// or the frame it gives has no pixels or the wrong size.
std::optional<ImageRGBA> captureScreen();

}  // namespace pf
