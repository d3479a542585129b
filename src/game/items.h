// The items of every release from 1.13 to the newest that data/items.tsv covers, built into the
// tool (items_table.inc), and the renames between releases.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mcrecipe::game {

/// A release whose item list the table holds.
struct ItemRelease {
  std::uint8_t index;  // into the table's releases, oldest first
  friend bool operator==(ItemRelease, ItemRelease) = default;
};

/// The item list of `release`, named as the game spells it ("1.21.4"); empty for a name the table
/// does not hold, which for a release the tool knows means one newer than the table.
std::optional<ItemRelease> ItemReleaseNamed(std::string_view release);
std::string_view ReleaseName(ItemRelease release);
/// The newest release the table covers.
ItemRelease NewestItemRelease();

/// The releases in which an id is an item, the first and the last; no last while it is an item
/// of the newest.
struct ItemSpan {
  ItemRelease first;
  std::optional<ItemRelease> last;
};

/// Where the id of the minecraft namespace with this `path` is an item; empty for a path the
/// table does not hold.
std::optional<ItemSpan> SpanOfItem(std::string_view path);
bool HasItem(ItemRelease release, std::string_view path);

/// The paths of the items of `release` nearest to `path` by spelling (letters added, dropped,
/// changed or swapped), at most three and all at the smallest distance found, in byte order.
/// None when nothing is near enough to be the same word mistyped.
std::vector<std::string> NearestItems(ItemRelease release, std::string_view path);

/// An id that the game renamed: `before` is an item up to some release, `after` from the next.
struct Rename {
  std::string_view before;
  std::string_view after;
};

/// The rename that `path` takes part in, under either name.
std::optional<Rename> RenameOf(std::string_view path);

}  // namespace mcrecipe::game
