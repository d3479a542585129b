// Deletion of a recipe file by its file name.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace mcrecipe::recipe {

/// Removes what stands at `path`: a file first, then an empty directory. 0, or the error that
/// tells what stands there: the directory attempt's, unless the entry is no directory at all; a
/// file only marked for deletion is an error of its own.
int RemoveRecipeFile(platform::FileSystem& files, const std::string& path);

/// Removes `filename` + ".json" (a file, a symbolic link or an empty directory) relative to the
/// current directory and prints the outcome in one line; a failure ends the process with
/// ExitFailure.
void DeleteRecipe(platform::FileSystem& files, std::string_view filename);

}  // namespace mcrecipe::recipe
