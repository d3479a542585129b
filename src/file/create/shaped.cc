#include "file/create/create.h"

#include <algorithm>
#include <array>

#include "platform/sys.h"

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

namespace {

bool NamesACell(std::int64_t n) { return static_cast<std::uint64_t>(n) < CellCount; }

bool InPattern(const ShapedRecipe& recipe, std::string_view symbol) {
  return std::any_of(recipe.Pattern.begin(), recipe.Pattern.end(),
                     [symbol](const std::string& row) { return row.find(symbol) != row.npos; });
}

bool IsBlank(const std::string& row) { return row.find_first_not_of(EmptyCell) == row.npos; }

}  // namespace

void CheckShaped(std::int64_t count, const ItemSlots& slots, const RecipeFormat& format) {
  CheckResultCount(count);
  if (slots.size() > Letters.size()) {
    platform::Fail({"Too many items: ", slots[Letters.size()].Item,
                    " is the tenth (the grid has nine cells)"});
  }
  for (const PlacedItem& placed : slots) CheckChoices(placed.Item, format);
  const ShapedRecipe recipe = BuildShaped({}, count, slots);
  // Every cell that some item names shows the last of them, so the pattern is blank only when no
  // item names a cell.
  if (std::all_of(recipe.Pattern.begin(), recipe.Pattern.end(), IsBlank)) {
    platform::Fail({"Empty pattern: no item has a slot from 0 to 8"});
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (InPattern(recipe, recipe.Key[i].Symbol)) continue;
    const std::vector<std::int64_t>& positions = slots[i].Positions;
    platform::Fail({"Item in no cell: ", slots[i].Item,
                    std::any_of(positions.begin(), positions.end(), NamesACell)
                        ? " (later items take every cell it names)"
                        : " (none of its slots is from 0 to 8)"});
  }
}

void CreateShaped(std::string_view result, std::int64_t count, const ItemSlots& slots,
                  const std::optional<RecipeFormat>& format) {
  const ShapedRecipe recipe = BuildShaped(result, count, slots);
  if (format) {
    WriteRecipeFile(result, View(RecipeText(recipe, *format)), format);
  } else {
    WriteRecipeFile(result, View(RecipeText(recipe)));
  }
}

}  // namespace mcrecipe::file
