// PNG decoding with the signature and every chunk checksum put right first, so that
// mutations get past the chunk checks and reach the image decoder itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "platform/services/crc32.h"
#include "platform/services/log.h"
#include "platform/services/png.h"

namespace {
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pf::log::setSink([](pf::log::Level, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> png(kSignature, kSignature + 8);
  png.insert(png.end(), data, data + size);
  for (std::size_t at = 8; png.size() - at >= 12;) {
    const std::uint32_t length = be32(&png[at]);
    if (length > png.size() - at - 12) break;
    const std::uint32_t crc = pf::crc32(&png[at + 4], 4 + std::size_t(length));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
    at += 12 + std::size_t(length);
  }
  auto image = pf::pngDecode(png);
  if (image && image->px.size() != std::size_t(image->w) * std::size_t(image->h) * 4) std::abort();
  return 0;
}
