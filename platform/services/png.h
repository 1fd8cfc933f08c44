// PNG encoding and decoding of 8-bit RGBA pictures (screen captures, gallery files).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pf {

struct ImageRGBA {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;  // rows top to bottom, 4 bytes a pixel
};

// Empty on a malformed image (size not w*h*4, non-positive or huge sides).
std::vector<std::uint8_t> pngEncode(const ImageRGBA& image);

// nullopt for anything but a well-formed PNG of sane size; never crashes on
// garbage, truncated data or a header that claims an enormous picture.
std::optional<ImageRGBA> pngDecode(std::span<const std::uint8_t> bytes);

// Largest side accepted either way; far above any screen this game runs on.
inline constexpr int kMaxPngSide = 16384;
// Largest pixel count accepted (a 1 GiB buffer otherwise from a 40-byte file).
inline constexpr long long kMaxPngPixels = 64ll << 20;

}  // namespace pf
