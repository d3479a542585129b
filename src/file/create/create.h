// The two builders: each turns the parsed items into its document and writes the recipe file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "file/create/recipe.h"

namespace mcrecipe::file {

/// An item of a shaped recipe and its slot numbers, in the order written.
struct PlacedItem {
  std::string_view Item;
  std::vector<std::int64_t> Positions;
};

// The parsed items: one entry per item identifier, in the order the identifiers were first
// written. They are the ingredients of a shapeless recipe as they stand.
using ItemCounts = std::vector<Ingredient>;
using ItemSlots = std::vector<PlacedItem>;

/// One ingredient per item, in the order the items were first written; the recipe refers to
/// `slots`, which must outlive it.
ShapelessRecipe BuildShapeless(std::string_view result, std::int64_t count,
                               const ItemCounts& slots);

/// Symbols "#", "A" … "H" for the first nine items written; slot numbers 0 to 8 name the cells of
/// the 3×3 grid row by row from the top left, every other number is skipped; a cell shows the item
/// written last among those that name it.
ShapedRecipe BuildShaped(std::string_view result, std::int64_t count, const ItemSlots& slots);

/// Build the document and write it; on any failure of the file they print one line and end the
/// process with ExitFailure.
void CreateShapeless(std::string_view result, std::int64_t count, const ItemCounts& slots);
void CreateShaped(std::string_view result, std::int64_t count, const ItemSlots& slots);

}  // namespace mcrecipe::file
