/*
 * Checks each fixed key's table entry against the call before touching the preference store. On a
 * mismatch a read returns the entry's default and a write is dropped, with a warning either way.
 * For numbered and tagged keys this code only builds the spelling.
 */
#include "shell/pref_keys.h"

#include "platform/prefs/prefs.h"
#include "platform/services/log.h"

namespace PrefKeys {

namespace {
bool usable(const Key& key, Type want) {
  // The name of a key that is not Fixed is just a prefix, or empty for PuzzleProgress, so using it
  // alone would address the wrong entry.
  if (key.form != Form::Fixed || key.type != want) {
    pf::log::warn("preference key '" + std::string(key.name) + "' used with the wrong form or type");
    return false;
  }
  return true;
}
}  // namespace

std::string numbered(const Key& key, int n) { return std::string(key.name) + std::to_string(n); }

std::string tagAndName(std::string_view tag, std::string_view puzzleName) {
  return std::string(tag) + std::string(puzzleName);
}

int getInt(const Key& key) {
  if (!usable(key, Type::Int)) return key.intDefault;
  return pf::Prefs::instance().GetInt(key.name, key.intDefault);
}

void setInt(const Key& key, int value) {
  if (usable(key, Type::Int)) pf::Prefs::instance().SetInt(key.name, value);
}

std::string getString(const Key& key) {
  if (!usable(key, Type::String)) return std::string(key.textDefault);
  return pf::Prefs::instance().GetString(key.name, key.textDefault);
}

void setString(const Key& key, std::string_view value) {
  if (usable(key, Type::String)) pf::Prefs::instance().SetString(key.name, value);
}

}  // namespace PrefKeys
