/*
 * Handles several recipe kinds with one Build, Check and RecipeText, driven by a constant row per
 * kind. The items carry a pointer to their row, which gives the member names, how many of the four
 * slots are in use and the function that picks the result's form. Check and RecipeText both ask
 * ResultFormOf with the format's facts, so the count is judged by the same form that is written.
 */
#include "recipe/slotted.h"

#include "game/resource_location.h"
#include "platform/sys.h"
#include "recipe/recipe_text.h"

namespace mcrecipe::recipe {
namespace {

using game::KindFacts;
using game::ResultForm;

// The rows are fixed while some result forms depend on the format, so a row holds a function
// instead of a value. This one ignores the facts to fit the same signature.
constexpr ResultForm AnObject(const KindFacts&) { return ResultForm::Object; }
constexpr ResultForm OfStonecutting(const KindFacts& kinds) { return kinds.stonecuttingResult; }
constexpr ResultForm OfTransform(const KindFacts& kinds) { return kinds.transformResult; }
constexpr ResultForm OfTransmute(const KindFacts& kinds) { return kinds.transmuteResult; }

}  // namespace

// The values are positional, in the order of SlottedKind's members. The number after the names has
// to match them: the loops stop there, and the remaining names are empty views.
const SlottedKind Stonecutting{game::Kind::Stonecutting,
                               "minecraft:stonecutting",
                               {"ingredient"},
                               1,
                               OfStonecutting,
                               SmithingBook,
                               "",
                               false};
// The one row that sets singleChoices, which makes Check refuse a "|" in either slot.
const SlottedKind Smithing{game::Kind::Smithing,
                           "minecraft:smithing",
                           {"base", "addition"},
                           2,
                           AnObject,
                           NoBook,
                           "",
                           true};
// The text about one item is handed to CheckResultCountIn together with the form found for the
// format.
const SlottedKind SmithingTransform{game::Kind::SmithingTransform,
                                    "minecraft:smithing_transform",
                                    {"template", "base", "addition"},
                                    3,
                                    OfTransform,
                                    SmithingBook,
                                    "smithing_transform makes one item before 1.20.5",
                                    false};
// Its one-item limit ends at another release than that of smithing_transform, hence a separate
// fact for each.
const SlottedKind CraftingTransmute{game::Kind::CraftingTransmute,
                                    "minecraft:crafting_transmute",
                                    {"input", "material"},
                                    2,
                                    OfTransmute,
                                    CraftingBook,
                                    "crafting_transmute makes one item before 1.21.5",
                                    false};
const SlottedKind CraftingDye{game::Kind::CraftingDye,
                              "minecraft:crafting_dye",
                              {"target", "dye"},
                              2,
                              AnObject,
                              CraftingBook,
                              "",
                              false};
const SlottedKind CraftingImbue{game::Kind::CraftingImbue,
                                "minecraft:crafting_imbue",
                                {"source", "material"},
                                2,
                                AnObject,
                                CraftingBook,
                                "",
                                false};
// This row fills all four slots; a kind with five would need wider arrays in both SlottedKind and
// SlottedItems.
const SlottedKind CraftingDecoratedPot{game::Kind::CraftingDecoratedPot,
                                       "minecraft:crafting_decorated_pot",
                                       {"back", "left", "right", "front"},
                                       4,
                                       AnObject,
                                       NoBook,
                                       "",
                                       false};

// Copying the items copies the row pointer and the views, not the characters, so the argument text
// must outlive the recipe.
SlottedRecipe Build(std::string_view result, std::int64_t count, const SlottedItems& items) {
  return {items, {result, count, {}}, {}};
}

void Check(std::int64_t count, const SlottedItems& items, const game::RecipeFormat& format) {
  CheckResultCountIn(count, ResultFormOf(items, *format.kinds), items.kind->oneItem);
  for (std::size_t i = 0; i < items.kind->fieldCount; ++i) {
    const std::string_view item = items.ingredients[i];
    CheckChoices(item, format);
    // CheckChoices has run on this item, so an empty name, as in "a|", is reported before the list
    // itself.
    if (items.kind->singleChoices && item.find('|') != std::string_view::npos) {
      platform::Fail({"Invalid item: ", game::ShownValue(item),
                      " (smithing takes one item or tag in each slot)"});
    }
  }
}

text::TextBuffer RecipeText(const SlottedRecipe& recipe, const game::RecipeFormat& format) {
  const SlottedKind& kind = *recipe.items.kind;
  std::size_t estimate = FixedTextSize + recipe.result.id.size();
  for (std::size_t i = 0; i < kind.fieldCount; ++i) {
    estimate += ElementTextSize + recipe.items.ingredients[i].size();
  }
  text::JsonWriter writer = BeginRecipe(kind.type, recipe.book, estimate);
  for (std::size_t i = 0; i < kind.fieldCount; ++i) {
    // The names come from the row at run time, so they go through WriteKey, where fixed members
    // use WriteField.
    text::WriteKey(writer, kind.fields[i]);
    WriteIngredient(writer, recipe.items.ingredients[i], format);
  }
  // FinishRecipe would force the Object form, so the result and the close are written separately
  // here.
  WriteResult(writer, "result", recipe.result, ResultFormOf(recipe.items, *format.kinds), format);
  return EndRecipe(writer, recipe.book);
}

}  // namespace mcrecipe::recipe
