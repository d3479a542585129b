#include "file/delete/delete.h"

#include <string>

#include "platform/sys.h"

namespace mcrecipe::file {
namespace {

using namespace platform;

// A file first, then an empty directory. The directory attempt's failure is the one that tells
// what stands there, unless the entry is no directory at all.
int Remove(const std::string& path) {
  const int fileError = Unlink(path);
  if (fileError == 0 || IsMarkedForDeletion(fileError)) return fileError;
  const int directoryError = RemoveEmptyDirectory(path);
  if (directoryError == 0) return 0;
  return IsNotADirectory(directoryError) ? fileError : directoryError;
}

}  // namespace

void DeleteRecipe(std::string_view filename) {
  std::string recipeFile(filename);
  recipeFile += ".json";
  const int error = Remove(recipeFile);
  if (IsMissing(error)) Fail({"File ", recipeFile, " does not exist."});
  if (error != 0) {
    Fail({"Failed to delete file ", recipeFile, ": ", ErrorText("remove", recipeFile, error)});
  }
  PrintLine({"Deleted file: ", recipeFile});
}

}  // namespace mcrecipe::file
