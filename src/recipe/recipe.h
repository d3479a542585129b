// What every kind of recipe document is made of. Texts are views of the argument list, which
// outlives every document.
#pragma once

#include <cstdint>
#include <optional>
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
  std::optional<std::string_view> components = {};  // a JSON object, checked
};

/// The recipe book's fields, each written only where it was given.
struct BookFields {
  std::optional<std::string_view> group;
  std::optional<std::string_view> category;
  bool noNotification = false;
};

}  // namespace mcrecipe::recipe
