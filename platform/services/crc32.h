// CRC-32 (the zlib/PNG polynomial), used to check the preference file and PNG chunks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pf {

std::uint32_t crc32(const std::uint8_t* data, std::size_t n);
inline std::uint32_t crc32(std::string_view s) {
  return crc32(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

}  // namespace pf
