#include "house/picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/services/atomic_file.h"
#include "platform/services/log.h"
#include "platform/services/paths.h"
#include "shell/pref_keys.h"

namespace house {
namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool depthAllowed(int colourType, int depth) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// Reads a whole regular file without following a link at its name and without
// blocking on a FIFO; the size limit holds even if the file grows while it is read.
std::optional<std::vector<std::uint8_t>> readBounded(const fs::path& file, std::string& why) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    why = errno == ENOENT ? "missing" : errno == ELOOP ? "a link" : std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  std::optional<std::vector<std::uint8_t>> out;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else if (st.st_size <= 0) {
    why = "empty";
  } else if (std::uint64_t(st.st_size) > kMaxPictureBytes) {
    why = "too large (" + std::to_string(st.st_size) + " bytes)";
  } else {
    std::vector<std::uint8_t> data;
    data.reserve(std::size_t(st.st_size));
    std::uint8_t buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::strerror(errno);
        break;
      }
      if (n == 0) {
        out = std::move(data);
        break;
      }
      if (data.size() + std::size_t(n) > kMaxPictureBytes) {
        why = "too large";
        break;
      }
      data.insert(data.end(), buf, buf + n);
    }
  }
  ::close(fd);
  return out;
}

}  // namespace

std::string archiveName(int n) { return "Image" + std::to_string(n) + ".png"; }

fs::path cacheFile(const std::string& name) {
  const fs::path& cache = pf::paths().cacheDir;
  return cache.empty() ? fs::path() : cache / name;
}

bool pngHeaderSane(std::span<const std::uint8_t> b, std::string& why) {
  // Signature, then the IHDR chunk: length 13, type, width, height, depth, colour
  // type, compression 0, filter 0, interlace 0 or 1.
  if (b.size() < 8 + 8 + 13 || std::memcmp(b.data(), kSignature, 8) != 0) {
    why = "not a PNG file";
    return false;
  }
  if (be32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) {
    why = "no picture header";
    return false;
  }
  const std::uint32_t w = be32(&b[16]), h = be32(&b[20]);
  const int depth = b[24], colour = b[25];
  if (w < 1 || h < 1 || w > std::uint32_t(kMaxPictureSide) || h > std::uint32_t(kMaxPictureSide)) {
    why = "unsupported size " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  if (!depthAllowed(colour, depth) || b[26] != 0 || b[27] != 0 || b[28] > 1) {
    why = "impossible picture header";
    return false;
  }
  return true;
}

std::optional<pf::ImageRGBA> loadPicture(const fs::path& file) {
  std::string why;
  auto bytes = readBounded(file, why);
  if (bytes && pngHeaderSane(*bytes, why)) {
    if (auto image = pf::pngDecode(*bytes)) return image;
    why = "cannot be decoded";
  }
  pf::log::warn("picture " + file.string() + " skipped: " + why);
  return std::nullopt;
}

bool storePicture(const std::string& name, std::span<const std::uint8_t> png) {
  const fs::path& cache = pf::paths().cacheDir;
  if (cache.empty() || png.empty() || name.find('/') != std::string::npos) {
    pf::log::warn("picture " + name + " not stored: no cache folder or nothing to write");
    return false;
  }
  std::error_code ec;
  if (!fs::is_directory(cache, ec)) {
    fs::create_directories(cache, ec);
    if (ec) {
      pf::log::warn("picture " + name + " not stored: cannot make " + cache.string() + ": " + ec.message());
      return false;
    }
  }
  // The photos of a child's rooms are the user's alone.
  fs::permissions(cache, fs::perms::owner_all, fs::perm_options::replace, ec);
  std::string error = pf::writeFileAtomically(
      cache / name, {reinterpret_cast<const unsigned char*>(png.data()), png.size()}, 0600);
  if (!error.empty()) {
    pf::log::warn("picture " + name + " not stored: " + error);
    return false;
  }
  return true;
}

int storedPictureCount() {
  int n = std::clamp(PrefKeys::getInt(PrefKeys::ImagesCount), 0, kMaxArchived);
  struct stat st {};
  while (n > 0) {
    fs::path f = cacheFile(archiveName(n));
    if (!f.empty() && ::lstat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode)) break;
    --n;
  }
  return n;
}

pf::SpriteRef pictureSprite(std::shared_ptr<const pf::ImageRGBA> image, const std::string& key) {
  return pf::Resources::spriteFromPixels(key, std::move(image));
}

pf::ImageRGBA shrink(const pf::ImageRGBA& src, int maxW, int maxH) {
  if (src.w <= 0 || src.h <= 0 || maxW <= 0 || maxH <= 0) return {};
  double k = std::min({1.0, double(maxW) / src.w, double(maxH) / src.h});
  pf::ImageRGBA out;
  out.w = std::max(1, int(src.w * k));
  out.h = std::max(1, int(src.h * k));
  out.px.assign(std::size_t(out.w) * out.h * 4, 0);
  for (int y = 0; y < out.h; ++y) {
    int y0 = y * src.h / out.h, y1 = std::max(y0 + 1, (y + 1) * src.h / out.h);
    for (int x = 0; x < out.w; ++x) {
      int x0 = x * src.w / out.w, x1 = std::max(x0 + 1, (x + 1) * src.w / out.w);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += src.px[(std::size_t(sy) * src.w + sx) * 4 + c];
      unsigned cnt = unsigned((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c) out.px[(std::size_t(y) * out.w + x) * 4 + c] = std::uint8_t(sum[c] / cnt);
    }
  }
  return out;
}

}  // namespace house
