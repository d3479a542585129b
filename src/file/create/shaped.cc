#include "file/create/create.h"

#include <algorithm>
#include <array>

namespace mcrecipe::file {
namespace {

constexpr std::array<std::string_view, 9> Letters = {"#", "A", "B", "C", "D", "E", "F", "G", "H"};
constexpr std::uint64_t CellCount = 9;

using Grid = std::array<std::array<std::string_view, 3>, 3>;

}  // namespace

ShapedRecipe BuildShaped(std::string_view result, std::int64_t count, const ItemSlots& slots) {
  ShapedRecipe recipe{"minecraft:crafting_shaped", {}, {}, {result, count}};
  recipe.Key.reserve(std::min(slots.size(), Letters.size()));
  Grid grid{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto& [item, positions] = slots[i];
    const std::string_view letter = i < Letters.size() ? Letters[i] : std::string_view{};
    if (!letter.empty()) recipe.Key.push_back({letter, item});
    for (const std::int64_t n : positions) {
      // One unsigned comparison rejects both the negative numbers and those above 8.
      const auto cell = static_cast<std::uint64_t>(n);
      if (cell < CellCount) grid[cell / 3][cell % 3] = letter;
    }
  }
  for (std::size_t row = 0; row < grid.size(); ++row) {
    for (const std::string_view cell : grid[row]) recipe.Pattern[row] += cell.empty() ? " " : cell;
  }
  return recipe;
}

void CreateShaped(std::string_view result, std::int64_t count, const ItemSlots& slots) {
  WriteRecipeFile(result, View(RecipeText(BuildShaped(result, count, slots))));
}

}  // namespace mcrecipe::file
