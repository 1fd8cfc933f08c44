// The picture puzzle's fixed vocabulary: the four board sizes with their size tags, the
// twelve folders of each, where a puzzle's pictures are, the progress keys, the choice
// the selection screen stores and the next-puzzle table. Everything that reads a stored
// choice goes through readChoice(), which rebuilds the resource folder from a known size
// tag and a folder number instead of trusting the stored text.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace puzzle {

struct PuzzleSize {
  std::string_view tag;  // "2by3", also the folder name and the buttons' tag
  int pieces;            // "5by5" has 20, not 25
  int columns, rows;     // of the board, pieces counted left to right from the top
  float cell;            // side of a piece on the board, design px
};

inline constexpr std::array<PuzzleSize, 4> kSizes{{
    {"2by3", 6, 2, 3, 300},
    {"3by4", 12, 3, 4, 225},
    {"4by4", 16, 4, 4, 225},
    {"5by5", 20, 4, 5, 180},
}};
inline constexpr int kFolders = 12;  // folders "1".."12" of every size

// The size with this tag; nullptr for any other text.
const PuzzleSize* sizeOf(std::string_view tag);
// 1..12 for "1".."12" (decimal digits only, no sign, no leading zero, no spaces).
std::optional<int> folderNumber(std::string_view text);

// "__UI/Puzzles/" + tag + "/" + folder + "/": the folder of one puzzle's pictures.
std::string folderPath(std::string_view tag, std::string_view folder);
// The complete picture: the folder + folder name + "A" ("__UI/Puzzles/3by4/3/3A").
std::string completePicture(std::string_view tag, std::string_view folder);
// Piece n (1..pieces): the folder + n.
std::string piecePicture(std::string_view tag, std::string_view folder, int n);
// The progress key: tag followed by folder ("3by43").
std::string progressKey(std::string_view tag, std::string_view folder);

inline constexpr std::string_view kNotCompleted = "NotCompleted";
inline constexpr std::string_view kCompleted = "Completed";

// Preference keys of the chosen puzzle.
inline constexpr std::string_view kSelectedPuzzle = "SelectedPuzzle";
inline constexpr std::string_view kSelectedPuzzlePath = "SelectedPuzzlePath";
inline constexpr std::string_view kSelectedImageTag = "SelectedImageTag";
inline constexpr std::string_view kFolderName = "FolderName";

// One puzzle: a size tag and a folder name.
struct Choice {
  std::string tag, folder;
  friend bool operator==(const Choice&, const Choice&) = default;
};

// The choice the board is to play, from the stored "SelectedPuzzle", "SelectedPuzzlePath"
// and "FolderName": only a known size tag with a folder "1".."12" whose stored path is
// exactly the folder path they make. Anything else is nullopt, with the reason in `why`.
std::optional<Choice> readChoice(std::string& why);
// Stores a choice under the four keys, as the next-puzzle step does.
void storeChoice(const Choice& c);

// The puzzle after `tag` / `folder`: a "2by3" puzzle leads to "3by4" folder 1; the other
// sizes count their folders up to 12 and then go on to folder 1 of the next size, "5by5"
// back to "2by3". A folder that is not a whole number from 1 to 12 (empty, "abc", "0",
// "-5", "99999999999") starts again at folder 1 of the same size.
Choice nextPuzzle(std::string_view tag, std::string_view folder);

}  // namespace puzzle
