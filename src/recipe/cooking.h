// The cooking recipes: smelting, blasting, smoking and campfire cooking, one shape for all four.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/format.h"
#include "recipe/book.h"
#include "recipe/recipe.h"
#include "text/text_buffer.h"

namespace mcrecipe::recipe {

struct CookingKind {
  game::Kind kind;
  std::string_view type;
  std::int64_t cookingTime;  // the game's own files' time, where none is given
};

extern const CookingKind Smelting, Blasting, Smoking, CampfireCooking;

struct CookingItems {
  const CookingKind* kind;
  std::string_view ingredient;
  std::string_view experience;  // a decimal number, as written
  std::int64_t cookingTime;     // ticks
};

struct CookingRecipe {
  CookingItems items;
  recipe::Result result;
  BookFields book;
};

CookingRecipe Build(std::string_view result, std::int64_t count, const CookingItems& items);

/// Refuses, with one line and ExitFailure, what the release of `format` would not load: a count
/// other than 1 where the result is one item, or an ingredient the format cannot write.
void Check(std::int64_t count, const CookingItems& items, const game::RecipeFormat& format);

/// The whole text of the recipe file; "experience" and "cookingtime" always stand, as in the
/// game's own files.
text::TextBuffer RecipeText(const CookingRecipe& recipe, const game::RecipeFormat& format);

inline const BookTraits& BookOf(const CookingItems&) { return CookingBook; }
inline game::ResultForm ResultFormOf(const CookingItems&, const game::KindFacts& kinds) {
  return kinds.cookingResult;
}

}  // namespace mcrecipe::recipe
