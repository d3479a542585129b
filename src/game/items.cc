#include "game/items.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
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

// A path as the table holds it: a byte below 0x80 stands for itself, any other for the word
// ItemWords[byte - 0x80].
constexpr std::string_view CodedPathAt(std::size_t index) {
  const std::size_t start = index == 0 ? 0 : ItemEntries[index - 1].pathEnd;
  return std::string_view(ItemPathText + start, ItemEntries[index].pathEnd - start);
}

constexpr unsigned char FirstWordByte = 0x80;
static_assert(std::size(ItemWords) <= 0x100 - FirstWordByte);
constexpr std::size_t LongestPath = 64;  // as the generator makes sure
constexpr std::size_t WordBytes = 8;     // the longest word, as the generator makes sure

constexpr bool IsWordByte(char c) { return static_cast<unsigned char>(c) >= FirstWordByte; }
constexpr std::size_t WordIndex(char c) { return static_cast<unsigned char>(c) - FirstWordByte; }

// Each word as the eight bytes from its start read as one number, zeros past its end, and its
// length: what the program compares and copies while it runs, so that ItemWords is left out.
struct PackedWords {
  std::array<std::uint64_t, std::size(ItemWords)> bytes{};
  std::array<std::uint8_t, std::size(ItemWords)> sizes{};
};

constexpr std::uint64_t ByteAt(std::size_t at, unsigned char byte) {
  const std::size_t shift = std::endian::native == std::endian::little ? at : WordBytes - 1 - at;
  return std::uint64_t{byte} << (8 * shift);
}

// The bytes of a number that a word of `size` bytes fills.
constexpr std::uint64_t MaskOf(std::size_t size) {
  std::uint64_t mask = 0;
  for (std::size_t at = 0; at < size; ++at) mask |= ByteAt(at, 0xFF);
  return mask;
}

constexpr PackedWords Words = [] {
  PackedWords words;
  for (std::size_t index = 0; index < std::size(ItemWords); ++index) {
    const std::string_view word = ItemWords[index];
    if (word.empty() || word.size() > WordBytes) throw "a word is one to eight bytes";
    words.sizes[index] = static_cast<std::uint8_t>(word.size());
    for (std::size_t at = 0; at < word.size(); ++at) {
      words.bytes[index] |= ByteAt(at, static_cast<unsigned char>(word[at]));
    }
  }
  return words;
}();

constexpr std::array<std::uint64_t, WordBytes + 1> Masks = [] {
  std::array<std::uint64_t, WordBytes + 1> masks{};
  for (std::size_t size = 0; size <= WordBytes; ++size) masks[size] = MaskOf(size);
  return masks;
}();

// A path spelt out, with room for a whole word past its end.
struct PlainPath {
  std::array<char, LongestPath + WordBytes> room{};
  std::size_t size = 0;
  constexpr std::string_view View() const { return std::string_view(room.data(), size); }
};

// While the program is built, from the list of words.
constexpr PlainPath ExpandedWhenBuilt(std::string_view coded) {
  PlainPath plain;
  for (const char& c : coded) {
    const std::string_view piece =
        IsWordByte(c) ? ItemWords[WordIndex(c)] : std::string_view(&c, 1);
    for (const char byte : piece) plain.room[plain.size++] = byte;
  }
  return plain;
}

// While it runs: each word one move of its eight bytes, which hold it in order.
PlainPath Expanded(std::string_view coded) {
  PlainPath plain;
  for (const char c : coded) {
    if (!IsWordByte(c)) {
      plain.room[plain.size++] = c;
      continue;
    }
    const std::size_t word = WordIndex(c);
    std::memcpy(plain.room.data() + plain.size, &Words.bytes[word], WordBytes);
    plain.size += Words.sizes[word];
  }
  return plain;
}

// A path to look up and eight zeros after it, so that eight bytes can be read from any of its
// places; what lies further is never read.
struct PaddedPath {
  explicit PaddedPath(std::string_view path) : size(path.size()) {
    std::memcpy(bytes.data(), path.data(), size);
    std::memset(bytes.data() + size, 0, WordBytes);
  }
  std::array<char, LongestPath + WordBytes> bytes;
  std::size_t size;
};

