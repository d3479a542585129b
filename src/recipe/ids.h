// The ids a recipe names, checked against the items of the releases it is written for, as the
// game's loader checks them.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/item_check.h"

namespace mcrecipe::recipe {

/// What a recipe names besides its ingredients: its result, and its own name where it has one.
struct RecipeIds {
  std::string_view result;
  std::optional<std::string_view> recipeName;
};

/// Refuses, with one line and ExitFailure, an id that one of `releases` would not load: a
/// misspelt one, an item the release lacks (with the nearest items, a rename or the releases
/// that have it), and air. An id that a release newer than the item table may have gets one
/// warning line on standard error.
void CheckIds(const RecipeIds& ids, std::span<const game::ItemsOfRelease> releases);

/// The same for an ingredient's item argument, choice by choice.
void CheckIngredientIds(std::string_view item, std::span<const game::ItemsOfRelease> releases);

}  // namespace mcrecipe::recipe
