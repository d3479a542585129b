/*
 * Writes smithing trim recipes: three ingredients and, depending on the format, a pattern, but no
 * result. Check ties the pattern's presence to the format, and RecipeText relies on that.
 */
#include "recipe/smithing_trim.h"

#include "game/resource_location.h"
#include "platform/sys.h"
#include "recipe/recipe_text.h"

namespace mcrecipe::recipe {

// The name takes the place of the result's id; neither it nor the count reaches the text.
TrimRecipe Build(std::string_view name, std::int64_t count, const TrimItems& items) {
  return {items, {name, count, {}}, {}};
}

void Check(std::int64_t, const TrimItems& items, const game::RecipeFormat& format) {
  for (const std::string_view item : {items.templateItem, items.base, items.addition}) {
    CheckChoices(item, format);
  }
  // Presence has to match the format in both directions, so the emptiness test below meets a
  // pattern only where one is allowed.
  if (format.kinds->trimPattern && !items.pattern) {
    platform::Fail({"Missing pattern: smithing_trim names its trim pattern from 1.21.5 on"});
  }
  if (!format.kinds->trimPattern && items.pattern) {
    platform::Fail({"Invalid pattern: ", game::PrintableText(*items.pattern),
                    " (smithing_trim names its trim pattern from 1.21.5 on, not before)"});
  }
  if (items.pattern && items.pattern->empty()) {
    platform::Fail({"Invalid pattern:  (a name is empty)"});
  }
}

text::TextBuffer RecipeText(const TrimRecipe& recipe, const game::RecipeFormat& format) {
  const TrimItems& items = recipe.items;
  text::JsonWriter writer =
      BeginRecipe("minecraft:smithing_trim", recipe.book,
                  FixedTextSize + 3 * ElementTextSize + items.templateItem.size() +
                      items.base.size() + items.addition.size());
  text::WriteField(writer, "template");
  WriteIngredient(writer, items.templateItem, format);
  text::WriteField(writer, "base");
  WriteIngredient(writer, items.base, format);
  text::WriteField(writer, "addition");
  WriteIngredient(writer, items.addition, format);
  // Presence alone decides here, without asking the format again: skipping Check could put a
  // pattern into a format that has none.
  if (items.pattern) {
    text::WriteField(writer, "pattern");
    text::WriteString(writer, *items.pattern);
  }
  return EndRecipe(writer, recipe.book);
}

}  // namespace mcrecipe::recipe
