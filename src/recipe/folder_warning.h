// The warning for a recipe file written where the chosen game release does not look for it.
#pragma once

#include <string>
#include <string_view>

#include "game/format.h"
#include "platform/file_system.h"

namespace mcrecipe::recipe {

/// The name of the folder below the innermost data/<namespace>/ on the way to the folder
/// `directory`/`subfolder`, where there is one; `separators` split both paths. A ".." of the
/// subfolder steps out of the component before it, so the folder the file lands in is judged, not
/// the one the path passes through.
std::string_view RecipeFolderOf(std::string_view directory, std::string_view subfolder,
                                std::string_view separators);

/// One line on standard error when the file `name`, relative to the current directory, lies in a
/// data pack's folder for recipes that the releases of `format` do not read.
void WarnOfOtherFolder(platform::FileSystem& files, const std::string& name,
                       const game::RecipeFormat& format);

}  // namespace mcrecipe::recipe
