#include "platform/services/png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>

#include "platform/services/crc32.h"
#include "platform/services/log.h"

namespace pf {
namespace {

bool saneSize(long long w, long long h) {
  return w > 0 && h > 0 && w <= kMaxPngSide && h <= kMaxPngSide && w * h <= kMaxPngPixels;
}

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The decoder skips chunk checksums and tolerates a missing end chunk, so a
// cut or damaged file could come out as a partly grey picture. Every chunk
// must be whole with a matching CRC, up to and including IEND, and no image
// data chunk may be empty.
bool chunksIntact(std::span<const std::uint8_t> bytes, std::string& why) {
  std::size_t at = sizeof kSignature;
  while (bytes.size() - at >= 12) {
    const std::uint32_t length = be32(&bytes[at]);
    if (length > bytes.size() - at - 12) {
      why = "cut short";
      return false;
    }
    const std::uint8_t* type = &bytes[at + 4];
    if (crc32(type, 4 + std::size_t(length)) != be32(type + 4 + length)) {
      why = "damaged chunk";
      return false;
    }
    // The image library reads past the end of an empty data chunk.
    if (length == 0 && std::memcmp(type, "IDAT", 4) == 0) {
      why = "empty image data chunk";
      return false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += 12 + std::size_t(length);
  }
  why = "cut short";
  return false;
}

}  // namespace

std::vector<std::uint8_t> pngEncode(const ImageRGBA& image) {
  if (!saneSize(image.w, image.h) ||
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

std::optional<ImageRGBA> pngDecode(std::span<const std::uint8_t> bytes) {
  // The image library reads many formats; only PNG is asked of us, so only
  // PNG gets through to it.
  if (bytes.size() < sizeof kSignature || bytes.size() > static_cast<std::size_t>(INT_MAX) ||
      std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    log::warn("png: not a PNG file");
    return std::nullopt;
  }
  if (std::string why; !chunksIntact(bytes, why)) {
    log::warn("png: " + why);
    return std::nullopt;
  }
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header is checked first: the decoder sizes its buffers from it before
  // it knows whether the data is there.
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels) || !saneSize(w, h)) {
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
