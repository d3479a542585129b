// A whole data pack carried to another release: every recipe file converted in memory first, and
// only when all of them can be said there, each changed file replaced whole, moved to the folder
// that release reads, and the pack.mcmeta set to its format.
#pragma once

#include <string>

#include "pack/recipe_conversion.h"
#include "platform/file_system.h"

namespace mcrecipe::pack {

/// Carries the pack in the folder `pack` to `target`, one line per file changed and a summary
/// line. Where a recipe cannot be carried, prints one line for each such recipe and ends the
/// process with ExitFailure before any file is written; any other failure, too, ends it so.
void UpgradePack(platform::FileSystem& files, const std::string& pack, const TargetRelease& target);

}  // namespace mcrecipe::pack
