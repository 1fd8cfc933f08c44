// PNG encoding and decoding of captured pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/services/log.h"
#include "platform/services/png.h"
#include "tests/support/files.h"

namespace {

pf::ImageRGBA testImage(int w, int h) {
  pf::ImageRGBA img;
  img.w = w;
  img.h = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      img.px.insert(img.px.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 90),
                                   static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x * y * 17)});
    }
  }
  return img;
}

std::uint32_t pngCrc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

void putBe32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<std::uint8_t>(x >> (24 - 8 * i));
}

}  // namespace

TEST(Png, RoundTripKeepsEveryPixelAndTheTopRowFirst) {
  const pf::ImageRGBA img = testImage(5, 3);
  const std::vector<std::uint8_t> png = pf::pngEncode(img);
  ASSERT_GT(png.size(), 8u);
  auto back = pf::pngDecode(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 5);
  EXPECT_EQ(back->h, 3);
  EXPECT_EQ(back->px, img.px);
}

TEST(Png, EncodeRefusesMalformedImages) {
  pf::log::Capture log;
  pf::ImageRGBA shortBuffer = testImage(4, 4);
  shortBuffer.px.pop_back();
  EXPECT_TRUE(pf::pngEncode(shortBuffer).empty());
  EXPECT_TRUE(pf::pngEncode(pf::ImageRGBA{}).empty());
  pf::ImageRGBA negative;
  negative.w = -2;
  negative.h = -2;
  negative.px.resize(16);
  EXPECT_TRUE(pf::pngEncode(negative).empty());
  EXPECT_EQ(log.size(), 3u);
}

TEST(Png, GarbageAndTruncatedInputDecodeToNothing) {
  pf::log::Capture log;
  const std::vector<std::uint8_t> png = pf::pngEncode(testImage(16, 16));
  EXPECT_FALSE(pf::pngDecode({}));
  EXPECT_FALSE(pf::pngDecode(bytesOf("not a picture at all")));
  EXPECT_FALSE(pf::pngDecode(bytesOf("BM\x3a\0\0\0\0\0\0\0")));  // a BMP header: only PNG is accepted
  // Every cut of a valid file, down to the signature alone.
  for (std::size_t n = 0; n + 1 < png.size(); ++n) {
    EXPECT_FALSE(pf::pngDecode(std::span(png.data(), n))) << n;
  }
  // Damage inside the compressed data: any outcome but a crash is fine.
  for (std::size_t at = 40; at < png.size(); at += 7) {
    std::vector<std::uint8_t> bad = png;
    bad[at] ^= 0x5a;
    (void)pf::pngDecode(bad);
  }
}

TEST(Png, HeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
  std::vector<std::uint8_t> png = pf::pngEncode(testImage(2, 2));
  // IHDR: length at 8, type at 12, width at 16, height at 20, CRC at 29.
  putBe32(png, 16, 60000);
  putBe32(png, 20, 60000);
  putBe32(png, 29, pngCrc(png.data() + 12, 17));
  pf::log::Capture log;
  EXPECT_FALSE(pf::pngDecode(png));
  EXPECT_EQ(log.size(), 1u);
}

TEST(Png, EmptyImageDataChunkIsRefusedBeforeDecoding) {
  const std::vector<std::uint8_t> png = pf::pngEncode(testImage(3, 3));
  // A zero-length IDAT with a right checksum, after the header chunk (8 + 25 bytes)
  // and again just before the end chunk.
  std::vector<std::uint8_t> empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
  putBe32(empty, 8, pngCrc(empty.data() + 4, 4));
  for (std::size_t at : {std::size_t(33), png.size() - 12}) {
    SCOPED_TRACE(at);
    std::vector<std::uint8_t> bad = png;
    bad.insert(bad.begin() + std::ptrdiff_t(at), empty.begin(), empty.end());
    pf::log::Capture log;
    EXPECT_FALSE(pf::pngDecode(bad));
    EXPECT_TRUE(log.contains("empty image data")) << (log.size() ? log.lines()[0] : "");
  }
}
