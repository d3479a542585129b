// Finds a name in a fixed list of names, built when the program is built: the tool's tables of
// releases are looked up once or twice a run, and a search along them compares name after name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace mcrecipe::text {

/// FNV-1a: a few instructions a byte, which is all a short name needs.
constexpr std::uint32_t NameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

/// The positions of `Count` names in a table of twice as many slots, each at the slot of its hash
/// or the next free one after it.
template <std::size_t Count>
class NameIndex {
 public:
  explicit consteval NameIndex(std::span<const std::string_view, Count> names) : names_(names) {
    static_assert(Count < 0xFFFF);
    for (std::size_t index = 0; index < Count; ++index) {
      std::size_t slot = NameHash(names[index]) % SlotCount;
      while (slots_[slot] != 0) slot = (slot + 1) % SlotCount;
      slots_[slot] = static_cast<std::uint16_t>(index + 1);
    }
  }

  /// Where `name` stands in the list; none for a name it lacks.
  constexpr std::optional<std::size_t> Find(std::string_view name) const {
    for (std::size_t slot = NameHash(name) % SlotCount; slots_[slot] != 0;
         slot = (slot + 1) % SlotCount) {
      const std::size_t index = slots_[slot] - 1u;
      if (names_[index] == name) return index;
    }
    return {};
  }

 private:
  static constexpr std::size_t SlotCount = 2 * Count + 1;
  std::span<const std::string_view, Count> names_;
  std::array<std::uint16_t, SlotCount> slots_{};  // each name's position plus 1; 0 where free
};

}  // namespace mcrecipe::text
