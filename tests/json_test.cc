/*
 * Checks the JSON output code at two levels: AppendJsonString alone, and JsonWriter driven by its
 * Begin, End and Write functions. The writer's text grows as the calls come, so each test makes
 * them in document order and closes every container it opened. EndDocument comes last and adds the
 * final line feed.
 */
#include "text/json.h"

#include <gtest/gtest.h>

namespace mcrecipe::text {
namespace {

std::string Quoted(std::string_view text) {
  TextBuffer out;
  AppendJsonString(out, text);
  return Take(out);
}

TEST(JsonStringTest, EscapesWhatJsonAndHtmlNeed) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"minecraft:stick", R"("minecraft:stick")"},
      {"\"\\", R"("\"\\")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\x00\x01\x1b\x1f", 4), R"("\u0000\u0001\u001b\u001f")"},
      {"<a>&", R"("\u003ca\u003e\u0026")"},
      {"\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
      {"/\x7f\xC3\xA9\xF0\x9F\x8E\x82", "\"/\x7f\xC3\xA9\xF0\x9F\x8E\x82\""},
      {"\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},  // a real U+FFFD stays as it is
      {"\xFF", R"("\ufffd")"},
      {"a\xE2\x82z", R"("a\ufffd\ufffdz")"},
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"\xC0\x80", R"("\ufffd\ufffd")"},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(Quoted(text), json) << text;
}

TEST(JsonWriterTest, LaysOutNestedAndEmptyContainers) {
  JsonWriter writer;
  BeginObject(writer);
  WriteField(writer, "a");
  BeginArray(writer);
  EndArray(writer);
  WriteField(writer, "b");
  BeginObject(writer);
  EndObject(writer);
  WriteField(writer, "c");
  BeginArray(writer);
  WriteString(writer, "x");
  BeginObject(writer);
  WriteKey(writer, "<k>");
  WriteInteger(writer, -1);
  EndObject(writer);
  EndArray(writer);
  EndObject(writer);
  EndDocument(writer);
  EXPECT_EQ(View(writer.text), R"({
    "a": [],
    "b": {},
    "c": [
        "x",
        {
            "\u003ck\u003e": -1
        }
    ]
}
)");
}

// With 20 levels the innermost bracket is indented by 76 spaces and the 7 by 80.
TEST(JsonWriterTest, IndentsBeyondTheUsualDepth) {
  constexpr int depth = 20;
  JsonWriter writer;
  for (int level = 0; level < depth; ++level) BeginArray(writer);
  WriteInteger(writer, 7);
  for (int level = 0; level < depth; ++level) EndArray(writer);
  EndDocument(writer);
  std::string expected;
  for (int level = 0; level < depth; ++level) {
    expected += std::string(4 * static_cast<std::size_t>(level), ' ') + "[\n";
  }
  expected += std::string(4 * depth, ' ') + "7\n";
  for (int level = depth - 1; level >= 0; --level) {
    expected += std::string(4 * static_cast<std::size_t>(level), ' ') + "]\n";
  }
  EXPECT_EQ(View(writer.text), expected);
}

TEST(JsonWriterTest, EmptyDocumentObject) {
  JsonWriter writer;
  BeginObject(writer);
  EndObject(writer);
  EndDocument(writer);
  EXPECT_EQ(View(writer.text), "{}\n");
}

}  // namespace
}  // namespace mcrecipe::text
