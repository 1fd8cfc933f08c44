// Sprite: a packaged picture, loaded by key ("candy/lollipop" -> res/pictures/candy/lollipop.png).
// A picture that is missing or unreadable becomes a marked fallback that the renderer draws
// as a coloured rounded rectangle with the key written on it.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/png.h"

namespace pf {

struct Sprite {
  std::string key;
  std::filesystem::path file;
  int width = 0, height = 0;  // native size in pixels of the file
  bool missing = false;
  // A picture made at run time (a screen capture, a decoded gallery file): drawn from
  // these pixels, never from a file.
  std::shared_ptr<const ImageRGBA> pixels;
};
using SpriteRef = std::shared_ptr<const Sprite>;

class Resources {
 public:
  static void setRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  // Cached; the same key gives the same sprite. Logs once per missing key.
  static SpriteRef sprite(const std::string& key);
  // A sprite of pixels held in memory; not cached (each call is a new picture).
  static SpriteRef spriteFromPixels(const std::string& key, std::shared_ptr<const ImageRGBA> pixels);
  // Design size a sprite is drawn at by SetNativeSize (files are baked at 2x).
  static constexpr float kPixelsPerDesignUnit = 2.f;
  static void clearCache();
  static std::filesystem::path file(const std::string& relative) { return root() / relative; }
};

}  // namespace pf
