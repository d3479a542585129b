/*
 * Works out which data pack folder a recipe file lands in and warns if it is a recipe folder of
 * another format. The path is walked from its end outwards, the subfolder first and then the
 * current directory, with one shared state, as if both were a single path.
 */
#include "recipe/folder_warning.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/sys.h"
#include "text/path.h"

namespace mcrecipe::recipe {
namespace {

std::vector<std::string_view> ComponentsInwardsOut(std::string_view path,
                                                   std::string_view separators) {
  std::vector<std::string_view> components;
  text::ForEachComponent(path, separators, [&](std::size_t start, std::size_t end) {
    components.push_back(path.substr(start, end - start));
  });
  std::reverse(components.begin(), components.end());
  return components;
}

}  // namespace

std::string_view RecipeFolderOf(std::string_view directory, std::string_view subfolder,
                                std::string_view separators) {
  // Both walks share these, so a ".." that opens the subfolder cancels the last component of the
  // current directory.
  std::string_view next, afterNext;  // the components after the one at hand
  std::size_t stepsOut = 0;          // ".." components whose folder is still to be passed
  const auto isData = [&](std::string_view part) {
    if (part == ".") return false;
    if (part == "..") {
      ++stepsOut;
      return false;
    }
    // "a/b/../c" is walked as c, "..", b, a: the ".." raises stepsOut to 1, and b is skipped and
    // brings it back to 0.
    if (stepsOut > 0) {
      --stepsOut;
      return false;
    }
    // For "data/ns/recipe", next is "ns" and afterNext is "recipe" when "data" is reached. With
    // fewer than two names after it, "data" counts as an ordinary name, so a namespace called
    // "data" works too.
    if (part == "data" && !afterNext.empty()) return true;
    afterNext = std::exchange(next, part);
    return false;
  };
  const auto found = [&](std::string_view path) {
    const std::vector<std::string_view> components = ComponentsInwardsOut(path, separators);
    // The search stops at the match, before afterNext can change. isData captures by reference, so
    // its state lasts into the second walk.
    return std::any_of(components.begin(), components.end(), isData);
  };
  if (found(subfolder)) return afterNext;
  // An absolute subfolder does not lie below the current directory.
  const bool absolute = !subfolder.empty() && text::IsSeparator(subfolder.front(), separators);
  if (!absolute && found(directory)) return afterNext;
  return {};
}

void WarnOfOtherFolder(platform::FileSystem& files, const std::string& name,
                       const game::RecipeFormat& format) {
  if (format.recipeFolder.empty()) return;  // no release reads the file
  const std::string_view separators = files.PathSeparators();
  const std::string_view subfolder = text::DirectoryPrefix(name, separators);
  const std::string directory = files.CurrentDirectory();
  // No folder named "data" on the way, no data pack's recipe folder: most paths need no walk.
  constexpr std::string_view data = "data";
  // This is a plain substring test: "mydata" passes it as well, and the walk then settles the
  // matter.
  if (directory.find(data) == std::string::npos && subfolder.find(data) == std::string::npos)
    return;
  const std::string_view recipeFolder = RecipeFolderOf(directory, subfolder, separators);
  // Other folders of a data pack, and the empty view for none found, give no warning.
  if ((recipeFolder == "recipe" || recipeFolder == "recipes") &&
      recipeFolder != format.recipeFolder) {
    constexpr std::string_view warning =
        "Warning: the game release chosen with --game reads recipe files from data/<namespace>/";
    platform::PrintWarning({warning, format.recipeFolder, "/, not from ", recipeFolder, "/"});
  }
}

}  // namespace mcrecipe::recipe
