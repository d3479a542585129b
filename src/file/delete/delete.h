// Deletion of a recipe file by its file name.
#pragma once

#include <string_view>

namespace mcrecipe::file {

/// Removes `filename` + ".json" (a file, a symbolic link or an empty directory) relative to the
/// current directory and prints the outcome in one line; a failure ends the process with
/// ExitFailure.
void DeleteRecipe(std::string_view filename);

}  // namespace mcrecipe::file
