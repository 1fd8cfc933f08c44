/*
 * Resolves picture keys to shared sprites through one process-wide cache. A lookup records the
 * file's path and the size read from its header; no pixels are decoded here. A key or pixel buffer
 * that fails its checks yields a logged placeholder of 200 by 200, so neither loader returns null.
 */
#include "platform/ui/sprite.h"

#include <stb/stb_image.h>

#include <map>

#include "platform/services/log.h"

namespace pf {

namespace {
std::filesystem::path& rootPath() {
  static std::filesystem::path p = "res";
  return p;
}
std::map<std::string, SpriteRef>& cache() {
  static std::map<std::string, SpriteRef> c;
  return c;
}
}  // namespace

void Resources::setRoot(std::filesystem::path root) {
  rootPath() = std::move(root);
  // Cached sprites carry paths under the old root.
  cache().clear();
}
const std::filesystem::path& Resources::root() { return rootPath(); }
void Resources::clearCache() { cache().clear(); }

SpriteRef Resources::sprite(const std::string& key) {
  auto it = cache().find(key);
  if (it != cache().end()) return it->second;
  auto s = std::make_shared<Sprite>();
  s->key = key;
  // Joining a path that starts with a slash would drop the root, and ".." could climb out of it.
  bool safe = !key.empty() && key.find("..") == std::string::npos && key.front() != '/';
  s->file = rootPath() / "pictures" / (key + ".png");
  int w = 0, h = 0, n = 0;
  if (!safe || !stbi_info(s->file.string().c_str(), &w, &h, &n) || w <= 0 || h <= 0) {
    log::warn("picture '" + key + "' is missing or unreadable (" + s->file.string() + "); drawing a placeholder");
    s->missing = true;
    s->width = 200;
    s->height = 200;
  } else {
    s->width = w;
    s->height = h;
  }
  // Placeholders are cached too, so a file added later is picked up only after clearCache or
  // setRoot.
  cache()[key] = s;
  return s;
}

SpriteRef Resources::spriteFromPixels(const std::string& key, std::shared_ptr<const ImageRGBA> pixels) {
  auto s = std::make_shared<Sprite>();
  s->key = key;
  // Four elements per pixel: 2 by 3 needs 24.
  if (!pixels || pixels->w <= 0 || pixels->h <= 0 ||
      pixels->px.size() != std::size_t(pixels->w) * std::size_t(pixels->h) * 4) {
    log::warn("picture '" + key + "' has no pixels; drawing a placeholder");
    s->missing = true;
    s->width = s->height = 200;
    return s;
  }
  s->width = pixels->w;
  s->height = pixels->h;
  s->pixels = std::move(pixels);
  return s;
}

}  // namespace pf
