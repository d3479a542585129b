#include "main/create_command.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>

#include "platform/sys.h"
#include "platform/text.h"

namespace mcrecipe {
namespace {

using namespace platform;

std::vector<std::int64_t> ParseSlotNumbers(std::string_view slotsStr) {
  std::vector<std::int64_t> slots;
  slots.reserve(static_cast<std::size_t>(std::count(slotsStr.begin(), slotsStr.end(), ',')) + 1);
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

void AppendValue(TextBuffer& line, const std::vector<std::int64_t>& slots) {
  Append(line, '[');
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i != 0) Append(line, ' ');
    AppendInteger(line, slots[i]);
  }
  Append(line, ']');
}

void AppendValue(TextBuffer& line, std::int64_t count) { AppendInteger(line, count); }

// The length of the prefix that every key shares.
template <typename Value>
std::size_t SharedPrefixLength(const OrderedMap<Value>& map) {
  if (map.entries.empty()) return 0;
  std::string_view prefix = map.entries.front().key;
  for (const auto& entry : map.entries) {
    if (entry.key.starts_with(prefix)) continue;
    const auto [end, unused] = std::mismatch(prefix.begin(), prefix.end(), entry.key.begin(),
                                             entry.key.end());
    prefix = prefix.substr(0, static_cast<std::size_t>(end - prefix.begin()));
  }
  return prefix.size();
}

// Up to eight bytes from `offset` on as one number, in byte order; missing bytes count as zero.
std::uint64_t LeadingWord(std::string_view key, std::size_t offset) {
  if (offset + 8 <= key.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, key.data() + offset, 8);
    return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
  }
  std::uint64_t word = 0;
  for (std::size_t i = 0; offset + i < key.size(); ++i) {
    word |= std::uint64_t{static_cast<unsigned char>(key[offset + i])} << (56 - 8 * i);
  }
  return word;
}

struct SortKey {
  std::uint64_t word;
  std::size_t position;
};

// Entry positions in ascending byte order of their keys. Scripts name thousands of items that all
// begin alike ("minecraft:…"), so the bytes after that shared prefix are compared eight at a time
// as one number, and only keys that agree there are compared in full. A shorter word is never
// wrongly ordered: where it runs out it has a zero, which no longer key can undercut.
template <typename Value>
std::vector<SortKey> ByteOrder(const OrderedMap<Value>& map) {
  const std::size_t shared = SharedPrefixLength(map);
  std::vector<SortKey> order;
  order.reserve(map.entries.size());
  for (std::size_t i = 0; i < map.entries.size(); ++i) {
    order.push_back({LeadingWord(map.entries[i].key, shared), i});
  }
  std::sort(order.begin(), order.end(), [&](const SortKey& a, const SortKey& b) {
    if (a.word != b.word) return a.word < b.word;
    return map.entries[a.position].key < map.entries[b.position].key;
  });
  return order;
}

// The echo does not depend on the order the items were written in: it sorts them by their bytes.
template <typename Value>
TextBuffer EchoLineOf(const OrderedMap<Value>& map) {
  TextBuffer line;
  std::size_t size = 8;
  for (const auto& entry : map.entries) size += entry.key.size() + 24;
  Reserve(line, size);
  Append(line, "map[");
  bool first = true;
  for (const SortKey& sortKey : ByteOrder(map)) {
    const auto& entry = map.entries[sortKey.position];
    if (!first) Append(line, ' ');
    first = false;
    Append(line, entry.key);
    Append(line, ':');
    AppendValue(line, entry.value);
  }
  Append(line, ']');
  return line;
}

}  // namespace

file::ItemSlots ParseShapedItems(std::span<const std::string_view> itemPairs) {
  file::ItemSlots itemSlots;
  Reserve(itemSlots, itemPairs.size());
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
  Reserve(itemCounts, itemPairs.size());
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

TextBuffer EchoLine(const file::ItemSlots& itemSlots) { return EchoLineOf(itemSlots); }
TextBuffer EchoLine(const file::ItemCounts& itemCounts) { return EchoLineOf(itemCounts); }

void RunCreateCommand(const std::vector<std::string_view>& args) {
  if (args.size() < 5) Fail({"Usage: --create <craftingType> <result> <count> <itemSlots>"});
  const std::string craftingType = UpperCase(args[2]);
  const std::string_view result = args[3];
  const std::optional<std::int64_t> count = ScanInteger(args[4]);
  if (!count) Fail({"Invalid count: ", args[4]});
  const std::span<const std::string_view> itemPairs(args.begin() + 5, args.end());

  if (craftingType == "SHAPED_CRAFTING") {
    const file::ItemSlots itemSlots = ParseShapedItems(itemPairs);
    PrintLine(EchoLine(itemSlots));
    file::CreateShaped(result, *count, itemSlots);
  } else if (craftingType == "SHAPELESS_CRAFTING") {
    const file::ItemCounts itemCounts = ParseShapelessItems(itemPairs);
    PrintLine(EchoLine(itemCounts));
    file::CreateShapeless(result, *count, itemCounts);
  } else {
    Fail({"Unknown crafting type: ", craftingType});
  }
  Exit(ExitSuccess);
}

}  // namespace mcrecipe
