/*
 * Turns the stored text of a puzzle choice into a checked size and folder, and builds picture
 * paths and progress keys from that pair. readChoice() compares the stored path with what
 * folderPath() makes, the same function storeChoice() writes it with, so the two must stay in
 * step. nextPuzzle() touches no preferences: its result takes effect only once a caller hands it
 * to storeChoice().
 */
#include "puzzle/puzzle_sizes.h"

#include <charconv>

#include "platform/prefs/prefs.h"

namespace puzzle {

namespace {
constexpr std::string_view kRoot = "__UI/Puzzles/";
}  // namespace

const PuzzleSize* sizeOf(std::string_view tag) {
  for (const PuzzleSize& s : kSizes)
    if (s.tag == tag) return &s;
  return nullptr;
}

std::optional<int> folderNumber(std::string_view text) {
  // Two characters at most, so the number cannot overflow; the '0' test turns away "0" and "07".
  if (text.empty() || text.size() > 2 || text.front() == '0') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // "1x" stops before the end and "-5" parses as a number below 1, so both are refused here.
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kFolders) return std::nullopt;
  return n;
}

std::string folderPath(std::string_view tag, std::string_view folder) {
  std::string p(kRoot);
  p.append(tag).append("/").append(folder).append("/");
  return p;
}

std::string completePicture(std::string_view tag, std::string_view folder) {
  return folderPath(tag, folder).append(folder).append("A");
}

std::string piecePicture(std::string_view tag, std::string_view folder, int n) {
  return folderPath(tag, folder) + std::to_string(n);
}

std::string progressKey(std::string_view tag, std::string_view folder) {
  std::string k(tag);
  // No separator is needed: every tag has four characters, so "3by4" with "12" gives "3by412" and
  // no other pair makes the same key.
  k.append(folder);
  return k;
}

std::optional<Choice> readChoice(std::string& why) {
  const pf::Prefs& prefs = pf::Prefs::instance();
  const std::string tag = prefs.GetString(kSelectedPuzzle);
  const std::string path = prefs.GetString(kSelectedPuzzlePath);
  const std::string folder = prefs.GetString(kFolderName);
  if (!sizeOf(tag)) {
    why = "no puzzle size chosen (\"" + std::string(kSelectedPuzzle) + "\" is \"" + tag + "\")";
    return std::nullopt;
  }
  if (!folderNumber(folder)) {
    why = "no puzzle folder chosen (\"" + std::string(kFolderName) + "\" is \"" + folder + "\")";
    return std::nullopt;
  }
  // The stored path is never used: it must be exactly the one the tag and folder make.
  if (path != folderPath(tag, folder)) {
    why = "the stored puzzle path \"" + path + "\" is not " + folderPath(tag, folder);
    return std::nullopt;
  }
  return Choice{tag, folder};
}

void storeChoice(const Choice& c) {
  pf::Prefs& prefs = pf::Prefs::instance();
  prefs.SetString(kFolderName, c.folder);
  prefs.SetString(kSelectedPuzzle, c.tag);
  prefs.SetString(kSelectedImageTag, c.tag);
  prefs.SetString(kSelectedPuzzlePath, folderPath(c.tag, c.folder));
}

Choice nextPuzzle(std::string_view tag, std::string_view folder) {
  const PuzzleSize* size = sizeOf(tag);
  if (!size) return {std::string(kSizes[0].tag), "1"};
  const std::optional<int> n = folderNumber(folder);
  if (!n) return {std::string(tag), "1"};
  // sizeOf() returns a pointer into kSizes, so the difference is the row: "5by5" is 3, and (3 + 1)
  // % 4 wraps to "2by3".
  const std::size_t at = std::size_t(size - kSizes.data());
  const std::string following(kSizes[(at + 1) % kSizes.size()].tag);
  if (at == 0) return {following, "1"};  // any "2by3" puzzle leads on to the bigger boards
  // "3by4" folder 11 gives folder 12; folder 12 falls through to "4by4" folder 1.
  if (*n < kFolders) return {std::string(tag), std::to_string(*n + 1)};
  return {following, "1"};
}

}  // namespace puzzle
