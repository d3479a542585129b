// The two builders: each turns the parsed items into its document and writes the recipe file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "file/create/recipe.h"
#include "platform/ordered_map.h"

namespace mcrecipe::file {

using ItemCounts = platform::OrderedMap<std::int64_t>;
using ItemSlots = platform::OrderedMap<std::vector<std::int64_t>>;

/// One ingredient per item, in the order the items were first written.
ShapelessRecipe BuildShapeless(std::string_view result, std::int64_t count, const ItemCounts& slots);

/// Symbols "#", "A" … "H" for the first nine items written; slot numbers 0 to 8 name the cells of
/// the 3×3 grid row by row from the top left, every other number is skipped; a cell shows the item
/// written last among those that name it.
ShapedRecipe BuildShaped(std::string_view result, std::int64_t count, const ItemSlots& slots);

/// Build the document and write it; on any failure of the file they print one line and end the
/// process with ExitFailure.
void CreateShapeless(std::string_view result, std::int64_t count, const ItemCounts& slots);
void CreateShaped(std::string_view result, std::int64_t count, const ItemSlots& slots);

}  // namespace mcrecipe::file
