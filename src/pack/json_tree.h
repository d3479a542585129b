// A JSON document as a recipe file holds it, kept so that a checker can point at any value and a
// rewriter can write it again unchanged: each value's line and column, an object's members in
// their order (duplicates included), a number as its literal.
//
// The reader is strict JSON: a byte order mark, a comment, a trailing comma, text cut short or
// nesting beyond MaxJsonDepth is an error at its position, never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/json.h"

namespace mcrecipe::pack {

/// Where a value starts: line and column from 1, the column counted in bytes.
struct Position {
  int line = 1;
  int column = 1;
  bool operator==(const Position&) const = default;
};

enum class JsonType : std::uint8_t { Null, Boolean, Number, String, Array, Object };

struct JsonMember;

struct JsonValue {
  JsonType type = JsonType::Null;
  Position position;
  bool boolean = false;
  std::string text;  // a string's decoded UTF-8, or a number's literal as the source wrote it
  std::vector<JsonValue> elements;
  std::vector<JsonMember> members;

  /// The first member named `key`, or null.
  const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
  std::string key;
  Position keyPosition;
  JsonValue value;
};

/// Deeper than any recipe nests, and shallow enough that the reader's recursion cannot exhaust
/// the stack.
inline constexpr int MaxJsonDepth = 128;

struct JsonError {
  Position position;
  std::string message;
};

struct JsonReading {
  JsonValue root;
  std::optional<JsonError> error;  // set when the text is not one whole JSON value
};

JsonReading ReadJsonTree(std::string_view text);

/// Appends `value` in the layout of the tool's recipe files, members in their order.
void WriteJsonTree(text::JsonWriter& writer, const JsonValue& value);

/// The whole file for `root`, ending in its line feed.
std::string JsonTreeText(const JsonValue& root);

/// The name of a type as messages give it: "an object", "a string".
std::string_view TypeName(JsonType type);

}  // namespace mcrecipe::pack
