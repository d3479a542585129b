// The ids a recipe names, checked against the items of the releases it is written for, as the
// game's loader checks them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/item_check.h"

namespace mcrecipe::recipe {

/// The warning lines of ids that a release newer than the item table may have, kept until
/// nothing can refuse the recipe any more: a refused run prints its one line and nothing else.
using IdWarnings = std::vector<std::string>;

// Each refuses, with one line and ExitFailure, an id that one of `releases` would not load: a
// misspelt one, an item the release lacks (with the nearest items, a rename or the releases that
// have it), and air. An id that a release newer than the item table may have adds its warning
// to `warnings`.

/// A result item.
void CheckResultId(std::string_view id, std::span<const game::ItemsOfRelease> releases,
                   IdWarnings& warnings);

/// An ingredient's item argument, choice by choice: each an item or a tag.
void CheckIngredientIds(std::string_view item, std::span<const game::ItemsOfRelease> releases,
                        IdWarnings& warnings);

/// The id of a recipe's own name or of another registry's entry (a trim pattern, a potion): its
/// spelling alone.
void CheckNameId(std::string_view id, std::span<const game::ItemsOfRelease> releases,
                 IdWarnings& warnings);

}  // namespace mcrecipe::recipe
