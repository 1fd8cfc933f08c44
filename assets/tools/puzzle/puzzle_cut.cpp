// Build-time cutter of the picture puzzle: takes one complete picture rendered at the
// pieces' pixel density and writes, into one puzzle folder,
//   <folder>A.png   the complete picture at half that density (it is drawn stretched
//                   over the board, so the full density would only cost bytes),
//   1.png .. N.png  the pieces, a grid of columns x rows square cells read left to
//                   right from the top, each with a thin bevel so it reads as a tile.
// Every file is an 8-bit palette PNG (at most 256 colours by median cut, no
// dithering): the art is flat, so this keeps the 48 puzzles at a fraction of the size
// of true-colour files. The output depends only on the input. Usage:
//   md_puzzle_cut <complete.png> <out-dir> <folder> <columns> <rows>
// It fails (status 1, a line on stderr) unless every file was written.
#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;  // 3 bytes a pixel, rows top to bottom
  std::uint8_t* at(int x, int y) { return &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3]; }
  const std::uint8_t* at(int x, int y) const {
    return &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
  }
};

bool fail(const std::string& why) {
  std::fprintf(stderr, "md_puzzle_cut: %s\n", why.c_str());
  return false;
}

// The picture over white (a transparent corner of the source must not come out black).
bool load(const fs::path& file, Rgb& out) {
  int w = 0, h = 0, n = 0;
  std::uint8_t* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  if (!data) return fail("cannot read " + file.string());
  out.w = w;
  out.h = h;
  out.px.resize(std::size_t(w) * std::size_t(h) * 3);
  for (std::size_t i = 0, n4 = std::size_t(w) * std::size_t(h); i < n4; ++i) {
    const std::uint8_t* s = data + i * 4;
    const int a = s[3];
    for (int c = 0; c < 3; ++c) out.px[i * 3 + std::size_t(c)] = std::uint8_t((s[c] * a + 255 * (255 - a) + 127) / 255);
  }
  stbi_image_free(data);
  return true;
}

Rgb crop(const Rgb& src, int x0, int y0, int w, int h) {
  Rgb out;
  out.w = w;
  out.h = h;
  out.px.resize(std::size_t(w) * std::size_t(h) * 3);
  for (int y = 0; y < h; ++y)
    std::copy_n(src.at(x0, y0 + y), std::size_t(w) * 3, out.at(0, y));
  return out;
}

// Box filter by a whole factor.
Rgb shrink(const Rgb& src, int k) {
  Rgb out;
  out.w = src.w / k;
  out.h = src.h / k;
  out.px.resize(std::size_t(out.w) * std::size_t(out.h) * 3);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < k; ++dy)
          for (int dx = 0; dx < k; ++dx) sum += src.at(x * k + dx, y * k + dy)[c];
        out.at(x, y)[c] = std::uint8_t((sum + k * k / 2) / (k * k));
      }
  return out;
}

// A light edge at the top and left, a shade at the bottom and right.
void bevel(Rgb& tile) {
  const int edge = std::max(2, tile.w / 90);
  auto blend = [](std::uint8_t* p, int toward, float k) {
    for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(float(p[c]) + (float(toward) - float(p[c])) * k + 0.5f);
  };
  for (int y = 0; y < tile.h; ++y)
    for (int x = 0; x < tile.w; ++x) {
      const int d = std::min(std::min(x, y), std::min(tile.w - 1 - x, tile.h - 1 - y));
      if (d >= edge) continue;
      const float k = 0.55f * float(edge - d) / float(edge);
      const bool light = std::min(x, y) == d;
      blend(tile.at(x, y), light ? 255 : 40, light ? k : k * 0.7f);
    }
}

// ---- palette ------------------------------------------------------------------

using Colour = std::uint32_t;  // 0xRRGGBB
int chan(Colour c, int i) { return int((c >> (16 - 8 * i)) & 255); }

struct Entry {
  Colour colour;
  std::uint32_t count;
};

// Median cut over the picture's colours, weighted by how often each appears; the
// palette entries are the weighted means of the boxes.
std::vector<Colour> medianCut(std::vector<Entry> colours, std::size_t most) {
  struct Box {
    std::size_t begin, end;
  };
  std::vector<Box> boxes{{0, colours.size()}};
  auto spread = [&](const Box& b, int& axis) {
    int best = -1;
    for (int i = 0; i < 3; ++i) {
      int lo = 255, hi = 0;
      for (std::size_t k = b.begin; k < b.end; ++k) {
        lo = std::min(lo, chan(colours[k].colour, i));
        hi = std::max(hi, chan(colours[k].colour, i));
      }
      if (hi - lo > best) {
        best = hi - lo;
        axis = i;
      }
    }
    return best;
  };
  while (boxes.size() < most) {
    // Split the box whose widest channel, weighted by its pixel count, is largest.
    std::size_t pick = boxes.size();
    double score = 0;
    int axis = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int a = 0;
      const int s = spread(boxes[i], a);
      double pixels = 0;
      for (std::size_t k = boxes[i].begin; k < boxes[i].end; ++k) pixels += colours[k].count;
      const double v = double(s) * std::sqrt(pixels);
      if (s > 0 && v > score) {
        score = v;
        pick = i;
        axis = a;
      }
    }
    if (pick == boxes.size()) break;
    Box b = boxes[pick];
    std::sort(colours.begin() + long(b.begin), colours.begin() + long(b.end), [axis](const Entry& x, const Entry& y) {
      return chan(x.colour, axis) != chan(y.colour, axis) ? chan(x.colour, axis) < chan(y.colour, axis)
                                                          : x.colour < y.colour;
    });
    double total = 0;
    for (std::size_t k = b.begin; k < b.end; ++k) total += colours[k].count;
    double run = 0;
    std::size_t cut = b.begin + 1;
    for (std::size_t k = b.begin; k < b.end - 1; ++k) {
      run += colours[k].count;
      cut = k + 1;
      if (run >= total / 2) break;
    }
    boxes[pick] = {b.begin, cut};
    boxes.push_back({cut, b.end});
  }
  std::vector<Colour> palette;
  for (const Box& b : boxes) {
    double sum[3] = {0, 0, 0}, n = 0;
    for (std::size_t k = b.begin; k < b.end; ++k) {
      for (int i = 0; i < 3; ++i) sum[i] += double(chan(colours[k].colour, i)) * colours[k].count;
      n += colours[k].count;
    }
    Colour c = 0;
    for (int i = 0; i < 3; ++i) c = (c << 8) | Colour(std::clamp(int(sum[i] / n + 0.5), 0, 255));
    palette.push_back(c);
  }
  return palette;
}

