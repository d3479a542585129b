#include "recipe/shaped.h"

#include <algorithm>
#include <array>

#include "platform/sys.h"
#include "recipe/recipe_text.h"

namespace mcrecipe::recipe {
namespace {

using namespace text;

// One symbol per cell of the grid: "I" never occurs.
constexpr std::string_view Letters = "#ABCDEFGH";
static_assert(Letters.size() == GridCells);
constexpr char EmptyCell = ' ';

using Grid = std::array<std::array<char, 3>, 3>;

// One unsigned comparison rejects both the negative numbers and those above 8, in 64 bits, so that
// no number is cut to a cell where size_t is narrower.
bool NamesACell(std::int64_t n) {
  return static_cast<std::uint64_t>(n) < static_cast<std::uint64_t>(GridCells);
}

// Each cell shows the symbol of the last item that names it; an item past the ninth has no
// symbol, so the cells it names become empty again.
Grid LayOut(const ItemSlots& items) {
  Grid grid;
  for (auto& row : grid) row.fill(EmptyCell);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const char symbol = i < Letters.size() ? Letters[i] : EmptyCell;
    for (const std::int64_t n : items[i].positions) {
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

// The rows and columns of a pattern from the first to the last that hold a symbol, as the game's
// own files have it.
struct PatternBounds {
  std::size_t top, bottom, left, right;  // inclusive
};

PatternBounds BoundsOf(const std::array<std::string, 3>& pattern) {
  PatternBounds bounds{pattern.size(), 0, std::string::npos, 0};
  for (std::size_t row = 0; row < pattern.size(); ++row) {
    const std::size_t first = pattern[row].find_first_not_of(' ');
    if (first == std::string::npos) continue;
    bounds.top = std::min(bounds.top, row);
    bounds.bottom = row;
    bounds.left = std::min(bounds.left, first);
    bounds.right = std::max(bounds.right, pattern[row].find_last_not_of(' '));
  }
  return bounds;
}

PatternBounds WholeGrid() { return {0, 2, 0, 2}; }

}  // namespace

ShapedRecipe Build(std::string_view result, std::int64_t count, const ItemSlots& items) {
  ShapedRecipe recipe{"minecraft:crafting_shaped", {}, {}, {result, count, {}}, {}};
  recipe.key.reserve(std::min(items.size(), Letters.size()));
  for (std::size_t i = 0; i < items.size() && i < Letters.size(); ++i) {
    recipe.key.push_back({Letters.substr(i, 1), items[i].item});
  }
  const Grid grid = LayOut(items);
  for (std::size_t row = 0; row < grid.size(); ++row) {
    recipe.pattern[row].assign(grid[row].begin(), grid[row].end());
  }
  return recipe;
}

void Check(std::int64_t count, const ItemSlots& items, const game::RecipeFormat& format) {
  CheckResultCount(count);
  if (items.size() > Letters.size()) {
    platform::Fail({"Too many items: ", items[Letters.size()].item,
                    " is the tenth (the grid has nine cells)"});
  }
  for (const PlacedItem& placed : items) CheckChoices(placed.item, format);
  const Grid grid = LayOut(items);
  // Every cell that some item names shows the last of them, so the grid is empty only when no
  // item names a cell.
  if (!std::any_of(Letters.begin(), Letters.end(),
                   [&](char symbol) { return InGrid(grid, symbol); })) {
    platform::Fail({"Empty pattern: no item has a slot from 0 to 8"});
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (InGrid(grid, Letters[i])) continue;
    const std::vector<std::int64_t>& positions = items[i].positions;
    platform::Fail({"Item in no cell: ", items[i].item,
                    std::any_of(positions.begin(), positions.end(), NamesACell)
                        ? " (later items take every cell it names)"
                        : " (none of its slots is from 0 to 8)"});
  }
}

TextBuffer RecipeText(const ShapedRecipe& recipe, const game::RecipeFormat& format) {
  std::size_t estimate = 2 * FixedTextSize + recipe.result.id.size();
  for (const KeyEntry& entry : recipe.key) estimate += ElementTextSize + entry.item.size();
  JsonWriter writer = BeginRecipe(recipe.type, recipe.book, estimate);
  WriteField(writer, "pattern");
  BeginArray(writer);
  const PatternBounds cut = format.uncutPattern ? WholeGrid() : BoundsOf(recipe.pattern);
  for (std::size_t row = cut.top; row <= cut.bottom; ++row) {
    WriteString(writer,
                std::string_view(recipe.pattern[row]).substr(cut.left, cut.right - cut.left + 1));
  }
  EndArray(writer);
  WriteField(writer, "key");
  BeginObject(writer);
  for (const KeyEntry& entry : recipe.key) {
    WriteKey(writer, entry.symbol);
    WriteIngredient(writer, entry.item, format);
  }
  EndObject(writer);
  return FinishRecipe(writer, recipe.result, recipe.book, format);
}

}  // namespace mcrecipe::recipe
