// The recipe documents and the one path by which both kinds reach a file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_buffer.h"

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

/// The whole text of the recipe file, final line feed included.
platform::TextBuffer RecipeText(const ShapelessRecipe& recipe);
platform::TextBuffer RecipeText(const ShapedRecipe& recipe);

/// The file name for a result identifier: the text between its first ":" and the next ":" or the
/// end, plus ".json". Empty when the identifier holds no ":".
std::optional<std::string> RecipeFileName(std::string_view result);

/// Writes `text` as the recipe file of `result`, replacing one of the same name whole. On any
/// failure, that of closing the file included, prints one line that names the recipe file and
/// ends the process with ExitFailure.
void WriteRecipeFile(std::string_view result, std::string_view text);

}  // namespace mcrecipe::file
