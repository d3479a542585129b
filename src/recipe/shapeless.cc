/*
 * Writes shapeless recipes from items with counts. Build makes a recipe that refers to the
 * caller's list, and RecipeText writes each item either once with its count or repeated count
 * times. Both the text's size and the repetition follow the counts directly, so Check has to bound
 * them first.
 */
#include "recipe/shapeless.h"

#include <cstdint>

#include "platform/sys.h"
#include "recipe/recipe_text.h"
#include "text/text.h"

namespace mcrecipe::recipe {
namespace {

using namespace text;

// How many entries the format writes for one ingredient: one with its count, or one per count.
std::int64_t EntriesOf(const Ingredient& ingredient, const game::RecipeFormat& format) {
  return format.countedIngredients ? 1 : ingredient.count;
}

void WriteCountedIngredient(JsonWriter& writer, const Ingredient& ingredient) {
  BeginObject(writer);
  WriteField(writer, "item");
  WriteString(writer, ingredient.item);
  WriteField(writer, "count");
  WriteInteger(writer, ingredient.count);
  EndObject(writer);
}

}  // namespace

ShapelessRecipe Build(std::string_view result, std::int64_t count, const ItemCounts& items) {
  return {"minecraft:crafting_shapeless", items, {result, count, {}}, {}};
}

void Check(std::int64_t count, const ItemCounts& items, const game::RecipeFormat& format) {
  CheckResultCount(count);
  std::int64_t entries = 0;
  bool beyondCounting = false;
  for (const auto& [item, cnt] : items) {
    CheckChoices(item, format);
    if (cnt < 1) {
      platform::Fail({"Invalid count for ", item, ": ", FormatInteger(cnt), " (at least 1)"});
    }
    // Comparing with the room left avoids a signed overflow in the sum; cnt is at least 1 here, so
    // entries is never negative. With counts 5 and INT64_MAX the second does not fit, entries
    // stays 5 and the message says "more than 5".
    beyondCounting = beyondCounting || cnt > INT64_MAX - entries;
    if (!beyondCounting) entries += cnt;
  }
  // Each item stands once per count, in a grid of nine cells.
  if (beyondCounting || entries > GridCells) {
    platform::Fail({"Too many ingredients: ", beyondCounting ? "more than " : "",
                    FormatInteger(entries), " in all (the grid has nine cells)"});
  }
  // Counts below 1 have failed already, so a sum of zero means an empty list.
  if (entries == 0) platform::Fail({"No ingredients: a shapeless recipe takes 1 to 9"});
}

TextBuffer RecipeText(const ShapelessRecipe& recipe, const game::RecipeFormat& format) {
  std::size_t estimate = FixedTextSize + recipe.result.id.size();
  for (const Ingredient& ingredient : recipe.ingredients) {
    estimate += (ElementTextSize + ingredient.item.size()) *
                static_cast<std::size_t>(EntriesOf(ingredient, format));
  }
  JsonWriter writer = BeginRecipe(recipe.type, recipe.book, estimate);
  WriteField(writer, "ingredients");
  BeginArray(writer);
  for (const Ingredient& ingredient : recipe.ingredients) {
    // The counted form puts the argument into "item" as it stands, without going through
    // WriteIngredient, so tags and alternatives are not split here.
    if (format.countedIngredients) {
      WriteCountedIngredient(writer, ingredient);
      continue;
    }
    for (std::int64_t n = 0; n < ingredient.count; ++n) {
      WriteIngredient(writer, ingredient.item, format);
    }
  }
  EndArray(writer);
  return FinishRecipe(writer, recipe.result, recipe.book, format);
}

}  // namespace mcrecipe::recipe
