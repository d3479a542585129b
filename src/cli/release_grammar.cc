#include "cli/release_grammar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/resource_location.h"
#include "platform/sys.h"
#include "recipe/recipe.h"
#include "text/text.h"

namespace mcrecipe {
namespace {

using platform::Fail;

constexpr std::string_view Cells = "cells: 0 1 2 / 3 4 5 / 6 7 8";

bool IsPlainDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An item argument split as the lenient reading splits it: the trimmed id and what follows.
struct ItemArgument {
  std::string_view text;  // the whole argument
  std::string_view id;
  std::string_view value;  // the slot list with its brackets, or the count
};

ItemArgument PlacedArgument(std::string_view text) {
  const std::size_t open = text.find('[');
  const std::size_t close = text.rfind(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    Fail({"Invalid itemSlot format: ", game::PrintableText(text)});
  }
  return {text, text::TrimSpace(text.substr(0, open)), text.substr(open)};
}

ItemArgument CountedArgument(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos)
    Fail({"Invalid itemCount format: ", game::PrintableText(text)});
  return {text, text::TrimSpace(text.substr(0, equals)), text.substr(equals + 1)};
}

// The cells of a slot list, bit N for cell N.
using CellSet = std::uint16_t;

constexpr auto GridCells = static_cast<std::size_t>(recipe::GridCells);

// More item arguments than the grid has cells are refused by the recipe's own check; the
// pairwise tests need go no further, so that a long list costs no more than one pass.
constexpr std::size_t PairedArguments = GridCells + 1;

[[noreturn]] void FailSlots(const ItemArgument& argument, std::string_view why,
                            std::string_view slot = {}) {
  Fail({"Invalid slots for ", game::PrintableText(argument.id), ": ",
        game::PrintableText(argument.value), " (", why, slot, slot.empty() ? "" : " is given twice",
        "; ", Cells, ")"});
}

// The cells of a slot list "[N,N,…]", each a digit from 0 to 8 named once; a bad list is refused.
CellSet CellsOf(const ItemArgument& argument) {
  const std::string_view list = argument.value;
  constexpr std::string_view grammar = "a slot list is [N,N,...] of cells from 0 to 8";
  if (list.size() < 3 || list.back() != ']') FailSlots(argument, grammar);
  CellSet cells = 0;
  for (std::size_t at = 1; at < list.size(); at += 2) {
    const char digit = list[at];
    const char after = list[at + 1 < list.size() ? at + 1 : at];
    if (digit < '0' || digit > '8' || (after != ',' && after != ']') ||
        (after == ']' && at + 2 != list.size())) {
      FailSlots(argument, grammar);
    }
    const auto cell = static_cast<CellSet>(1u << (digit - '0'));
    if ((cells & cell) != 0) FailSlots(argument, "slot ", list.substr(at, 1));
    cells |= cell;
  }
  return cells;
}

// The argument before the last of `arguments` that names the same item; none for a first naming.
std::optional<ItemArgument> EarlierNaming(std::span<const ItemArgument> arguments) {
  const ItemArgument& last = arguments.back();
  for (const ItemArgument& earlier : arguments.first(arguments.size() - 1)) {
    if (earlier.id == last.id) return earlier;
  }
  return {};
}

// The slots of a list that CellsOf accepted, in the order written.
std::vector<std::int64_t> SlotsOf(std::string_view list) {
  std::vector<std::int64_t> slots;
  slots.reserve(list.size() / 2);
  for (std::size_t at = 1; at < list.size(); at += 2) slots.push_back(list[at] - '0');
  return slots;
}

[[noreturn]] void FailNamedTwice(const ItemArgument& first, const ItemArgument& second,
                                 std::string_view once) {
  Fail({"Item named twice: ", game::PrintableText(first.text), " and ",
        game::PrintableText(second.text), " (write it once: ", game::PrintableText(once), ")"});
}

// "ID[N,N,…]" with the cells in ascending order.
std::string PlacedOnce(std::string_view id, CellSet cells) {
  std::string text(id);
  char separator = '[';
  for (char cell = '0'; cell <= '8'; ++cell) {
    if ((cells & (1u << (cell - '0'))) == 0) continue;
    text += separator;
    text += cell;
    separator = ',';
  }
  return text + "]";
}

}  // namespace

void CheckPlainCount(std::string_view count, std::string_view item) {
  if (IsPlainDigits(count)) return;
  if (count.empty()) count = "\"\"";
  const std::string shown = game::PrintableText(count);
  if (item.empty()) Fail({"Invalid count: ", shown, " (a count is plain decimal digits)"});
  Fail({"Invalid count for ", game::PrintableText(item), ": ", shown,
        " (a count is plain decimal digits)"});
}

recipe::ItemSlots ReadPlacedItems(std::span<char* const> itemPairs) {
  recipe::ItemSlots items;
  items.reserve(itemPairs.size());
  std::array<ItemArgument, PairedArguments> arguments;
  std::array<std::size_t, GridCells> owners{};  // the argument that names each cell, plus 1
  for (std::size_t i = 0; i < itemPairs.size(); ++i) {
    const ItemArgument argument = PlacedArgument(itemPairs[i]);
    const CellSet cells = CellsOf(argument);
    items.push_back({argument.id, SlotsOf(argument.value)});
    if (i >= PairedArguments) continue;
    arguments[i] = argument;
    if (const auto earlier = EarlierNaming(std::span(arguments).first(i + 1))) {
      FailNamedTwice(*earlier, argument, PlacedOnce(argument.id, CellsOf(*earlier) | cells));
    }
    for (std::size_t cell = 0; cell < GridCells; ++cell) {
      if ((cells & (1u << cell)) == 0) continue;
      if (owners[cell] != 0) {
        const char number = static_cast<char>('0' + cell);
        Fail({"Cell ", std::string_view(&number, 1), " is given to both ",
              game::PrintableText(itemPairs[owners[cell] - 1]), " and ",
              game::PrintableText(argument.text), " (", Cells, ")"});
      }
      owners[cell] = i + 1;
    }
  }
  return items;
}

recipe::ItemCounts ReadCountedItems(std::span<char* const> itemPairs) {
  recipe::ItemCounts items;
  items.reserve(itemPairs.size());
  std::array<ItemArgument, PairedArguments> arguments;
  for (std::size_t i = 0; i < itemPairs.size(); ++i) {
    const ItemArgument argument = CountedArgument(itemPairs[i]);
    CheckPlainCount(argument.value, argument.id);
    const std::optional<std::int64_t> count = text::ScanInteger(argument.value);
    if (!count) Fail({"Invalid count: ", argument.value});
    items.push_back({argument.id, *count});
    if (i >= PairedArguments) continue;
    arguments[i] = argument;
    const auto earlier = EarlierNaming(std::span(arguments).first(i + 1));
    if (!earlier) continue;
    // Read in its own turn, so a plain count that fits.
    const std::int64_t first = *text::ScanInteger(earlier->value);
    std::string once(argument.id);
    once += '=';
    if (first <= INT64_MAX - *count) {
      once += text::FormatInteger(first + *count);
    } else {
      once += "N";
    }
    FailNamedTwice(*earlier, argument, once);
  }
  return items;
}

}  // namespace mcrecipe
