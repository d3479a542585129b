// The smithing trim: a template, a base and an addition, and no result of its own (the base item
// gets the trim). The recipe's name names its file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/format.h"
#include "recipe/book.h"
#include "recipe/recipe.h"
#include "text/text_buffer.h"

namespace mcrecipe::recipe {

struct TrimItems {
  std::string_view templateItem;
  std::string_view base;
  std::string_view addition;
  std::optional<std::string_view> pattern;  // a trim pattern's id
};

struct TrimRecipe {
  TrimItems items;
  recipe::Result result;  // the recipe's name alone
  BookFields book;
};

TrimRecipe Build(std::string_view name, std::int64_t count, const TrimItems& items);

/// Refuses, with one line and ExitFailure, what the release of `format` would not load: an
/// ingredient the format cannot write, or a pattern missing where the release needs one or given
/// where it has none.
void Check(std::int64_t count, const TrimItems& items, const game::RecipeFormat& format);

text::TextBuffer RecipeText(const TrimRecipe& recipe, const game::RecipeFormat& format);

inline const BookTraits& BookOf(const TrimItems&) { return SmithingBook; }
inline std::optional<game::ResultForm> ResultFormOf(const TrimItems&, const game::KindFacts&) {
  return {};
}

}  // namespace mcrecipe::recipe
