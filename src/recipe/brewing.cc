/*
 * Turns a brewing stand's items and output into the text of a recipe file. Check takes the raw
 * count and items and ends the process on a refusal, so it belongs before RecipeText. Build only
 * bundles views, so the argument texts must outlive the recipe.
 */
#include "recipe/brewing.h"

#include "platform/sys.h"
#include "recipe/recipe_text.h"

namespace mcrecipe::recipe {
namespace {

// An ingredient of the stand: the item, and for a potion the potion it must hold.
void WriteStandItem(text::JsonWriter& writer, std::string_view item,
                    const std::optional<std::string_view>& potion,
                    const game::RecipeFormat& format) {
  text::BeginObject(writer);
  text::WriteField(writer, "item");
  WriteIngredient(writer, item, format);
  // Presence decides here, not length: a potion that is present but empty would still be written,
  // as an empty name.
  if (potion) {
    text::WriteField(writer, "potion_contents");
    text::BeginObject(writer);
    text::WriteField(writer, "potions");
    text::WriteString(writer, *potion);
    text::EndObject(writer);
  }
  text::EndObject(writer);
}

}  // namespace

BrewingRecipe Build(std::string_view result, std::int64_t count, const BrewingItems& items) {
  // Components and book fields start out empty; a caller that has them sets them on the returned
  // recipe.
  return {items, {result, count, {}}, {}};
}

void Check(std::int64_t count, const BrewingItems& items, const game::RecipeFormat& format) {
  CheckResultCount(count);
  CheckChoices(items.input, format);
  CheckChoices(items.reagent, format);
  // No potion at all passes; only one that was given as an empty text is refused.
  if (items.inputPotion && items.inputPotion->empty()) {
    platform::Fail({"Invalid input potion:  (a name is empty)"});
  }
}

text::TextBuffer RecipeText(const BrewingRecipe& recipe, const game::RecipeFormat& format) {
  const BrewingItems& items = recipe.items;
  text::JsonWriter writer = BeginRecipe("minecraft:brewing", recipe.book,
                                        FixedTextSize + 3 * ElementTextSize + items.input.size() +
                                            items.reagent.size() + recipe.result.id.size());
  text::WriteField(writer, "input");
  WriteStandItem(writer, items.input, items.inputPotion, format);
  text::WriteField(writer, "reagent");
  // The empty optional keeps "potion_contents" out of the reagent, whose potion BrewingItems has
  // no field for.
  WriteStandItem(writer, items.reagent, {}, format);
  WriteResult(writer, "output", recipe.result, game::ResultForm::Object, format);
  return EndRecipe(writer, recipe.book);
}

}  // namespace mcrecipe::recipe
