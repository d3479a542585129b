// A map keyed by text that remembers the order in which its keys were first written. Recipe files
// follow that order, so the same command line always gives the same bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mcrecipe::platform {

/// Keys are views: the texts they look at (the argument list) must outlive the map.
template <typename Value>
struct OrderedMap {
  struct Entry {
    std::string_view key;
    Value value;
  };
  std::vector<Entry> entries;  // in first-written order
  std::unordered_map<std::string_view, std::size_t> positions;
};

/// Adds `key`, or replaces its value where it first stood.
template <typename Value>
void Put(OrderedMap<Value>& map, std::string_view key, Value value) {
  const auto [position, added] = map.positions.try_emplace(key, map.entries.size());
  if (added) {
    map.entries.push_back({key, std::move(value)});
  } else {
    map.entries[position->second].value = std::move(value);
  }
}

}  // namespace mcrecipe::platform
