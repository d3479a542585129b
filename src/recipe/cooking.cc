/*
 * Serves four cooking kinds with one code path: the kind that the items point to supplies the
 * "type" text. Check and RecipeText both take the result's form from ResultFormOf, so the count is
 * judged for the same form that is written.
 */
#include "recipe/cooking.h"

#include "recipe/recipe_text.h"

namespace mcrecipe::recipe {

// Times are in ticks, 20 to a second: 200 is 10 seconds, 100 is 5 and 600 is 30. CookingItems
// keeps a pointer to one of these objects, not a copy.
const CookingKind Smelting{game::Kind::Smelting, "minecraft:smelting", 200};
const CookingKind Blasting{game::Kind::Blasting, "minecraft:blasting", 100};
const CookingKind Smoking{game::Kind::Smoking, "minecraft:smoking", 100};
const CookingKind CampfireCooking{game::Kind::CampfireCooking, "minecraft:campfire_cooking", 600};

CookingRecipe Build(std::string_view result, std::int64_t count, const CookingItems& items) {
  return {items, {result, count, {}}, {}};
}

void Check(std::int64_t count, const CookingItems& items, const game::RecipeFormat& format) {
  CheckResultCountIn(count, ResultFormOf(items, *format.kinds),
                     "a cooking recipe makes one item before 26.1");
  CheckChoices(items.ingredient, format);
}

text::TextBuffer RecipeText(const CookingRecipe& recipe, const game::RecipeFormat& format) {
  const CookingItems& items = recipe.items;
  text::JsonWriter writer = BeginRecipe(
      items.kind->type, recipe.book,
      FixedTextSize + ElementTextSize + items.ingredient.size() + recipe.result.id.size());
  text::WriteField(writer, "ingredient");
  WriteIngredient(writer, items.ingredient, format);
  WriteResult(writer, "result", recipe.result, ResultFormOf(items, *format.kinds), format);
  text::WriteField(writer, "experience");
  text::WriteNumber(writer, items.experience);
  text::WriteField(writer, "cookingtime");
  // The time comes from the items, not from the kind, so a kind's default must be filled in before
  // this call.
  text::WriteInteger(writer, items.cookingTime);
  return EndRecipe(writer, recipe.book);
}

}  // namespace mcrecipe::recipe
