#include "text/json.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/text.h"

namespace mcrecipe::text {
namespace {

constexpr std::size_t IndentationUnit = 4;
constexpr std::size_t DeepestIndentation = 16;

// A line feed and the indentation of `depth` levels. Up to the deepest level that recipes reach,
// the whole run of blanks is copied in one fixed-size move and the text then ends where the
// indentation does: a fixed size is copied inline, a varying one by a call.
void AppendLineStart(TextBuffer& text, int depth) {
  static constexpr char lineStart[] =
      "\n                                                                ";
  static_assert(sizeof lineStart == 2 + IndentationUnit * DeepestIndentation);
  const auto levels = static_cast<std::size_t>(depth);
  std::memcpy(Room(text, sizeof lineStart), lineStart, sizeof lineStart);
  text.size += 1 + IndentationUnit * std::min(levels, DeepestIndentation);
  for (std::size_t level = DeepestIndentation; level < levels; ++level) {
    Append(text, std::string_view(lineStart + 1, IndentationUnit));
  }
}

void StartValue(JsonWriter& writer) {
  if (writer.afterKey) {
    writer.afterKey = false;
    return;
  }
  if (writer.depth == 0) return;
  if (!writer.containerEmpty) Append(writer.text, ',');
  AppendLineStart(writer.text, writer.depth);
  writer.containerEmpty = false;
}

void Begin(JsonWriter& writer, char open) {
  StartValue(writer);
  Append(writer.text, open);
  ++writer.depth;
  writer.containerEmpty = true;
}

void End(JsonWriter& writer, char close) {
  --writer.depth;
  if (!writer.containerEmpty) AppendLineStart(writer.text, writer.depth);
  Append(writer.text, close);
  writer.containerEmpty = false;
}

// NeedsAttention as a table: the escaping loop looks up every byte of every text.
constexpr std::array<bool, 256> AttentionTable = [] {
  std::array<bool, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    table[byte] = NeedsAttention(static_cast<unsigned char>(byte));
  }
  return table;
}();

// The length of the run at the start of `text` that can be copied as it is.
std::size_t PlainLength(std::string_view text) {
  const auto* end = std::find_if(text.begin(), text.end(), [](char byte) {
    return AttentionTable[static_cast<unsigned char>(byte)];
  });
  return static_cast<std::size_t>(end - text.begin());
}

void AppendUnicodeEscape(TextBuffer& out, char32_t c) {
  constexpr std::string_view hex = "0123456789abcdef";
  Append(out, "\\u");
  for (int shift = 12; shift >= 0; shift -= 4) Append(out, hex[(c >> shift) & 0xF]);
}

// Writes the escape for the character at the start of `text`; returns the bytes it took.
std::size_t AppendEscaped(TextBuffer& out, std::string_view text) {
  const DecodedCharacter c = DecodeUtf8(text);
  if (!c.valid) {
    AppendUnicodeEscape(out, ReplacementCharacter);
    return c.length;
  }
  switch (c.codePoint) {
    case '"': Append(out, "\\\""); break;
    case '\\': Append(out, "\\\\"); break;
    case '\b': Append(out, "\\b"); break;
    case '\t': Append(out, "\\t"); break;
    case '\n': Append(out, "\\n"); break;
    case '\f': Append(out, "\\f"); break;
    case '\r': Append(out, "\\r"); break;
    case '<':
    case '>':
    case '&':
    case 0x2028:
    case 0x2029: AppendUnicodeEscape(out, c.codePoint); break;
    default:
      if (c.codePoint < 0x20) {
        AppendUnicodeEscape(out, c.codePoint);
      } else {
        Append(out, text.substr(0, c.length));
      }
  }
  return c.length;
}

}  // namespace

void BeginObject(JsonWriter& writer) { Begin(writer, '{'); }
void EndObject(JsonWriter& writer) { End(writer, '}'); }
void BeginArray(JsonWriter& writer) { Begin(writer, '['); }
void EndArray(JsonWriter& writer) { End(writer, ']'); }

void WriteField(JsonWriter& writer, const FieldName& name) {
  StartValue(writer);
  Append(writer.text, std::string_view(name.quoted, name.size));
  writer.afterKey = true;
}

void WriteKey(JsonWriter& writer, std::string_view key) {
  StartValue(writer);
  AppendJsonString(writer.text, key);
  Append(writer.text, ": ");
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

void WriteNumber(JsonWriter& writer, std::string_view literal) {
  StartValue(writer);
  Append(writer.text, literal);
}

void WriteBoolean(JsonWriter& writer, bool value) {
  StartValue(writer);
  Append(writer.text, value ? std::string_view("true") : std::string_view("false"));
}

void WriteNull(JsonWriter& writer) {
  StartValue(writer);
  Append(writer.text, std::string_view("null"));
}

void EndDocument(JsonWriter& writer) { Append(writer.text, '\n'); }

void AppendJsonString(TextBuffer& out, std::string_view value) {
  std::size_t plain = PlainLength(value);
  if (plain == value.size()) {  // most identifiers: nothing to escape
    char* room = Room(out, value.size() + 2);
    room[0] = '"';
    std::memcpy(room + 1, value.data(), value.size());
    room[value.size() + 1] = '"';
    out.size += value.size() + 2;
    return;
  }
  Append(out, '"');
  for (;;) {
    Append(out, value.substr(0, plain));
    value.remove_prefix(plain);
    if (value.empty()) break;
    value.remove_prefix(AppendEscaped(out, value));
    plain = PlainLength(value);
  }
  Append(out, '"');
}

}  // namespace mcrecipe::text
