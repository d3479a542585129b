// What every kind of recipe document is made of. Texts are views of the argument list, which
// outlives every document.
#pragma once

#include <cstdint>
#include <string_view>

namespace mcrecipe::recipe {

/// The cells of the crafting grid, three rows of three.
inline constexpr std::int64_t GridCells = 9;

struct Ingredient {
  std::string_view item;
  std::int64_t count;
};

struct Result {
  std::string_view id;
  std::int64_t count;
};

}  // namespace mcrecipe::recipe
