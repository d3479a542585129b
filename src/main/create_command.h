// The create command: reads and tests every argument, echoes the parsed items, then hands them to
// the builder of the crafting type.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file/create/create.h"

namespace mcrecipe {

/// `args` is the command line without the working-directory option; entry 1 is "--create".
[[noreturn]] void RunCreateCommand(std::span<char* const> args);

/// Parse item arguments by the grammar of each crafting type; the first bad one prints its
/// message and ends the process with ExitFailure.
file::ItemSlots ParseShapedItems(std::span<char* const> itemPairs);
file::ItemCounts ParseShapelessItems(std::span<char* const> itemPairs);

}  // namespace mcrecipe
