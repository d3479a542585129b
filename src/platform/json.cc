/*
 * Builds JSON text by appending to one string, with no tree in memory. Keys, values and opening
 * brackets all pass through StartValue, which picks the comma and line break from the writer's
 * depth and two flags; Begin and End move that depth. The caller keeps the order: one value after
 * each key, an End for each Begin, and EndDocument last.
 */
#include "platform/json.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace mcrecipe::platform {
namespace {

constexpr std::size_t IndentationUnit = 4;
constexpr std::size_t DeepestIndentation = 16;

// A line feed and the indentation of `depth` levels, in one append.
void AppendLineStart(std::string& text, int depth) {
  static constexpr std::string_view lineStarts =
      "\n                                                                ";
  static_assert(lineStarts.size() == 1 + IndentationUnit * DeepestIndentation);
  const auto levels = static_cast<std::size_t>(depth);
  text.append(lineStarts.substr(0, 1 + IndentationUnit * std::min(levels, DeepestIndentation)));
  // Depth 18 takes the line feed and 64 blanks from the literal, then two rounds here add the
  // other 8.
  for (std::size_t level = DeepestIndentation; level < levels; ++level) {
    text.append(IndentationUnit, ' ');
  }
}

void StartValue(JsonWriter& writer) {
  // WriteKey has already placed the comma and the line start for this member, so its value follows
  // on the same line.
  if (writer.afterKey) {
    writer.afterKey = false;
    return;
  }
  if (writer.depth == 0) return;
  if (!writer.containerEmpty) writer.text += ',';
  AppendLineStart(writer.text, writer.depth);
  writer.containerEmpty = false;
}

void Begin(JsonWriter& writer, char open) {
  StartValue(writer);
  writer.text += open;
  ++writer.depth;
  writer.containerEmpty = true;
}

void End(JsonWriter& writer, char close) {
  --writer.depth;
  // An empty container closes on the line it was opened on, which gives "{}" or "[]".
  if (!writer.containerEmpty) AppendLineStart(writer.text, writer.depth);
  writer.text += close;
  // One flag serves every level without a stack: the container just closed is itself an entry of
  // its parent, so the parent cannot be empty.
  writer.containerEmpty = false;
}

// The bytes that cannot be copied as they are: controls, what JSON or HTML treat specially, and
// every byte of a multi-byte sequence, which must be checked (and may be U+2028 or U+2029).
constexpr std::array<bool, 256> NeedsAttention = [] {
  std::array<bool, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    table[byte] = byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\' || byte == '<' ||
                  byte == '>' || byte == '&';
  }
  return table;
}();

void AppendUnicodeEscape(std::string& out, char32_t c) {
  constexpr std::string_view hex = "0123456789abcdef";
  out += "\\u";
  // Four hex digits, highest first: 0x2028 gives 2, 0, 2, 8. The callers pass no code point above
  // 0xFFFF, so no surrogate pair is needed.
  for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
}

// Writes the escape for the character at the start of `text`; returns the bytes it took.
std::size_t AppendEscaped(std::string& out, std::string_view text) {
  const DecodedCharacter c = DecodeUtf8(text);
  if (!c.valid) {
    AppendUnicodeEscape(out, ReplacementCharacter);
    return c.length;
  }
  switch (c.codePoint) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\f': out += "\\f"; break;
    case '\r': out += "\\r"; break;
    // Escaping "<" keeps a text such as "</script>" from ending the HTML element around it.
    case '<': case '>': case '&': case 0x2028: case 0x2029:
      AppendUnicodeEscape(out, c.codePoint);
      break;
    default:
      if (c.codePoint < 0x20) {
        AppendUnicodeEscape(out, c.codePoint);
      } else {
        out.append(text.data(), c.length);
      }
  }
  return c.length;
}

}  // namespace

void BeginObject(JsonWriter& writer) { Begin(writer, '{'); }
void EndObject(JsonWriter& writer) { End(writer, '}'); }
void BeginArray(JsonWriter& writer) { Begin(writer, '['); }
void EndArray(JsonWriter& writer) { End(writer, ']'); }

void WriteKey(JsonWriter& writer, std::string_view key) {
  StartValue(writer);
  AppendJsonString(writer.text, key);
  writer.text += ": ";
  writer.afterKey = true;
}

void WriteString(JsonWriter& writer, std::string_view value) {
  StartValue(writer);
  AppendJsonString(writer.text, value);
}

void WriteInteger(JsonWriter& writer, std::int64_t value) {
  StartValue(writer);
  AppendInteger(writer.text, value);
}

void EndDocument(JsonWriter& writer) { writer.text += '\n'; }

void AppendJsonString(std::string& out, std::string_view value) {
  out += '"';
  while (!value.empty()) {
    std::size_t plain = 0;
    // The cast matters where char is signed: byte 0xC3 would otherwise be a negative index.
    while (plain < value.size() && !NeedsAttention[static_cast<unsigned char>(value[plain])]) {
      ++plain;
    }
    out.append(value.data(), plain);
    value.remove_prefix(plain);
    if (!value.empty()) value.remove_prefix(AppendEscaped(out, value));
  }
  out += '"';
}

}  // namespace mcrecipe::platform
