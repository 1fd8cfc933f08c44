// Opens web links and the shipped privacy page outside the game; store links are
// only logged. The launcher is swappable so tests and headless runs just record.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class LinkKind { Web, ShippedFile, Refused };

// How openLink would treat `url` (logs nothing). Web: http(s) with a host and
// no spaces or control characters. ShippedFile: a file link naming an existing
// regular file under the resource root.
LinkKind classifyLink(std::string_view url);

// Hands an accepted link to the launcher and returns whether it took it; any
// other link, and every link in classroom mode, is logged in full and nothing
// else happens.
bool openLink(std::string_view url);

using LinkLauncher = std::function<bool(const std::string& url)>;
// An empty launcher restores the default, which records and logs the link
// without opening it. Returns the launcher it replaces.
LinkLauncher setLinkLauncher(LinkLauncher launcher);

// The desktop launcher: runs xdg-open with the link as its single argument
// (fork and exec, never a shell) and does not wait for it.
bool launchWithXdgOpen(const std::string& url);

// Links taken by the default launcher, oldest first.
const std::vector<std::string>& recordedLinks();
void clearRecordedLinks();

// Starts `program` (looked up in the absolute entries of PATH unless it holds a '/') with `args`,
// detached: no shell, stdin and stdout on /dev/null, no inherited descriptors,
// reaped at once. True when the program was executed.
bool spawnDetached(const std::string& program, const std::vector<std::string>& args);

// "file://" + the percent-encoded absolute path.
std::string fileUrl(const std::filesystem::path& absolute);

namespace detail {
// Gives a link the game made itself (e.g. a picture it just saved) to the
// current launcher, skipping the checks for links from game data.
bool launchUnchecked(const std::string& url);
}  // namespace detail

}  // namespace pf
