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

/// Refuse, with one line and ExitFailure, what the game releases of `format` would not load: a
/// result count outside 1 to 99, an item argument the format cannot write, and for a shapeless
/// recipe a count below 1 or other than 1 to 9 ingredients in all, for a shaped one no symbol in
/// the pattern, a tenth item, or an item whose symbol the pattern would not show.
void CheckShapeless(std::int64_t count, const ItemCounts& slots, const RecipeFormat& format);
void CheckShaped(std::int64_t count, const ItemSlots& slots, const RecipeFormat& format);

/// Build the document and write it, in the tool's own format or, given one, in that of a group
/// of game releases; on any failure of the file they print one line and end the process with
/// ExitFailure.
void CreateShapeless(std::string_view result, std::int64_t count, const ItemCounts& slots,
                     const std::optional<RecipeFormat>& format = {});
void CreateShaped(std::string_view result, std::int64_t count, const ItemSlots& slots,
                  const std::optional<RecipeFormat>& format = {});

}  // namespace mcrecipe::file
