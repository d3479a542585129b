// What each release of the game reads in a crafting recipe, and the table of the releases.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/format.h"

namespace mcrecipe::game {

/// The format of a release named in the game's own spelling ("1.21", "1.21.11", "26.1.2"): a
/// release of the table, or a number past the newest, which gets the newest format. Empty for
/// anything else.
std::optional<RecipeFormat> FormatOfRelease(std::string_view release);

/// The releases of the table, oldest first.
std::vector<std::string_view> ReleaseNames();

/// The releases the tool knows, as the messages that refuse a release end.
inline constexpr std::string_view KnownReleases = " (known: 1.13 to 26.3, or a later number)";

}  // namespace mcrecipe::game
