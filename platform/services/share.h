// The share sheet: on the desktop a picture is copied into the user's pictures
// folder and shown. The handler is swappable so tests and headless runs just record.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

using ShareHandler =
    std::function<bool(const std::filesystem::path& file, std::string_view subject, std::string_view text)>;

// Checks that `file` is an existing regular file under the cache or the
// resources, logs subject and text, and hands it to the handler. False (with a
// log line) for anything else, e.g. a path that names no file.
bool shareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text);

// An empty handler restores the default, which records and logs. Returns the
// handler it replaces.
ShareHandler setShareHandler(ShareHandler handler);

// The desktop handler: copies the file to <pictures>/Market Day without
// overwriting anything and shows the copy through the link launcher.
bool shareToPicturesFolder(const std::filesystem::path& file, std::string_view subject, std::string_view text);

// The same into `dir` (e.g. <data-dir>/shared when a data folder was named, so that
// runs with their own data never touch the user's pictures).
bool shareToFolder(const std::filesystem::path& file, const std::filesystem::path& dir);
ShareHandler shareToFolderHandler(std::filesystem::path dir);

// $XDG_PICTURES_DIR, else the one named in user-dirs.dirs, else ~/Pictures.
std::filesystem::path picturesDir();

// Copies `file` into `dir` (created if needed) as its own name, or
// "name (2).ext", "name (3).ext"... when taken. Never replaces a file; a crash
// leaves no partial picture under a visible name. Returns the new file.
std::optional<std::filesystem::path> copyWithoutOverwrite(const std::filesystem::path& file,
                                                            const std::filesystem::path& dir);

struct SharedFile {
  std::filesystem::path file;
  std::string subject, text;
};
// Shares taken by the default handler, oldest first.
const std::vector<SharedFile>& recordedShares();
void clearRecordedShares();

}  // namespace pf
