// The picture files of the house game, all in the cache folder: "Image.png" (the
// latest capture) and the gallery's "Image1.png" ... "Image30.png". They are outside
// input - anything with access to the data folder can change them - so every read is
// bounded and checked, and every write goes to a fresh temporary file that is renamed
// into place, so a crash never leaves a torn picture under a visible name.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/services/png.h"
#include "platform/ui/sprite.h"

namespace house {

inline constexpr int kMaxArchived = 30;                  // gallery pictures kept
inline constexpr std::size_t kMaxPictureBytes = 16u << 20;
inline constexpr int kMaxPictureSide = 4096;
// The size every caller of the picture loader names; a decoded file keeps its own.
inline constexpr int kPictureW = 720, kPictureH = 1280;

inline const std::string kCaptureName = "Image.png";
// "Image" + n + ".png".
std::string archiveName(int n);
// <cache folder>/<name>; empty when no cache folder is set.
std::filesystem::path cacheFile(const std::string& name);

// Reads and decodes a PNG file. Refused, with a log line: a missing file, a link, a
// FIFO or other non-regular file, an empty one or one over kMaxPictureBytes, a file
// without the PNG signature or with a header naming a side outside 1..kMaxPictureSide
// or an impossible bit depth, and anything the decoder cannot read whole.
std::optional<pf::ImageRGBA> loadPicture(const std::filesystem::path& file);
// Checks the signature and header of PNG bytes without decoding them.
bool pngHeaderSane(std::span<const std::uint8_t> bytes, std::string& why);

// Writes PNG bytes to <cache>/<name>: the folder is made (mode 0700) if missing, the
// bytes go to a new temporary file that is synced and renamed over the name, which
// replaces a link planted there instead of writing through it. False with a log line.
bool storePicture(const std::string& name, std::span<const std::uint8_t> png);

// "IMAGESCOUNT" limited to 0..kMaxArchived and lowered to the last numbered picture
// that is there as a regular file, so a tampered or stale count never names files
// that do not exist.
int storedPictureCount();

// A sprite drawing a picture held in memory (the renderer never rereads the file).
pf::SpriteRef pictureSprite(std::shared_ptr<const pf::ImageRGBA> image, const std::string& key);
// A copy scaled down (box filter) to fit maxW x maxH, aspect kept; never enlarged.
pf::ImageRGBA shrink(const pf::ImageRGBA& image, int maxW, int maxH);

}  // namespace house
