#include "file/create/create.h"

#include <algorithm>
#include <array>

namespace mcrecipe::file {
namespace {

// One symbol per cell of the grid, so nine in all: "I" never occurs.
constexpr std::string_view Letters = "#ABCDEFGH";
constexpr std::uint64_t CellCount = 9;
constexpr char EmptyCell = ' ';

using Grid = std::array<std::array<char, 3>, 3>;

}  // namespace

ShapedRecipe BuildShaped(std::string_view result, std::int64_t count, const ItemSlots& slots) {
  ShapedRecipe recipe{"minecraft:crafting_shaped", {}, {}, {result, count}};
  recipe.Key.reserve(std::min(slots.size(), Letters.size()));
  Grid grid;
  for (auto& row : grid) row.fill(EmptyCell);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto& [item, positions] = slots[i];
    // An item past the ninth has no symbol: the cells it names become empty again.
    const std::string_view letter = i < Letters.size() ? Letters.substr(i, 1) : std::string_view{};
    if (!letter.empty()) recipe.Key.push_back({letter, item});
    for (const std::int64_t n : positions) {
      // One unsigned comparison rejects both the negative numbers and those above 8, in 64 bits,
      // so that no number is cut to a cell where size_t is narrower.
      const auto number = static_cast<std::uint64_t>(n);
      if (number >= CellCount) continue;
      const auto cell = static_cast<std::size_t>(number);
      grid[cell / 3][cell % 3] = letter.empty() ? EmptyCell : letter[0];
    }
  }
  for (std::size_t row = 0; row < grid.size(); ++row) {
    recipe.Pattern[row].assign(grid[row].begin(), grid[row].end());
  }
  return recipe;
}

void CreateShaped(std::string_view result, std::int64_t count, const ItemSlots& slots) {
  WriteRecipeFile(result, View(RecipeText(BuildShaped(result, count, slots))));
}

}  // namespace mcrecipe::file
