// Builds a list of entries with distinct keys in the order the keys were first written. Recipe
// files follow that order, so the same command line always gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace mcrecipe::text {

/// `Key` names the field of `Entry` that holds its key. Keys are views: the texts they look at
/// (the argument list) must outlive the map.
template <typename Entry, std::string_view Entry::*Key>
struct OrderedMap {
  std::vector<Entry> entries;  // in first-written order
  // Open addressing over `entries`: each slot holds an entry's position + 1, or 0 when free. The
  // table is kept at most half full, so that a lookup probes few slots. Empty while the map is
  // small enough to be searched entry by entry.
  std::vector<std::uint32_t> slots;
};

namespace detail {

// Up to this many keys a look along the entries costs less than hashing and a table of slots,
// and a recipe grid holds fewer.
inline constexpr std::size_t LinearKeys = 16;

template <typename Entry, std::string_view Entry::*Key>
bool ReplaceLinearly(OrderedMap<Entry, Key>& map, Entry& entry) {
  for (Entry& existing : map.entries) {
    if (existing.*Key == entry.*Key) {
      existing = std::move(entry);
      return true;
    }
  }
  return false;
}

template <typename Entry, std::string_view Entry::*Key>
std::size_t FindSlot(const OrderedMap<Entry, Key>& map, std::string_view key) {
  const std::size_t mask = map.slots.size() - 1;
  const std::size_t hash = std::hash<std::string_view>{}(key);
  std::size_t slot = hash & mask;
  while (map.slots[slot] != 0 && map.entries[map.slots[slot] - 1].*Key != key) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

template <typename Entry, std::string_view Entry::*Key>
void Rehash(OrderedMap<Entry, Key>& map, std::size_t slotCount) {
  map.slots.assign(slotCount, 0);
  for (std::size_t i = 0; i < map.entries.size(); ++i) {
    map.slots[FindSlot(map, map.entries[i].*Key)] = static_cast<std::uint32_t>(i + 1);
  }
}

}  // namespace detail

/// Makes room for `count` keys without growing again.
template <typename Entry, std::string_view Entry::*Key>
void Reserve(OrderedMap<Entry, Key>& map, std::size_t count) {
  map.entries.reserve(count);
  if (count <= detail::LinearKeys) return;
  std::size_t slotCount = 4 * detail::LinearKeys;
  while (slotCount < 2 * count) slotCount *= 2;
  if (slotCount > map.slots.size()) detail::Rehash(map, slotCount);
}

/// Adds `entry`, or puts it in the place of the entry with the same key.
template <typename Entry, std::string_view Entry::*Key>
void Put(OrderedMap<Entry, Key>& map, Entry entry) {
  if (map.slots.empty() && map.entries.size() < detail::LinearKeys) {
    if (!detail::ReplaceLinearly(map, entry)) map.entries.push_back(std::move(entry));
    return;
  }
  if (2 * (map.entries.size() + 1) > map.slots.size()) {
    detail::Rehash(map, map.slots.empty() ? 4 * detail::LinearKeys : 2 * map.slots.size());
  }
  const std::size_t slot = detail::FindSlot(map, entry.*Key);
  if (map.slots[slot] != 0) {
    map.entries[map.slots[slot] - 1] = std::move(entry);
    return;
  }
  map.entries.push_back(std::move(entry));
  map.slots[slot] = static_cast<std::uint32_t>(map.entries.size());
}

}  // namespace mcrecipe::text
