// Any text written by the JSON writer reads back as the text with invalid bytes replaced, and a
// recipe holding it keeps the recipe layout.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/format.h"
#include "json_check.h"
#include "recipe/shapeless.h"
#include "text/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mcrecipe;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  text::TextBuffer buffer;
  text::AppendJsonString(buffer, text);
  const std::string quoted = text::Take(buffer);
  std::size_t pos = 0;
  const std::optional<std::string> back = fuzz::ReadJsonString(quoted, pos);
  if (!back || pos != quoted.size() || *back != fuzz::Sanitised(text)) std::abort();

  const recipe::Ingredient ingredients[] = {{text, -1}, {text.substr(size / 2), INT64_MIN}};
  const recipe::ShapelessRecipe recipe{
      "minecraft:crafting_shapeless", ingredients, {text, INT64_MAX, {}}, {}};
  std::vector<std::string> strings;
  if (!fuzz::IsRecipeLayout(View(recipe::RecipeText(recipe, game::ToolFormat)), strings))
    std::abort();
  return 0;
}
