/*
 * Answers picture lookups from an index file read into one process-wide map. Lookups go through
 * loaded, which reads the file again when the resource root differs from the one stored with the
 * map. find then takes the picture key to Resources, and missing calls find for each path of a
 * puzzle.
 */
#include "puzzle/puzzle_pictures.h"

#include <cctype>
#include <fstream>
#include <map>

#include "platform/services/log.h"

namespace puzzle {

namespace {

struct Index {
  std::filesystem::path root;  // the resource root it was read from
  bool read = false;
  // std::less<> lets find search by string_view without building a string.
  std::map<std::string, std::string, std::less<>> keys;  // resource path -> picture key
};

Index& index() {
  static Index i;
  return i;
}

// A picture key the bake writes: letters, digits, '_' and '/', no empty part.
bool plainKey(std::string_view k) {
  if (k.empty() || k.front() == '/' || k.back() == '/' || k.find("//") != std::string_view::npos) return false;
  for (char c : k)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/')) return false;
  return true;
}

const Index& loaded() {
  Index& i = index();
  if (i.read && i.root == pf::Resources::root()) return i;
  // read is set before the file is opened, so a missing index is warned about once until the root
  // changes, not at each lookup.
  i = Index{pf::Resources::root(), true, {}};
  const std::filesystem::path file = pf::Resources::root() / "pictures" / PuzzlePictures::kIndex;
  std::ifstream in(file);
  if (!in) {
    pf::log::warn("puzzle: no picture index at " + file.string());
    return i;
  }
  std::string path, key;
  // Of two lines with the same path, emplace keeps the first.
  while (in >> path >> key)
    if (plainKey(key)) i.keys.emplace(path, key);
  return i;
}

}  // namespace

pf::SpriteRef PuzzlePictures::find(std::string_view resourcePath) {
  const Index& i = loaded();
  auto it = i.keys.find(resourcePath);
  if (it == i.keys.end()) return nullptr;
  pf::SpriteRef s = pf::Resources::sprite(it->second);
  // A placeholder counts as no picture, so callers need only test for null.
  return s && !s->missing ? s : nullptr;
}

std::vector<std::string> PuzzlePictures::missing(const Choice& c) {
  std::vector<std::string> gone;
  const PuzzleSize* size = sizeOf(c.tag);
  // An unknown tag has no piece count, so the complete picture's path alone is reported and the
  // result is not empty.
  if (!size) return {completePicture(c.tag, c.folder)};
  auto check = [&](std::string p) {
    if (!find(p)) gone.push_back(std::move(p));
  };
  check(completePicture(c.tag, c.folder));
  for (int n = 1; n <= size->pieces; ++n) check(piecePicture(c.tag, c.folder, n));
  return gone;
}

std::size_t PuzzlePictures::size() { return loaded().keys.size(); }

}  // namespace puzzle
