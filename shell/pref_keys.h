// Every key the game keeps in the preference store, with its type and what an absent
// key reads as. Code that reads or writes a key goes through this table, so a key's
// spelling, type and default live in one place.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace PrefKeys {

enum class Type { Int, String };

// How the stored key is spelt: the name itself, the name followed by an item number
// in decimal ("MIXTUREITEMSCOUNT3"), or a puzzle tag followed by a puzzle name.
enum class Form { Fixed, NumberSuffix, TagAndName };

struct Key {
  std::string_view name;  // the key, or its prefix (empty for TagAndName)
  Type type;
  Form form;
  int intDefault;               // what an absent Int key reads as
  std::string_view textDefault;  // what an absent String key reads as
};

// Dress-shop mode chosen in the first mall scene: "ShoeShop", "DressShop",
// "DressCashier" or "DressUp".
inline constexpr Key LevelStatus{"Level_Status", Type::String, Form::Fixed, 0, ""};
// 1 once the privacy statement has been accepted.
inline constexpr Key PolicyAgreed{"PolicyAgreed", Type::Int, Form::Fixed, 0, ""};
// 1 once a rewarded video has been watched.
inline constexpr Key UnlockCity2{"UnlockCity2", Type::Int, Form::Fixed, 0, ""};
inline constexpr Key PlayerCoins{"PlayerCoins", Type::Int, Form::Fixed, 0, ""};
inline constexpr Key DressName{"DressName", Type::String, Form::Fixed, 0, ""};
inline constexpr Key DressFolder{"dressFolder", Type::String, Form::Fixed, 0, ""};
inline constexpr Key IsSoundOn{"isSoundOn", Type::Int, Form::Fixed, 0, ""};
inline constexpr Key ImagesCount{"IMAGESCOUNT", Type::Int, Form::Fixed, 0, ""};
// Absent reads as the count the inventory holds in memory (the caller passes it).
inline constexpr Key MixtureItemsCount{"MIXTUREITEMSCOUNT", Type::Int, Form::NumberSuffix, 0, ""};
inline constexpr Key DecorItemsCount{"DECORITEMSCOUNT", Type::Int, Form::NumberSuffix, 0, ""};
inline constexpr Key SelectedPuzzle{"SelectedPuzzle", Type::String, Form::Fixed, 0, ""};
inline constexpr Key SelectedPuzzlePath{"SelectedPuzzlePath", Type::String, Form::Fixed, 0, ""};
inline constexpr Key SelectedImageTag{"SelectedImageTag", Type::String, Form::Fixed, 0, ""};
inline constexpr Key FolderName{"FolderName", Type::String, Form::Fixed, 0, ""};
// "Completed" or "NotCompleted"; the puzzle choice screen creates it as "NotCompleted".
inline constexpr Key PuzzleProgress{"", Type::String, Form::TagAndName, 0, "NotCompleted"};

// The whole persisted state: no other key is read or written by the game.
inline constexpr std::array kAll{LevelStatus,    PolicyAgreed,      UnlockCity2,     PlayerCoins,
                                 DressName,      DressFolder,       IsSoundOn,       ImagesCount,
                                 MixtureItemsCount, DecorItemsCount, SelectedPuzzle,  SelectedPuzzlePath,
                                 SelectedImageTag, FolderName,      PuzzleProgress};

// The stored spelling of a numbered key: prefix then n in decimal, no separator.
std::string numbered(const Key& key, int n);
// The stored spelling of a puzzle's progress key.
std::string tagAndName(std::string_view tag, std::string_view puzzleName);

// Reads and writes of fixed keys; a key that is absent or holds the other type (a
// damaged or hand-edited file) reads as the table's default.
int getInt(const Key& key);
void setInt(const Key& key, int value);
std::string getString(const Key& key);
void setString(const Key& key, std::string_view value);

}  // namespace PrefKeys
