#include "main/create_command.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/sys.h"
#include "platform/text.h"

namespace mcrecipe {
namespace {

using namespace platform;

std::vector<std::int64_t> ParseSlotNumbers(std::string_view slotsStr) {
  std::vector<std::int64_t> slots;
  for (;;) {
    const std::size_t comma = slotsStr.find(',');
    const std::string_view piece = TrimSpace(slotsStr.substr(0, comma));
    if (!piece.empty()) {
      const std::optional<std::int64_t> slot = ScanInteger(piece);
      if (!slot) Fail({"Invalid slot number: ", piece});
      slots.push_back(*slot);
    }
    if (comma == std::string_view::npos) return slots;
    slotsStr.remove_prefix(comma + 1);
  }
}

void AppendValue(std::string& line, const std::vector<std::int64_t>& slots) {
  line += '[';
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i != 0) line += ' ';
    AppendInteger(line, slots[i]);
  }
  line += ']';
}

void AppendValue(std::string& line, std::int64_t count) { AppendInteger(line, count); }

// The echo does not depend on the order the items were written in: it sorts them by their bytes.
template <typename Value>
std::string EchoLineOf(const OrderedMap<Value>& map) {
  std::vector<std::size_t> order(map.entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return map.entries[a].key < map.entries[b].key;
  });
  std::string line = "map[";
  for (const std::size_t i : order) {
    if (i != order.front()) line += ' ';
    line += map.entries[i].key;
    line += ':';
    AppendValue(line, map.entries[i].value);
  }
  line += ']';
  return line;
}

}  // namespace

file::ItemSlots ParseShapedItems(std::span<const std::string_view> itemPairs) {
  file::ItemSlots itemSlots;
  for (const std::string_view pair : itemPairs) {
    const std::size_t openIdx = pair.find('[');
    const std::size_t closeIdx = pair.rfind(']');
    if (openIdx == std::string_view::npos || closeIdx == std::string_view::npos ||
        closeIdx < openIdx) {
      Fail({"Invalid itemSlot format: ", pair});
    }
    const std::string_view id = TrimSpace(pair.substr(0, openIdx));
    Put(itemSlots, id, ParseSlotNumbers(pair.substr(openIdx + 1, closeIdx - openIdx - 1)));
  }
  return itemSlots;
}

file::ItemCounts ParseShapelessItems(std::span<const std::string_view> itemPairs) {
  file::ItemCounts itemCounts;
  for (const std::string_view pair : itemPairs) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) Fail({"Invalid itemCount format: ", pair});
    const std::string_view countText = pair.substr(equals + 1);
    const std::optional<std::int64_t> cnt = ScanInteger(countText);
    if (!cnt) Fail({"Invalid count: ", countText});
    Put(itemCounts, TrimSpace(pair.substr(0, equals)), *cnt);
  }
  return itemCounts;
}

std::string EchoLine(const file::ItemSlots& itemSlots) { return EchoLineOf(itemSlots); }
std::string EchoLine(const file::ItemCounts& itemCounts) { return EchoLineOf(itemCounts); }

void RunCreateCommand(const std::vector<std::string_view>& args) {
  if (args.size() < 5) Fail({"Usage: --create <craftingType> <result> <count> <itemSlots>"});
  const std::string craftingType = UpperCase(args[2]);
  const std::string_view result = args[3];
  const std::optional<std::int64_t> count = ScanInteger(args[4]);
  if (!count) Fail({"Invalid count: ", args[4]});
  const std::span<const std::string_view> itemPairs(args.begin() + 5, args.end());

  if (craftingType == "SHAPED_CRAFTING") {
    const file::ItemSlots itemSlots = ParseShapedItems(itemPairs);
    PrintLine({EchoLine(itemSlots)});
    file::CreateShaped(result, *count, itemSlots);
  } else if (craftingType == "SHAPELESS_CRAFTING") {
    const file::ItemCounts itemCounts = ParseShapelessItems(itemPairs);
    PrintLine({EchoLine(itemCounts)});
    file::CreateShapeless(result, *count, itemCounts);
  } else {
    Fail({"Unknown crafting type: ", craftingType});
  }
  Exit(ExitSuccess);
}

}  // namespace mcrecipe
