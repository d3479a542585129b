// A JSON writer for the recipe files: members and elements one per line, indented by four blanks
// for each level, empty containers as "{}" and "[]", texts escaped so that they are safe to embed
// in HTML, and the document closed by one line feed.
//
// The writer knows nothing of recipes; the caller writes keys in the order the file must show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mcrecipe::platform {

struct JsonWriter {
  std::string text;
  int depth = 0;
  bool containerEmpty = true;  // nothing written yet in the innermost open container
  bool afterKey = false;       // the next value completes a member
};

void BeginObject(JsonWriter& writer);
void EndObject(JsonWriter& writer);
void BeginArray(JsonWriter& writer);
void EndArray(JsonWriter& writer);
void WriteKey(JsonWriter& writer, std::string_view key);
void WriteString(JsonWriter& writer, std::string_view value);
void WriteInteger(JsonWriter& writer, std::int64_t value);
/// Ends the document with its one line feed.
void EndDocument(JsonWriter& writer);

/// Appends `value` in double quotes with every character escaped that JSON or HTML needs escaped;
/// each byte that is not valid UTF-8 becomes "\ufffd".
void AppendJsonString(std::string& out, std::string_view value);

}  // namespace mcrecipe::platform