struct Indexed {
  int w = 0, h = 0;
  std::vector<Colour> palette;
  std::vector<std::uint8_t> index;  // one byte a pixel
};

Indexed quantise(const Rgb& img) {
  std::unordered_map<Colour, std::uint32_t> counts;
  const std::size_t n = std::size_t(img.w) * std::size_t(img.h);
  auto colourAt = [&](std::size_t i) {
    const std::uint8_t* p = &img.px[i * 3];
    return (Colour(p[0]) << 16) | (Colour(p[1]) << 8) | Colour(p[2]);
  };
  for (std::size_t i = 0; i < n; ++i) ++counts[colourAt(i)];
  std::vector<Entry> colours;
  colours.reserve(counts.size());
  for (auto [c, k] : counts) colours.push_back({c, k});
  std::sort(colours.begin(), colours.end(), [](const Entry& a, const Entry& b) { return a.colour < b.colour; });

  Indexed out;
  out.w = img.w;
  out.h = img.h;
  out.palette = colours.size() <= 256 ? [&] {
    std::vector<Colour> p;
    for (const Entry& e : colours) p.push_back(e.colour);
    return p;
  }()
                                      : medianCut(colours, 256);
  std::unordered_map<Colour, std::uint8_t> nearest;
  nearest.reserve(colours.size());
  for (const Entry& e : colours) {
    int best = 0;
    long bestD = -1;
    for (std::size_t k = 0; k < out.palette.size(); ++k) {
      long d = 0;
      for (int i = 0; i < 3; ++i) {
        const long v = chan(e.colour, i) - chan(out.palette[k], i);
        d += v * v;
      }
      if (bestD < 0 || d < bestD) {
        bestD = d;
        best = int(k);
      }
    }
    nearest[e.colour] = std::uint8_t(best);
  }
  out.index.resize(n);
  for (std::size_t i = 0; i < n; ++i) out.index[i] = nearest[colourAt(i)];
  return out;
}

// ---- PNG ----------------------------------------------------------------------

void be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  be32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  be32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

bool writePng(const fs::path& file, const Indexed& img) {
  std::vector<std::uint8_t> raw;
  raw.reserve((std::size_t(img.w) + 1) * std::size_t(img.h));
  for (int y = 0; y < img.h; ++y) {
    raw.push_back(0);  // no filter: the usual best for palette pictures
    raw.insert(raw.end(), img.index.begin() + long(y) * img.w, img.index.begin() + long(y + 1) * img.w);
  }
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK)
    return fail("cannot compress " + file.string());
  packed.resize(packedSize);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  be32(ihdr, std::uint32_t(img.w));
  be32(ihdr, std::uint32_t(img.h));
  ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // 8-bit palette, no interlace
  chunk(png, "IHDR", ihdr);
  std::vector<std::uint8_t> plte;
  for (Colour c : img.palette)
    for (int i = 0; i < 3; ++i) plte.push_back(std::uint8_t(chan(c, i)));
  chunk(png, "PLTE", plte);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});

  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!f) return fail("cannot write " + tmp.string());
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) return fail("cannot write " + file.string() + ": " + ec.message());
  return true;
}

bool wholeNumber(const char* s, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (!*s || *end || v < lo || v > hi) return false;
  out = int(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int cols = 0, rows = 0;
  if (argc != 6 || !wholeNumber(argv[4], 1, 16, cols) || !wholeNumber(argv[5], 1, 16, rows)) {
    std::fprintf(stderr, "usage: md_puzzle_cut <complete.png> <out-dir> <folder> <columns> <rows>\n");
    return 2;
  }
  const fs::path out = argv[2];
  const std::string folder = argv[3];
  Rgb whole;
  if (!load(argv[1], whole)) return 1;
  if (whole.w % cols != 0 || whole.h % rows != 0 || whole.w / cols != whole.h / rows || whole.w / cols < 8) {
    fail(std::string(argv[1]) + " is " + std::to_string(whole.w) + "x" + std::to_string(whole.h) +
         ", not a grid of " + std::to_string(cols) + "x" + std::to_string(rows) + " square cells");
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  const int cell = whole.w / cols;
  bool ok = writePng(out / (folder + "A.png"), quantise(shrink(whole, 2)));
  for (int k = 0; ok && k < cols * rows; ++k) {
    Rgb tile = crop(whole, (k % cols) * cell, (k / cols) * cell, cell, cell);
    bevel(tile);
    ok = writePng(out / (std::to_string(k + 1) + ".png"), quantise(tile));
  }
  return ok ? 0 : 1;
}
