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

// One unsigned comparison rejects both the negative numbers and those above 8, in 64 bits, so that
// no number is cut to a cell where size_t is narrower.
bool NamesACell(std::int64_t n) { return static_cast<std::uint64_t>(n) < CellCount; }

// Each cell shows the symbol of the last item that names it; an item past the ninth has no
// symbol, so the cells it names become empty again.
Grid LayOut(const ItemSlots& slots) {
  Grid grid;
  for (auto& row : grid) row.fill(EmptyCell);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const char symbol = i < Letters.size() ? Letters[i] : EmptyCell;
    for (const std::int64_t n : slots[i].Positions) {
      if (!NamesACell(n)) continue;
      const auto cell = static_cast<std::size_t>(n);
      grid[cell / 3][cell % 3] = symbol;
    }
  }
  return grid;
}

bool InGrid(const Grid& grid, char symbol) {
  return std::any_of(grid.begin(), grid.end(), [symbol](const std::array<char, 3>& row) {
    return std::find(row.begin(), row.end(), symbol) != row.end();
  });
}

}  // namespace

ShapedRecipe BuildShaped(std::string_view result, std::int64_t count, const ItemSlots& slots) {
  ShapedRecipe recipe{"minecraft:crafting_shaped", {}, {}, {result, count}};
  recipe.Key.reserve(std::min(slots.size(), Letters.size()));
  for (std::size_t i = 0; i < slots.size() && i < Letters.size(); ++i) {
    recipe.Key.push_back({Letters.substr(i, 1), slots[i].Item});
  }
  const Grid grid = LayOut(slots);
  for (std::size_t row = 0; row < grid.size(); ++row) {
    recipe.Pattern[row].assign(grid[row].begin(), grid[row].end());
  }
  return recipe;
}

void CheckShaped(std::int64_t count, const ItemSlots& slots, const RecipeFormat& format) {
  CheckResultCount(count);
  if (slots.size() > Letters.size()) {
    platform::Fail({"Too many items: ", slots[Letters.size()].Item,
                    " is the tenth (the grid has nine cells)"});
  }
  for (const PlacedItem& placed : slots) CheckChoices(placed.Item, format);
  const Grid grid = LayOut(slots);
  // Every cell that some item names shows the last of them, so the grid is empty only when no
  // item names a cell.
  if (!std::any_of(Letters.begin(), Letters.end(),
                   [&](char symbol) { return InGrid(grid, symbol); })) {
    platform::Fail({"Empty pattern: no item has a slot from 0 to 8"});
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (InGrid(grid, Letters[i])) continue;
    const std::vector<std::int64_t>& positions = slots[i].Positions;
    platform::Fail({"Item in no cell: ", slots[i].Item,
                    std::any_of(positions.begin(), positions.end(), NamesACell)
                        ? " (later items take every cell it names)"
                        : " (none of its slots is from 0 to 8)"});
  }
}

void CreateShaped(std::string_view result, std::int64_t count, const ItemSlots& slots,
                  const std::optional<RecipeFormat>& format) {
  WriteRecipe(BuildShaped(result, count, slots), format);
}

}  // namespace mcrecipe::file
