// The data components of a result item stack, given as a JSON object: read by a JSON library,
// written again in the recipe file's own layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/json.h"

namespace mcrecipe::recipe {

/// Refuses, with one line and ExitFailure, what is no object of components: malformed JSON, a
/// value other than an object, or a key that is no component id ("ns:path", or "!ns:path" to
/// remove one). The message gives the byte where the parser stood.
void CheckComponents(std::string_view json);

/// The same refusal as one line, or none where `json` is an object of components.
std::optional<std::string> ComponentsFault(std::string_view json);

/// Writes the object of `json`, which CheckComponents has accepted, as the next value.
void WriteComponents(text::JsonWriter& writer, std::string_view json);

}  // namespace mcrecipe::recipe
