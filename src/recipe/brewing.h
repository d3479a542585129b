// The brewing recipe: an input, a reagent, and the output item stack, whose potion is one of its
// components.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/format.h"
#include "recipe/book.h"
#include "recipe/recipe.h"
#include "text/text_buffer.h"

namespace mcrecipe::recipe {

struct BrewingItems {
  std::string_view input;
  std::string_view reagent;
  std::optional<std::string_view> inputPotion;  // the potion the input must hold
};

struct BrewingRecipe {
  BrewingItems items;
  recipe::Result result;
  BookFields book;
};

BrewingRecipe Build(std::string_view result, std::int64_t count, const BrewingItems& items);

/// Refuses, with one line and ExitFailure, what the release of `format` would not load.
void Check(std::int64_t count, const BrewingItems& items, const game::RecipeFormat& format);

text::TextBuffer RecipeText(const BrewingRecipe& recipe, const game::RecipeFormat& format);

inline const BookTraits& BookOf(const BrewingItems&) { return NoBook; }
inline game::ResultForm ResultFormOf(const BrewingItems&, const game::KindFacts&) {
  return game::ResultForm::Object;
}

}  // namespace mcrecipe::recipe
