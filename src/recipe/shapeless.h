// The shapeless crafting recipe: items with counts, anywhere in the grid.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/format.h"
#include "recipe/book.h"
#include "recipe/recipe.h"
#include "text/text_buffer.h"

namespace mcrecipe::recipe {

/// The parsed items: one entry per item identifier, in the order the identifiers were first
/// written. They are the ingredients of a shapeless recipe as they stand.
using ItemCounts = std::vector<Ingredient>;

struct ShapelessRecipe {
  std::string_view type;
  std::span<const Ingredient> ingredients;
  recipe::Result result;
  BookFields book;
};

/// One ingredient per item, in the order the items were first written; the recipe refers to
/// `items`, which must outlive it.
ShapelessRecipe Build(std::string_view result, std::int64_t count, const ItemCounts& items);

/// Refuses, with one line and ExitFailure, what the game releases of `format` would not load: a
/// result count outside 1 to 99, an item argument the format cannot write, a count below 1, or
/// other than 1 to 9 ingredients in all.
void Check(std::int64_t count, const ItemCounts& items, const game::RecipeFormat& format);

/// The whole text of the recipe file, final line feed included, in `format`.
text::TextBuffer RecipeText(const ShapelessRecipe& recipe, const game::RecipeFormat& format);

inline const BookTraits& BookOf(const ItemCounts&) { return CraftingBook; }
inline game::ResultForm ResultFormOf(const ItemCounts&, const game::KindFacts&) {
  return game::ResultForm::Object;
}

}  // namespace mcrecipe::recipe
