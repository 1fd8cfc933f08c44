#include "platform/services/png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/services/log.h"

namespace pf {
namespace {

bool sane_size(long long w, long long h) {
  return w > 0 && h > 0 && w <= kMaxPngSide && h <= kMaxPngSide && w * h <= kMaxPngPixels;
}

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

std::vector<std::uint8_t> png_encode(const ImageRGBA& image) {
  if (!sane_size(image.w, image.h) ||
      image.px.size() != static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4) {
    log::warn("png: cannot encode a " + std::to_string(image.w) + "x" + std::to_string(image.h) + " image with " +
              std::to_string(image.px.size()) + " bytes");
    return {};
  }
  std::vector<std::uint8_t> bytes;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
  };
  if (!stbi_write_png_to_func(append, &bytes, image.w, image.h, 4, image.px.data(), image.w * 4) || bytes.empty()) {
    log::warn("png: encoding failed");
    return {};
  }
  return bytes;
}

std::optional<ImageRGBA> png_decode(std::span<const std::uint8_t> bytes) {
  // The image library reads many formats; only PNG is asked of us, so only
  // PNG gets through to it.
  if (bytes.size() < sizeof kSignature || bytes.size() > static_cast<std::size_t>(INT_MAX) ||
      std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    log::warn("png: not a PNG file");
    return std::nullopt;
  }
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header is checked first: the decoder sizes its buffers from it before
  // it knows whether the data is there.
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels) || !sane_size(w, h)) {
    log::warn("png: damaged header or unsupported size " + std::to_string(w) + "x" + std::to_string(h));
    return std::nullopt;
  }
  // Top row first, whatever another caller of the library may have set.
  stbi_set_flip_vertically_on_load_thread(0);
  unsigned char* px = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4);
  if (!px) {
    const char* why = stbi_failure_reason();
    log::warn(std::string("png: cannot decode (") + (why ? why : "unknown") + ")");
    return std::nullopt;
  }
  ImageRGBA image;
  image.w = w;
  image.h = h;
  image.px.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(px);
  return image;
}

}  // namespace pf
