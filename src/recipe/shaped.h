// The shaped crafting recipe: items placed by slot number into the 3×3 grid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/format.h"
#include "recipe/book.h"
#include "recipe/recipe.h"
#include "text/text_buffer.h"

namespace mcrecipe::recipe {

/// An item of a shaped recipe and its slot numbers, in the order written.
struct PlacedItem {
  std::string_view item;
  std::vector<std::int64_t> positions;
};

/// The parsed items: one entry per item identifier, in the order the identifiers were first
/// written.
using ItemSlots = std::vector<PlacedItem>;

/// One entry of a shaped recipe's key: the symbol and the item it stands for.
struct KeyEntry {
  std::string_view symbol;
  std::string_view item;
};

struct ShapedRecipe {
  std::string_view type;
  std::array<std::string, 3> pattern;
  std::vector<KeyEntry> key;  // ascending by symbol
  recipe::Result result;
  BookFields book;
};

/// Symbols "#", "A" … "H" for the first nine items written; slot numbers 0 to 8 name the cells of
/// the grid row by row from the top left, every other number is skipped; a cell shows the item
/// written last among those that name it.
ShapedRecipe Build(std::string_view result, std::int64_t count, const ItemSlots& items);

/// Refuses, with one line and ExitFailure, what the game releases of `format` would not load: a
/// result count outside 1 to 99, an item argument the format cannot write, no symbol in the
/// pattern, a tenth item, or an item whose symbol the pattern would not show.
void Check(std::int64_t count, const ItemSlots& items, const game::RecipeFormat& format);

/// The whole text of the recipe file, final line feed included, in `format`: cut to the rows and
/// columns that hold a symbol unless the format keeps the whole grid.
text::TextBuffer RecipeText(const ShapedRecipe& recipe, const game::RecipeFormat& format);

inline const BookTraits& BookOf(const ItemSlots&) { return ShapedBook; }
inline game::ResultForm ResultFormOf(const ItemSlots&, const game::KindFacts&) {
  return game::ResultForm::Object;
}

}  // namespace mcrecipe::recipe
