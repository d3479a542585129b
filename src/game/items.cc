#include "game/items.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>

namespace mcrecipe::game {
namespace {

struct ItemEntry {
  std::uint16_t pathEnd;  // in ItemPathText
  std::uint8_t first;     // release index
  std::uint8_t last;      // release index, or StillPresent
};
constexpr std::uint8_t StillPresent = 255;

#include "game/items_table.inc"

constexpr std::size_t ItemCount = std::size(ItemEntries);
static_assert(std::size(ItemReleaseNames) < StillPresent);
static_assert(ItemEntries[ItemCount - 1].pathEnd == sizeof ItemPathText - 1);

// The renames of the game's history, which no item list records: each successor is a row of the
// table from the release after its predecessor's last.
constexpr Rename Renames[] = {
    {"sign", "oak_sign"},
    {"rose_red", "red_dye"},
    {"cactus_green", "green_dye"},
    {"dandelion_yellow", "yellow_dye"},
    {"zombie_pigman_spawn_egg", "zombified_piglin_spawn_egg"},
    {"grass_path", "dirt_path"},
    {"pottery_shard_archer", "archer_pottery_sherd"},
    {"pottery_shard_arms_up", "arms_up_pottery_sherd"},
    {"pottery_shard_prize", "prize_pottery_sherd"},
    {"pottery_shard_skull", "skull_pottery_sherd"},
    {"grass", "short_grass"},
    {"scute", "turtle_scute"},
    {"chain", "iron_chain"},
};

std::string_view PathAt(std::size_t index) {
  const std::size_t start = index == 0 ? 0 : ItemEntries[index - 1].pathEnd;
  return std::string_view(ItemPathText + start, ItemEntries[index].pathEnd - start);
}

// FNV-1a: a few instructions a byte, and spread enough for a table three quarters full.
constexpr std::uint32_t HashOf(std::string_view path) {
  std::uint32_t hash = 2166136261u;
  for (const char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Each item's index plus 1 at the slot of its hash, or the next free one after it; 0 where free.
// Built when the program is built, so that a lookup costs one hash and a probe or two.
constexpr std::size_t SlotCount = 2048;
static_assert(SlotCount > ItemCount + ItemCount / 4);
constexpr std::array<std::uint16_t, SlotCount> Slots = [] {
  std::array<std::uint16_t, SlotCount> slots{};
  for (std::size_t index = 0; index < ItemCount; ++index) {
    const std::size_t start = index == 0 ? 0 : ItemEntries[index - 1].pathEnd;
    const std::string_view path(ItemPathText + start, ItemEntries[index].pathEnd - start);
    std::size_t slot = HashOf(path) % SlotCount;
    while (slots[slot] != 0) slot = (slot + 1) % SlotCount;
    slots[slot] = static_cast<std::uint16_t>(index + 1);
  }
  return slots;
}();

std::optional<std::size_t> IndexOf(std::string_view path) {
  for (std::size_t slot = HashOf(path) % SlotCount; Slots[slot] != 0;
       slot = (slot + 1) % SlotCount) {
    const std::size_t index = Slots[slot] - 1u;
    if (PathAt(index) == path) return index;
  }
  return {};
}

bool InRelease(const ItemEntry& entry, ItemRelease release) {
  return entry.first <= release.index && release.index <= entry.last;
}

// The edit distance with swaps of neighbours (optimal string alignment), or `limit` + 1 once it
// is sure to exceed `limit`.
std::size_t SpellingDistance(std::string_view a, std::string_view b, std::size_t limit) {
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
  std::vector<std::size_t> beforeLast(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t rowLeast = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], beforeLast[j - 2] + 1);
      }
      rowLeast = std::min(rowLeast, row[j]);
    }
    if (rowLeast > limit) return limit + 1;
    std::swap(beforeLast, last);
    std::swap(last, row);
  }
  return std::min(last[b.size()], limit + 1);
}

// How far a mistyped path may stray: one slip in a short word, more in a long one.
std::size_t DistanceLimit(std::string_view path) {
  if (path.size() <= 4) return 1;
  return path.size() <= 10 ? 2 : 3;
}

}  // namespace

std::optional<ItemRelease> ItemReleaseNamed(std::string_view release) {
  // Newest first: a recipe is mostly for a recent release.
  const auto found = std::find(std::rbegin(ItemReleaseNames), std::rend(ItemReleaseNames), release);
  if (found == std::rend(ItemReleaseNames)) return {};
  return ItemRelease{static_cast<std::uint8_t>(std::rend(ItemReleaseNames) - found - 1)};
}

std::string_view ReleaseName(ItemRelease release) { return ItemReleaseNames[release.index]; }

ItemRelease NewestItemRelease() {
  return ItemRelease{static_cast<std::uint8_t>(std::size(ItemReleaseNames) - 1)};
}

std::optional<ItemSpan> SpanOfItem(std::string_view path) {
  const std::optional<std::size_t> index = IndexOf(path);
  if (!index) return {};
  const ItemEntry& entry = ItemEntries[*index];
  ItemSpan span{ItemRelease{entry.first}, {}};
  if (entry.last != StillPresent) span.last = ItemRelease{entry.last};
  return span;
}

bool HasItem(ItemRelease release, std::string_view path) {
  const std::optional<std::size_t> index = IndexOf(path);
  return index && InRelease(ItemEntries[*index], release);
}

std::vector<std::string_view> NearestItems(ItemRelease release, std::string_view path) {
  constexpr std::size_t Most = 3;
  std::size_t best = DistanceLimit(path);
  std::vector<std::string_view> nearest;
  for (std::size_t index = 0; index < ItemCount; ++index) {
    if (!InRelease(ItemEntries[index], release)) continue;
    const std::string_view candidate = PathAt(index);
    const std::size_t distance = SpellingDistance(path, candidate, best);
    if (distance > best) continue;
    if (distance < best) {
      best = distance;
      nearest.clear();
    }
    if (nearest.size() < Most) nearest.push_back(candidate);
  }
  return nearest;
}

std::vector<std::string_view> ItemsOf(ItemRelease release) {
  std::vector<std::string_view> items;
  for (std::size_t index = 0; index < ItemCount; ++index) {
    if (InRelease(ItemEntries[index], release)) items.push_back(PathAt(index));
  }
  return items;
}

std::optional<Rename> RenameOf(std::string_view path) {
  for (const Rename& rename : Renames) {
    if (rename.before == path || rename.after == path) return rename;
  }
  return {};
}

}  // namespace mcrecipe::game
