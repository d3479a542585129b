#include "file/create/create.h"

namespace mcrecipe::file {

ShapelessRecipe BuildShapeless(std::string_view result, std::int64_t count, const ItemCounts& slots) {
  ShapelessRecipe recipe{"minecraft:crafting_shapeless", {}, {result, count}};
  recipe.Ingredients.reserve(slots.entries.size());
  for (const auto& [item, itemCount] : slots.entries) recipe.Ingredients.push_back({item, itemCount});
  return recipe;
}

void CreateShapeless(std::string_view result, std::int64_t count, const ItemCounts& slots) {
  WriteRecipeFile(result, View(RecipeText(BuildShapeless(result, count, slots))));
}

}  // namespace mcrecipe::file
