// Whole-file writes that a crash or power cut never leaves half done (temporary
// file, sync, rename over the target, sync the folder), and bounded whole-file reads.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pf {

// Returns an empty string on success, otherwise what went wrong. The target
// keeps its old content on any failure.
std::string writeFileAtomically(const std::filesystem::path& target, std::span<const unsigned char> data,
                                  mode_t mode = 0644);

// The temporary name used for `target` by this process: ".<name>.<pid>.tmp".
std::filesystem::path atomicTempPath(const std::filesystem::path& target);

// Removes temporaries for `target` left by processes that no longer run
// (a crash between creating and renaming them).
void removeStaleTemps(const std::filesystem::path& target);

// Reads a whole regular file of at most `maxBytes`. On failure returns
// nullopt and puts the reason in `error` ("missing" when it does not exist,
// "not a regular file" for folders, devices and pipes, which are never waited on).
std::optional<std::vector<unsigned char>> readWholeFile(const std::filesystem::path& file, std::size_t maxBytes,
                                                          std::string& error);

}  // namespace pf
