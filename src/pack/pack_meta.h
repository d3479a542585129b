// A data pack's pack.mcmeta, read as the releases of its era read it, and the releases it names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mcrecipe::pack {

/// The releases a pack.mcmeta names, oldest first, or what is wrong with it.
struct PackReleases {
  std::vector<std::string_view> releases;  // empty when `fault` is not
  std::string fault;                       // one clause: "pack_format 13 names no release"
};

/// Reads the text of a pack.mcmeta. Up to format 81 a pack gives "pack_format" (and, read from
/// 1.20.2, "supported_formats": N, [min, max] or {"min_inclusive", "max_inclusive"}, holding
/// pack_format); from 1.21.9 "min_format" and "max_format" (N, [major] or [major, minor]), which
/// a pack of format 82 or later must have, and which need pack_format and supported_formats
/// beside them while the range reaches below 82. The pack names every release whose data-pack
/// format lies in its range.
PackReleases ReadPackMeta(std::string_view text);

/// A data-pack format as a release reads it: major and minor, the minor 0 before 1.21.9.
struct PackFormat {
  std::int64_t major;
  std::int64_t minor;
};

/// The data-pack format of a release of the table; none for another name.
std::optional<PackFormat> PackFormatOf(std::string_view release);

/// "Invalid data pack metadata data/pack.mcmeta: FAULT".
std::string PackMetaMessage(std::string_view file, std::string_view fault);

/// What reading one file gave.
struct FileRead {
  enum Outcome { Missing, Read, Failed } outcome;
  std::string content;  // the file's bytes when read; the platform error text when it failed
};

struct FoundPackMeta {
  std::string path;
  FileRead read;  // Read or Failed, never Missing
};

/// The nearest pack.mcmeta: the first of `folders` (from the recipe file's own outward, each
/// empty for the current folder or ending in a path separator) that holds one, or that could not
/// be read. Empty when none holds one.
std::optional<FoundPackMeta> FindPackMeta(std::span<const std::string> folders,
                                          const std::function<FileRead(const std::string&)>& read);

}  // namespace mcrecipe::pack
