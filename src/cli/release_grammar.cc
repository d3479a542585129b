#include "cli/release_grammar.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/sys.h"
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
    Fail({"Invalid itemSlot format: ", text});
  }
  return {text, text::TrimSpace(text.substr(0, open)), text.substr(open)};
}

ItemArgument CountedArgument(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) Fail({"Invalid itemCount format: ", text});
  return {text, text::TrimSpace(text.substr(0, equals)), text.substr(equals + 1)};
}

// The cells of a slot list "[N,N,…]", each a digit from 0 to 8; a bad list is refused.
std::vector<int> CellsOf(const ItemArgument& argument) {
  const std::string_view list = argument.value;
  const auto refuse = [&](std::initializer_list<std::string_view> why) {
    std::string message;
    for (const std::string_view part : why) message += part;
    Fail({"Invalid slots for ", argument.id, ": ", list, " (", message, "; ", Cells, ")"});
  };
  std::vector<int> cells;
  if (list.size() < 3 || list.back() != ']') {
    refuse({"a slot list is [N,N,...] of cells from 0 to 8"});
  }
  for (std::size_t at = 1; at < list.size(); at += 2) {
    const char digit = list[at];
    const char after = at + 1 < list.size() ? list[at + 1] : '\0';
    if (digit < '0' || digit > '8' || (after != ',' && after != ']') ||
        (after == ']' && at + 2 != list.size())) {
      refuse({"a slot list is [N,N,...] of cells from 0 to 8"});
    }
    const int cell = digit - '0';
    if (std::find(cells.begin(), cells.end(), cell) != cells.end()) {
      refuse({"slot ", std::string_view(&list[at], 1), " is given twice"});
    }
    cells.push_back(cell);
  }
  return cells;
}

// Where `id` was named before `index` among `arguments`; none for a first naming.
const ItemArgument* EarlierNaming(const std::vector<ItemArgument>& arguments, std::size_t index) {
  for (std::size_t i = 0; i < index; ++i) {
    if (arguments[i].id == arguments[index].id) return &arguments[i];
  }
  return nullptr;
}

[[noreturn]] void FailNamedTwice(const ItemArgument& first, const ItemArgument& second,
                                 std::string_view once) {
  Fail({"Item named twice: ", first.text, " and ", second.text, " (write it once: ", once, ")"});
}

}  // namespace

void CheckPlainCount(std::string_view count, std::string_view item) {
  if (IsPlainDigits(count)) return;
  if (count.empty()) count = "\"\"";
  if (item.empty()) Fail({"Invalid count: ", count, " (a count is plain decimal digits)"});
  Fail({"Invalid count for ", item, ": ", count, " (a count is plain decimal digits)"});
}

void CheckPlacedItems(std::span<char* const> itemPairs) {
  std::vector<ItemArgument> arguments;
  std::array<const ItemArgument*, 9> owners{};  // the argument that names each cell
  for (const std::string_view pair : itemPairs) arguments.push_back(PlacedArgument(pair));
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const ItemArgument& argument = arguments[i];
    const std::vector<int> cells = CellsOf(argument);
    if (const ItemArgument* earlier = EarlierNaming(arguments, i)) {
      std::vector<int> joined = CellsOf(*earlier);
      for (const int cell : cells) {
        if (std::find(joined.begin(), joined.end(), cell) == joined.end()) joined.push_back(cell);
      }
      std::string once(argument.id);
      for (std::size_t c = 0; c < joined.size(); ++c) {
        once += c == 0 ? '[' : ',';
        once += static_cast<char>('0' + joined[c]);
      }
      FailNamedTwice(*earlier, argument, once + "]");
    }
    for (const int cell : cells) {
      const ItemArgument*& owner = owners[static_cast<std::size_t>(cell)];
      if (owner != nullptr) {
        const char number = static_cast<char>('0' + cell);
        Fail({"Cell ", std::string_view(&number, 1), " is given to both ", owner->text, " and ",
              argument.text, " (", Cells, ")"});
      }
      owner = &argument;
    }
  }
}

void CheckCountedItems(std::span<char* const> itemPairs) {
  std::vector<ItemArgument> arguments;
  for (const std::string_view pair : itemPairs) arguments.push_back(CountedArgument(pair));
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const ItemArgument& argument = arguments[i];
    CheckPlainCount(argument.value, argument.id);
    const ItemArgument* earlier = EarlierNaming(arguments, i);
    if (earlier == nullptr) continue;
    const std::optional<std::int64_t> first = text::ScanInteger(earlier->value);
    const std::optional<std::int64_t> second = text::ScanInteger(argument.value);
    std::string once(argument.id);
    once += '=';
    if (first && second && *first <= INT64_MAX - *second) {
      once += text::FormatInteger(*first + *second);
    } else {
      once += "N";
    }
    FailNamedTwice(*earlier, argument, once);
  }
}

}  // namespace mcrecipe
