#include "cli/echo_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "text/text.h"

namespace mcrecipe {
namespace {

using namespace text;

void AppendValue(TextBuffer& line, const recipe::PlacedItem& item) {
  const std::vector<std::int64_t>& slots = item.positions;
  Append(line, '[');
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i != 0) Append(line, ' ');
    AppendInteger(line, slots[i]);
  }
  Append(line, ']');
}

void AppendValue(TextBuffer& line, const recipe::Ingredient& item) {
  AppendInteger(line, item.count);
}

// The length of the prefix that every key shares.
template <typename Entry>
std::size_t SharedPrefixLength(const std::vector<Entry>& entries) {
  if (entries.empty()) return 0;
  std::string_view prefix = entries.front().item;
  for (const Entry& entry : entries) {
    if (entry.item.starts_with(prefix)) continue;
    const auto [end, unused] =
        std::mismatch(prefix.begin(), prefix.end(), entry.item.begin(), entry.item.end());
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

// Calls `visit` with each entry in ascending byte order of their keys. Scripts name thousands of
// items that all begin alike ("minecraft:…"), so the eight bytes after that shared prefix are
// compared first as one number, and only keys that agree there are compared in full. A key that
// ends within those bytes reads as zeros past its end, so it never sorts after a key that it is a
// prefix of. A recipe's few entries are sorted without an allocation.
template <typename Entry, typename Visit>
void ForEachInByteOrder(const std::vector<Entry>& entries, Visit visit) {
  constexpr std::size_t FewEntries = 16;
  std::array<SortKey, FewEntries> few;
  const std::unique_ptr<SortKey[]> many(entries.size() > FewEntries ? new SortKey[entries.size()]
                                                                    : nullptr);
  const std::span<SortKey> order(many ? many.get() : few.data(), entries.size());
  const std::size_t shared = SharedPrefixLength(entries);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    order[i] = {LeadingWord(entries[i].item, shared), i};
  }
  std::sort(order.begin(), order.end(), [&](const SortKey& a, const SortKey& b) {
    if (a.word != b.word) return a.word < b.word;
    return entries[a.position].item < entries[b.position].item;
  });
  for (const SortKey& key : order) visit(entries[key.position]);
}

// Sized up front for the usual short values, so that the line is built in one allocation.
template <typename Entry>
TextBuffer EchoLineOf(const std::vector<Entry>& entries) {
  TextBuffer line;
  std::size_t size = 8;
  for (const Entry& entry : entries) size += entry.item.size() + 24;
  Reserve(line, size);
  Append(line, "map[");
  bool first = true;
  ForEachInByteOrder(entries, [&](const Entry& entry) {
    if (!first) Append(line, ' ');
    first = false;
    Append(line, entry.item);
    Append(line, ':');
    AppendValue(line, entry);
  });
  Append(line, ']');
  return line;
}

// Each ingredient once, with the places it fills, in the order first written.
TextBuffer EchoLineOfPlaces(std::span<const std::string_view> places) {
  recipe::ItemCounts counts;
  counts.reserve(places.size());
  for (const std::string_view place : places) {
    const auto known = std::find_if(counts.begin(), counts.end(),
                                    [&](const recipe::Ingredient& i) { return i.item == place; });
    if (known != counts.end()) {
      ++known->count;
    } else {
      counts.push_back({place, 1});
    }
  }
  return EchoLineOf(counts);
}

}  // namespace

TextBuffer EchoLine(const recipe::ItemSlots& itemSlots) { return EchoLineOf(itemSlots); }
TextBuffer EchoLine(const recipe::ItemCounts& itemCounts) { return EchoLineOf(itemCounts); }

TextBuffer EchoLine(const recipe::CookingItems& items) {
  return EchoLineOfPlaces(std::span(&items.ingredient, 1));
}
TextBuffer EchoLine(const recipe::SlottedItems& items) {
  return EchoLineOfPlaces(std::span(items.ingredients).first(items.kind->fieldCount));
}
TextBuffer EchoLine(const recipe::TrimItems& items) {
  const std::string_view places[] = {items.templateItem, items.base, items.addition};
  return EchoLineOfPlaces(places);
}
TextBuffer EchoLine(const recipe::BrewingItems& items) {
  const std::string_view places[] = {items.input, items.reagent};
  return EchoLineOfPlaces(places);
}

}  // namespace mcrecipe
