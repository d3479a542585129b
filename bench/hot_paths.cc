// The in-process hot paths, on item lists of growing size: parsing the item arguments, the echo
// line, and the JSON text of a large document.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cli/create_command.h"
#include "cli/echo_line.h"
#include "game/format.h"

namespace {

using namespace mcrecipe;

// Distinct items in shuffled order, as a generated data pack names them.
std::vector<std::string> Items(std::size_t count, bool shaped) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string id = "minecraft:item_" + std::to_string(i);
    // Slots cycle through 0 to 8 and counts through 1 to 64, so item 10 becomes
    // "minecraft:item_10[1]" when shaped and "minecraft:item_10=11" otherwise. Past nine shaped
    // items, several share a slot: 50000 items put over 5500 in each.
    items.push_back(shaped ? id + "[" + std::to_string(i % 9) + "]"
                           : id + "=" + std::to_string(i % 64 + 1));
  }
  // The fixed seed repeats the same order on every run with the same standard library, which keeps
  // timings comparable.
  std::shuffle(items.begin(), items.end(), std::mt19937(42));
  return items;
}

// The arguments as the process receives them.
std::vector<char*> Views(std::vector<std::string>& items) {
  std::vector<char*> pointers;
  // Each pointer leads into a string of `items`, so the caller must keep that vector alive and
  // unchanged while the pointers are in use.
  for (std::string& item : items) pointers.push_back(item.data());
  return pointers;
}

void ParseShapeless(benchmark::State& state) {
  auto items = Items(static_cast<std::size_t>(state.range(0)), false);
  const auto views = Views(items);
  // Only parsing is timed, as the list is built before the loop; DoNotOptimize keeps the unused
  // result from being optimized away.
  for (auto _ : state) benchmark::DoNotOptimize(ParseShapelessItems(views));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ParseShaped(benchmark::State& state) {
  auto items = Items(static_cast<std::size_t>(state.range(0)), true);
  const auto views = Views(items);
  for (auto _ : state) benchmark::DoNotOptimize(ParseShapedItems(views));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ShapelessEchoLine(benchmark::State& state) {
  auto items = Items(static_cast<std::size_t>(state.range(0)), false);
  // `items` stays a named local because the pointers lead into it; the pointer vector itself lasts
  // only until this statement ends.
  const auto itemCounts = ParseShapelessItems(Views(items));
  for (auto _ : state) benchmark::DoNotOptimize(EchoLine(itemCounts));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ShapelessText(benchmark::State& state) {
  auto items = Items(static_cast<std::size_t>(state.range(0)), false);
  const auto itemCounts = ParseShapelessItems(Views(items));
  // Built once outside the loop, so the timing covers the text alone, unlike ShapedDocument.
  const auto recipe = recipe::Build("minecraft:big", 1, itemCounts);
  for (auto _ : state) benchmark::DoNotOptimize(recipe::RecipeText(recipe, game::ToolFormat));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ShapedDocument(benchmark::State& state) {
  auto items = Items(static_cast<std::size_t>(state.range(0)), true);
  const auto itemSlots = ParseShapedItems(Views(items));
  for (auto _ : state) {
    // Build runs in each iteration, so its cost counts along with that of the text.
    benchmark::DoNotOptimize(
        recipe::RecipeText(recipe::Build("minecraft:big", 1, itemSlots), game::ToolFormat));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(ParseShapeless)->Arg(1000)->Arg(50000);
BENCHMARK(ParseShaped)->Arg(1000)->Arg(50000);
BENCHMARK(ShapelessEchoLine)->Arg(1000)->Arg(50000);
BENCHMARK(ShapelessText)->Arg(1000)->Arg(50000);
// The argument 2 fills just slots 0 and 1, which times a small recipe beside the huge one.
BENCHMARK(ShapedDocument)->Arg(2)->Arg(50000);
BENCHMARK_MAIN();
