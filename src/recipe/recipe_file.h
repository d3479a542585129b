// The recipe file of a result: its name, and the one path by which every kind's text reaches it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/format.h"
#include "platform/file_system.h"
#include "text/text_buffer.h"

namespace mcrecipe::recipe {

/// The file name for a result identifier: the text between its first ":" and the next ":" or the
/// end, plus ".json". Empty when the identifier holds no ":".
std::optional<std::string> RecipeFileName(std::string_view result);

/// The same, where a result that names no file is refused with one line and ExitFailure.
std::string RecipeFileNameOrFail(std::string_view result);

/// The file name for a recipe's own name ("ns:path", or a path alone): the path plus ".json".
/// A name without a path is refused with one line and ExitFailure.
std::string NamedRecipeFileOrFail(std::string_view recipeName);

/// What becomes of a recipe file that stands at the name already.
enum class ExistingFile { Replaced, Kept };

/// Writes `text` as the recipe file `name`, replacing one of the same name whole, or refusing to
/// where it is to be kept. On any failure, that of closing the file included, prints one line that
/// names the recipe file and ends the process with ExitFailure. A file written into a folder that
/// the releases of `format` do not read recipes from gets a warning on standard error.
void WriteRecipeFile(platform::FileSystem& files, const std::string& name, std::string_view text,
                     const game::RecipeFormat& format, ExistingFile existing);

/// WriteRecipeFile without the warning, for a file of a pack whose folder the caller chose for the
/// release (or a link that leads there); a failure names it with escapes, since a pack's names may
/// hold a line feed.
void StoreRecipeFile(platform::FileSystem& files, const std::string& name, std::string_view text,
                     ExistingFile existing);

/// Writes `recipe`, of any kind, as the recipe file `name` in `format`.
template <typename Recipe>
void WriteRecipe(platform::FileSystem& files, const std::string& name, const Recipe& recipe,
                 const game::RecipeFormat& format, ExistingFile existing) {
  WriteRecipeFile(files, name, text::View(RecipeText(recipe, format)), format, existing);
}

/// Prints `text` on standard output as the recipe file `name` would hold it, and writes nothing;
/// the warning of a file in the wrong folder is given as a write gives it.
void PrintRecipeText(platform::FileSystem& files, const std::string& name, std::string_view text,
                     const game::RecipeFormat& format);

template <typename Recipe>
void PrintRecipe(platform::FileSystem& files, const std::string& name, const Recipe& recipe,
                 const game::RecipeFormat& format) {
  PrintRecipeText(files, name, text::View(RecipeText(recipe, format)), format);
}

}  // namespace mcrecipe::recipe
