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
[[noreturn]] void RunCreateCommand(const std::vector<std::string_view>& args);

/// Parse item arguments by the grammar of each crafting type; the first bad one prints its
/// message and ends the process with ExitFailure.
file::ItemSlots ParseShapedItems(std::span<const std::string_view> itemPairs);
file::ItemCounts ParseShapelessItems(std::span<const std::string_view> itemPairs);

}  // namespace mcrecipe
