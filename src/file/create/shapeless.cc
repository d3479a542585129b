/*
 * Builds, checks and writes shapeless recipes. CreateShapeless does not run CheckShapeless, so a
 * caller that passes a format has to run the check first.
 */
#include "file/create/create.h"

#include <cstdint>

#include "platform/sys.h"
#include "text/text.h"

namespace mcrecipe::file {
namespace {

constexpr std::int64_t GridCells = 9;

}  // namespace

ShapelessRecipe BuildShapeless(std::string_view result, std::int64_t count,
                               const ItemCounts& slots) {
  // The recipe only views the ingredients, so their storage must outlive it.
  return {"minecraft:crafting_shapeless", slots, {result, count}};
}

void CheckShapeless(std::int64_t count, const ItemCounts& slots, const RecipeFormat& format) {
  CheckResultCount(count);
  std::int64_t entries = 0;
  bool beyondCounting = false;
  for (const auto& [item, cnt] : slots) {
    CheckChoices(item, format);
    if (cnt < 1) {
      platform::Fail({"Invalid count for ", item, ": ", text::FormatInteger(cnt), " (at least 1)"});
    }
    // Testing against the room left avoids signed overflow. After counts INT64_MAX and 1 the flag
    // stays set and the sum stays at INT64_MAX, which the message reports as "more than".
    beyondCounting = beyondCounting || cnt > INT64_MAX - entries;
    if (!beyondCounting) entries += cnt;
  }
  // Each item stands once per count, in a grid of nine cells.
  if (beyondCounting || entries > GridCells) {
    platform::Fail({"Too many ingredients: ", beyondCounting ? "more than " : "",
                    text::FormatInteger(entries), " in all (the grid has nine cells)"});
  }
  // Counts below 1 are refused above, so a zero sum means an empty list.
  if (entries == 0) platform::Fail({"No ingredients: a shapeless recipe takes 1 to 9"});
}

void CreateShapeless(std::string_view result, std::int64_t count, const ItemCounts& slots,
                     const std::optional<RecipeFormat>& format) {
  WriteRecipe(BuildShapeless(result, count, slots), format);
}

}  // namespace mcrecipe::file
