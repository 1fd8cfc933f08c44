// PNG decoding of raw bytes: decoded or refused, never a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/services/log.h"
#include "platform/services/png.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pf::log::setSink([](pf::log::Level, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto image = pf::pngDecode(std::span<const std::uint8_t>(data, size));
  if (image && image->px.size() != std::size_t(image->w) * std::size_t(image->h) * 4) std::abort();
  return 0;
}