// Whether the coded path is the padded one: each word compared as one number.
bool CodedPathIs(std::string_view coded, const PaddedPath& path) {
  std::size_t at = 0;
  for (const char c : coded) {
    if (!IsWordByte(c)) {
      if (path.bytes[at] != c) return false;  // past its end the path holds zeros
      ++at;
      continue;
    }
    const std::size_t word = WordIndex(c);
    const std::size_t size = Words.sizes[word];
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, path.bytes.data() + at, WordBytes);
    if (((bytes ^ Words.bytes[word]) & Masks[size]) != 0) return false;
    at += size;
  }
  return at == path.size;
}

// FNV-1a over four bytes at a time: few instructions a byte, and spread enough for a table
// three quarters full.
constexpr std::uint32_t HashOf(std::string_view path) {
  const auto byte = [&](std::size_t at) {
    return std::uint32_t{static_cast<unsigned char>(path[at])};
  };
  std::uint32_t hash = 2166136261u;
  std::size_t at = 0;
  for (; at + 4 <= path.size(); at += 4) {
    const std::uint32_t word =
        byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
    hash = (hash ^ word) * 16777619u;
  }
  for (; at < path.size(); ++at) hash = (hash ^ byte(at)) * 16777619u;
  return hash;
}

// Each item's index plus 1 at the slot of its hash, or the next free one after it; 0 where free.
// Built when the program is built, so that a lookup costs one hash and a probe or two.
constexpr std::size_t SlotCount = 2048;
static_assert(SlotCount > ItemCount + ItemCount / 4);
constexpr std::array<std::uint16_t, SlotCount> Slots = [] {
  std::array<std::uint16_t, SlotCount> slots{};
  for (std::size_t index = 0; index < ItemCount; ++index) {
    std::size_t slot = HashOf(ExpandedWhenBuilt(CodedPathAt(index)).View()) % SlotCount;
    while (slots[slot] != 0) slot = (slot + 1) % SlotCount;
    slots[slot] = static_cast<std::uint16_t>(index + 1);
  }
  return slots;
}();

std::optional<std::size_t> IndexOf(std::string_view path) {
  if (path.size() > LongestPath) return {};
  const PaddedPath padded(path);
  for (std::size_t slot = HashOf(path) % SlotCount; Slots[slot] != 0;
       slot = (slot + 1) % SlotCount) {
    const std::size_t index = Slots[slot] - 1u;
    if (CodedPathIs(CodedPathAt(index), padded)) return index;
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
  // Newest first: a recipe is mostly for a recent release. Neighbouring names differ mostly in
  // their last digit, which is tested before the whole names are compared.
  if (release.empty()) return {};
  for (std::size_t index = std::size(ItemReleaseNames); index-- > 0;) {
    const std::string_view name = ItemReleaseNames[index];
    if (name.back() == release.back() && name == release) {
      return ItemRelease{static_cast<std::uint8_t>(index)};
    }
  }
  return {};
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

std::vector<std::string> NearestItems(ItemRelease release, std::string_view path) {
  constexpr std::size_t Most = 3;
  std::size_t best = DistanceLimit(path);
  std::vector<std::string> nearest;
  for (std::size_t index = 0; index < ItemCount; ++index) {
    if (!InRelease(ItemEntries[index], release)) continue;
    const PlainPath candidate = Expanded(CodedPathAt(index));
    const std::size_t distance = SpellingDistance(path, candidate.View(), best);
    if (distance > best) continue;
    if (distance < best) {
      best = distance;
      nearest.clear();
    }
    if (nearest.size() < Most) nearest.emplace_back(candidate.View());
  }
  return nearest;
}

std::optional<Rename> RenameOf(std::string_view path) {
  for (const Rename& rename : Renames) {
    if (rename.before == path || rename.after == path) return rename;
  }
  return {};
}

}  // namespace mcrecipe::game
