// The recipe documents and the one path by which both kinds reach a file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file/create/release.h"
#include "text/text_buffer.h"

namespace mcrecipe::file {

// Texts are views of the argument list, which outlives every document.

struct Ingredient {
  std::string_view Item;
  std::int64_t Count;
};

struct Result {
  std::string_view ID;
  std::int64_t Count;
};

struct ShapelessRecipe {
  std::string_view Type;
  std::span<const Ingredient> Ingredients;
  file::Result Result;
};

/// One entry of a shaped recipe's key: the symbol and the item it stands for.
struct KeyEntry {
  std::string_view Symbol;
  std::string_view Item;
};

struct ShapedRecipe {
  std::string_view Type;
  std::array<std::string, 3> Pattern;
  std::vector<KeyEntry> Key;  // ascending by symbol
  file::Result Result;
};

/// The whole text of the recipe file, final line feed included: the tool's own format, in which
/// every item stands as its identifier and a shapeless ingredient carries its count.
text::TextBuffer RecipeText(const ShapelessRecipe& recipe);
text::TextBuffer RecipeText(const ShapedRecipe& recipe);

/// The same in what one group of game releases reads: an item argument "a|b" is a list of
/// alternatives, "#ns:tag" a tag, an ingredient of count N stands N times, and the pattern is cut
/// to the rows and columns that hold a symbol. The recipe must have passed the checks of its kind.
text::TextBuffer RecipeText(const ShapelessRecipe& recipe, const RecipeFormat& format);
text::TextBuffer RecipeText(const ShapedRecipe& recipe, const RecipeFormat& format);

/// Refuses, with one line and ExitFailure, an item argument that the format cannot write: an
/// empty name, or a tag among alternatives where only item ids may stand.
void CheckChoices(std::string_view item, const RecipeFormat& format);

/// Refuses, with one line and ExitFailure, a result count that the game does not load.
void CheckResultCount(std::int64_t count);

/// The file name for a result identifier: the text between its first ":" and the next ":" or the
/// end, plus ".json". Empty when the identifier holds no ":".
std::optional<std::string> RecipeFileName(std::string_view result);

/// Writes `text` as the recipe file of `result`, replacing one of the same name whole. On any
/// failure, that of closing the file included, prints one line that names the recipe file and
/// ends the process with ExitFailure. With a format, a file written into a folder that its
/// releases do not read recipes from gets a warning on standard error.
void WriteRecipeFile(std::string_view result, std::string_view text,
                     const std::optional<RecipeFormat>& format = {});

/// Writes `recipe` as the recipe file of its result, in the tool's own format or, given one, in
/// that of a group of game releases.
template <typename Recipe>
void WriteRecipe(const Recipe& recipe, const std::optional<RecipeFormat>& format) {
  if (format) {
    WriteRecipeFile(recipe.Result.ID, text::View(RecipeText(recipe, *format)), format);
  } else {
    WriteRecipeFile(recipe.Result.ID, text::View(RecipeText(recipe)));
  }
}

}  // namespace mcrecipe::file
