// The create command: reads and tests every argument, echoes the parsed items, then hands them to
// the builder of the crafting type.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "file/create/create.h"

namespace mcrecipe {

/// A create command read whole: what it makes and from which items. Its texts are views of the
/// argument list.
struct CreateRequest {
  std::string_view result;
  std::int64_t count;
  std::variant<file::ItemSlots, file::ItemCounts> items;
  std::optional<file::RecipeFormat> format;  // none: the tool's own format
};

/// Reads and tests every argument of a create command (`args` without the working-directory
/// option; entry 1 is "--create"). The first bad one prints its message and ends the process
/// with ExitFailure; nothing else is printed. With a format, what its game releases would refuse
/// to load is refused too.
CreateRequest ReadCreateRequest(std::span<char* const> args,
                                const std::optional<file::RecipeFormat>& format = {});

/// The one test of a request that a run makes only after its echo line: whether its result names
/// a recipe file. A failure prints its message and ends the process with ExitFailure.
void CheckRecipeName(const CreateRequest& request);

/// Prints the echo line and writes the recipe file; returns once it is written. A failure prints
/// its message and ends the process with ExitFailure.
void CarryOut(const CreateRequest& request);

/// Parse item arguments by the grammar of each crafting type; the first bad one prints its
/// message and ends the process with ExitFailure.
file::ItemSlots ParseShapedItems(std::span<char* const> itemPairs);
file::ItemCounts ParseShapelessItems(std::span<char* const> itemPairs);

}  // namespace mcrecipe
