#include "file/create/create.h"

namespace mcrecipe::file {

ShapelessRecipe BuildShapeless(std::string_view result, std::int64_t count,
                               const ItemCounts& slots) {
  return {"minecraft:crafting_shapeless", slots, {result, count}};
}

void CreateShapeless(std::string_view result, std::int64_t count, const ItemCounts& slots) {
  WriteRecipeFile(result, View(RecipeText(BuildShapeless(result, count, slots))));
}

}  // namespace mcrecipe::file
