// The kinds whose recipe is a few named ingredients and a result: stonecutting, the smithing
// kinds that make an item, and the crafting kinds of one fixed shape. Each kind is a row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/format.h"
#include "recipe/book.h"
#include "recipe/recipe.h"
#include "text/text_buffer.h"

namespace mcrecipe::recipe {

struct SlottedKind {
  game::Kind kind;
  std::string_view type;                   // "minecraft:" and the kind's name
  std::array<std::string_view, 4> fields;  // the ingredients' members, in the order of arguments
  std::size_t fieldCount;
  game::ResultForm (*resultForm)(const game::KindFacts& kinds);
  BookTraits book;
  std::string_view oneItem;  // why a count other than 1 is refused where the result is one item
  bool singleChoices;        // each ingredient one item or tag, no list of alternatives
};

extern const SlottedKind Stonecutting, Smithing, SmithingTransform, CraftingTransmute, CraftingDye,
    CraftingImbue, CraftingDecoratedPot;

/// The ingredient arguments of a recipe of one of these kinds, in the order of its fields.
struct SlottedItems {
  const SlottedKind* kind;
  std::array<std::string_view, 4> ingredients;
};

struct SlottedRecipe {
  SlottedItems items;
  recipe::Result result;
  BookFields book;
};

SlottedRecipe Build(std::string_view result, std::int64_t count, const SlottedItems& items);

/// Refuses, with one line and ExitFailure, what the release of `format` would not load: a result
/// count it does not take, or an ingredient the format cannot write.
void Check(std::int64_t count, const SlottedItems& items, const game::RecipeFormat& format);

text::TextBuffer RecipeText(const SlottedRecipe& recipe, const game::RecipeFormat& format);

inline const BookTraits& BookOf(const SlottedItems& items) { return items.kind->book; }
inline game::ResultForm ResultFormOf(const SlottedItems& items, const game::KindFacts& kinds) {
  return items.kind->resultForm(kinds);
}

}  // namespace mcrecipe::recipe
