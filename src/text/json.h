// A JSON writer for the recipe files: members and elements one per line, indented by four blanks
// for each level, empty containers as "{}" and "[]", texts escaped so that they are safe to embed
// in HTML, and the document closed by one line feed.
//
// The writer knows nothing of recipes; the caller writes keys in the order the file must show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text_buffer.h"

namespace mcrecipe::text {

struct JsonWriter {
  TextBuffer text;
  int depth = 0;
  bool containerEmpty = true;  // nothing written yet in the innermost open container
  bool afterKey = false;       // the next value completes a member
};

/// The bytes that a JSON text cannot simply copy: controls, what JSON or HTML treat specially, and
/// every byte of a multi-byte sequence, which must be checked (and may be U+2028 or U+2029).
constexpr bool NeedsAttention(unsigned char byte) {
  return byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\' || byte == '<' || byte == '>' ||
         byte == '&';
}

/// The name of a record field: a constant of the program, checked when the program is built to
/// need no escaping, and kept ready to copy with its quotes and the ": " that follows.
struct FieldName {
  consteval FieldName(const char* name) {  // NOLINT: a literal becomes a FieldName implicitly
    quoted[size++] = '"';
    for (; *name != '\0'; ++name) {
      const char c = *name;
      if (NeedsAttention(static_cast<unsigned char>(c)) || size + 4 > sizeof quoted) {
        throw "a field name must be short and need no escaping";
      }
      quoted[size++] = c;
    }
    for (const char c : {'"', ':', ' '}) quoted[size++] = c;
  }
  char quoted[24] = {};
  std::size_t size = 0;
};

void BeginObject(JsonWriter& writer);
void EndObject(JsonWriter& writer);
void BeginArray(JsonWriter& writer);
void EndArray(JsonWriter& writer);
/// Starts a member of a record, whose fields are written in declaration order.
void WriteField(JsonWriter& writer, const FieldName& name);
/// Starts a member of a map, whose keys the caller writes in ascending byte order.
void WriteKey(JsonWriter& writer, std::string_view key);
void WriteString(JsonWriter& writer, std::string_view value);
void WriteInteger(JsonWriter& writer, std::int64_t value);
/// A number as its JSON literal, which the caller has checked.
void WriteNumber(JsonWriter& writer, std::string_view literal);
void WriteBoolean(JsonWriter& writer, bool value);
void WriteNull(JsonWriter& writer);
/// Ends the document with its one line feed.
void EndDocument(JsonWriter& writer);

/// Appends `value` in double quotes with every character escaped that JSON or HTML needs escaped;
/// each byte that is not valid UTF-8 becomes "\ufffd".
void AppendJsonString(TextBuffer& out, std::string_view value);

}  // namespace mcrecipe::text
