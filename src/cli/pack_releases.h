// The releases of the data pack that a recipe file lands in, read from the nearest pack.mcmeta
// above it: what --game pack runs once a command, kept apart from the choice of a release that
// every command makes.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "cli/release_choice.h"
#include "platform/file_system.h"

namespace mcrecipe {

/// The releases of the pack that the recipe file `file` lands in, `file` lying in the folder
/// `folder` from the current directory. A pack.mcmeta that is missing, unreadable or names no
/// release is refused with one line and ExitFailure.
RecipeReleases PackReleases(platform::FileSystem& files, std::string_view folder,
                            const std::string& file);

/// Neighbouring releases of a list, oldest first: the index of the first and one past the last.
struct ReleaseRun {
  std::size_t begin;
  std::size_t end;
};

/// The runs of `releases` for which `holds` is true.
std::vector<ReleaseRun> RunsWhere(std::span<const std::string_view> releases,
                                  const std::function<bool(std::string_view)>& holds);

/// Each run as "1.20.3 to 1.20.4", or its one release, joined by ", " and a last " and ".
std::string NameRuns(std::span<const std::string_view> releases, std::span<const ReleaseRun> runs);

}  // namespace mcrecipe
