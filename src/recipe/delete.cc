/*
 * Deletes a recipe file, or an empty directory of that name, and reports the outcome in one line.
 * RemoveRecipeFile picks the more telling of two errors, and DeleteRecipe words it.
 */
#include "recipe/delete.h"

#include <string>

#include "platform/sys.h"

namespace mcrecipe::recipe {

using platform::ErrorKind;

int RemoveRecipeFile(platform::FileSystem& files, const std::string& path) {
  const int fileError = files.Unlink(path);
  // A file marked for deletion stops here, so that the directory attempt cannot replace its error.
  if (fileError == 0 || files.KindOf(fileError) == ErrorKind::MarkedForDeletion) return fileError;
  const int directoryError = files.RemoveEmptyDirectory(path);
  if (directoryError == 0) return 0;
  // For a file that cannot be unlinked the directory attempt only says "not a directory", so the
  // first error is returned; a directory that is not empty gives the second.
  return files.KindOf(directoryError) == ErrorKind::NotADirectory ? fileError : directoryError;
}

void DeleteRecipe(platform::FileSystem& files, std::string_view filename) {
  std::string recipeFile(filename);
  recipeFile += ".json";
  const int error = RemoveRecipeFile(files, recipeFile);
  if (files.KindOf(error) == ErrorKind::Missing) {
    platform::Fail({"File ", recipeFile, " does not exist."});
  }
  if (error != 0) {
    platform::Fail({"Failed to delete file ", recipeFile, ": ",
                    platform::ErrorText("remove", recipeFile, error)});
  }
  platform::PrintLine({"Deleted file: ", recipeFile});
}

}  // namespace mcrecipe::recipe
