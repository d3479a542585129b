// A small strict JSON reader for the fuzz targets: it checks that a recipe file is one well-formed
// document in the tool's layout and gives back the texts it holds, decoded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mcrecipe::fuzz {

/// Decodes one JSON string literal at `pos` (which holds the opening quote) and moves `pos` past
/// it. Empty when the literal is malformed or holds a character that the writer must escape.
std::optional<std::string> ReadJsonString(std::string_view text, std::size_t& pos);

/// True when `text` is one JSON object in the recipe layout: one member or element a line,
/// four blanks a level, "{}" and "[]" when empty, ": " after keys, one final line feed.
/// Every string found is appended to `strings`.
bool IsRecipeLayout(std::string_view text, std::vector<std::string>& strings);

/// The text the writer must reproduce: each byte that is not valid UTF-8 as U+FFFD.
std::string Sanitised(std::string_view bytes);

}  // namespace mcrecipe::fuzz
