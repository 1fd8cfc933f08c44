// Whole-file access confined to the shipped resources (read only) and the cache
// folder <data-dir>/cache, so paths from preferences or scene data reach nowhere else.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class Root { Resources, Cache };

const char* rootName(Root root);
// The folder behind `root` as set through setPaths(); empty if unset.
std::filesystem::path rootDir(Root root);

// The real path (symlinks resolved) of `relpath` under `root`, or nullopt with
// a log line when relpath is absolute, has a ".." component, holds a NUL byte,
// or resolves to somewhere outside the root. An empty relpath is the root.
std::optional<std::filesystem::path> confine(Root root, std::string_view relpath);

// The same check for a full path such as the cache path kept by the share
// screen: accepted if it lies under `only`, or under either root when unset.
// `quiet` skips the log line for callers that report the refusal themselves.
std::optional<std::filesystem::path> confineFull(const std::filesystem::path& full,
                                                  std::optional<Root> only = std::nullopt, bool quiet = false);

std::optional<std::vector<std::uint8_t>> readFile(std::string_view relpath, Root root);
// Atomic (temporary file, sync, rename). Only the cache folder is writable;
// missing folders inside it are created.
bool writeFile(std::string_view relpath, std::span<const std::uint8_t> data, Root root);

std::optional<std::vector<std::uint8_t>> readFileFull(const std::filesystem::path& full);
bool writeFileFull(const std::filesystem::path& full, std::span<const std::uint8_t> data);

struct DirEntry {
  std::string name;
  bool isDir = false;
};
// Entries sorted by name; hidden names (leading '.', e.g. write temporaries) are left out.
std::optional<std::vector<DirEntry>> listDir(std::string_view relpath, Root root);

}  // namespace pf
