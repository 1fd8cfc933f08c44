// The puzzle pictures baked at build time, found by their resource paths
// ("__UI/Puzzles/2by3/1/1A"). The bake writes an index, res/pictures/puzzle/index.txt,
// with one line "<resource path> <picture key>" per picture it made; a path is looked up
// as a key of that index and never turned into a file name, so no text read from the
// preferences can reach a file the bake did not make.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/sprite.h"
#include "puzzle/puzzle_sizes.h"

namespace puzzle {

class PuzzlePictures {
 public:
  // The index, relative to the picture folder of the resource root.
  static inline const std::string kIndex = "puzzle/index.txt";

  // The picture at a resource path; nullptr when the index has no such path or its
  // file is missing or unreadable.
  static pf::SpriteRef find(std::string_view resourcePath);
  // The resource paths of one puzzle (its complete picture, then its pieces) that have
  // no picture; empty when the puzzle can be played.
  static std::vector<std::string> missing(const Choice& c);
  // Entries in the index (read on first use, again when the resource root changes).
  static std::size_t size();
};

}  // namespace puzzle
