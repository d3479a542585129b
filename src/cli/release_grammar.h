// What item arguments and counts must be when a game release is chosen: the game's own grammar,
// so that nothing an author types by habit is quietly read as something else.
#pragma once

#include <span>
#include <string_view>

#include "recipe/shaped.h"
#include "recipe/shapeless.h"

namespace mcrecipe {

/// Refuses, with one line and ExitFailure, a count that is not plain decimal digits ("1.5",
/// "0x10", "+2", ""). `item` names the item it counts; empty for the result's count.
void CheckPlainCount(std::string_view count, std::string_view item = {});

/// The shaped items in the game's grammar, read in one pass. Refuses, with one line and
/// ExitFailure, an item argument whose slots are not [N,N,…] of cells 0 to 8 each named once, a
/// cell given to two items, and an item named twice.
recipe::ItemSlots ReadPlacedItems(std::span<char* const> itemPairs);

/// The shapeless items in the game's grammar, read in one pass. Refuses, with one line and
/// ExitFailure, an item argument whose count is not plain decimal digits, and an item named twice.
recipe::ItemCounts ReadCountedItems(std::span<char* const> itemPairs);

}  // namespace mcrecipe
