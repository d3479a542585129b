/*
 * Reads JSON texts with ReadJsonTree and checks what comes back: an error with its position and
 * message, or a tree whose values remember where they stood. The refusals sit in one table, and
 * the depth limit is tested from both sides. JsonTreeText then writes trees out again, to show
 * that neither the order of the members nor the literals of the numbers are lost between the two.
 */
#include "pack/json_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace mcrecipe::pack {
namespace {

// Lines and columns count from 1, so an empty text fails at 1:1 and the text "-" at 1:2, just past
// its end.
struct Malformed {
  std::string text;
  Position position;
  std::string message;
};

// Each error names the place a reader of the file would look at, and is never a crash.
TEST(JsonTreeReadTest, MalformedTextIsAnErrorAtItsPosition) {
  // One bracket more than the limit, and none of them closed: the error has to come at the bracket
  // in column 129, before the end of the text is noticed. The row with 100000 brackets expects the
  // same place, so the reader must stop there however far the nesting goes on.
  const std::string deep(MaxJsonDepth + 1, '[');
  const Malformed cases[] = {
      {"", {1, 1}, "expected a value, found the end of the file"},
      {"\xEF\xBB\xBF{}",
       {1, 1},
       "the file starts with a byte order mark, which JSON does not allow"},
      {"{\"a\": 1,\n}", {2, 1}, "a comma before '}', which JSON does not allow"},
      {"[1, 2, ]", {1, 8}, "a comma before ']', which JSON does not allow"},
      {"{\n  // note\n}", {2, 3}, "a comment, which JSON does not allow"},
      {"{\"a\": /* x */ 1}", {1, 7}, "a comment, which JSON does not allow"},
      {"{\"type\": \"minecraft:crafting_shaped\",\n  \"pattern\": [",
       {2, 15},
       "expected a value, found the end of the file"},
      {"{\"a\": \"abc", {1, 11}, "expected '\"' to end the text, found the end of the file"},
      {"{\"a\" 1}", {1, 6}, "expected ':', found '1'"},
      {"{\"a\": 1 \"b\": 2}", {1, 9}, "expected ',' or '}', found '\"'"},
      {"{a: 1}", {1, 2}, "expected a key, found 'a'"},
      {"[tru]", {1, 2}, "expected a value, found 't'"},
      {"{} {}", {1, 4}, "text after the end of the value: '{'"},
      {"-", {1, 2}, "expected a digit, found the end of the file"},
      {"01", {1, 2}, "text after the end of the value: '1'"},
      {"1.", {1, 3}, "expected a digit after '.', found the end of the file"},
      {"1e+", {1, 4}, "expected a digit of the exponent, found the end of the file"},
      {"\"a\tb\"", {1, 3}, "a control character in a text, where JSON needs an escape"},
      {"\"\\x\"", {1, 2}, "an escape that JSON does not have: '\\'"},
      {"\"\\u12g4\"", {1, 6}, "expected a hexadecimal digit, found 'g'"},
      {"\"\\ud800x\"", {1, 2}, "a \\u escape of half a surrogate pair, which is no character"},
      {"\"\\udc00\"", {1, 2}, "a \\u escape of half a surrogate pair, which is no character"},
      {"\"a\xFF\"", {1, 3}, "a byte that is not UTF-8"},
      {"\n\n   \xC3", {3, 4}, "expected a value, found a byte that is not UTF-8"},
      {deep, {1, MaxJsonDepth + 1}, "nested deeper than 128 levels"},
      {std::string(100000, '['), {1, MaxJsonDepth + 1}, "nested deeper than 128 levels"},
  };
  for (const auto& [text, position, message] : cases) {
    const JsonReading reading = ReadJsonTree(text);
    // ASSERT ends the test at a text that was read without an error, because the lines below
    // dereference reading.error.
    ASSERT_TRUE(reading.error.has_value()) << text;
    EXPECT_EQ(reading.error->message, message) << text;
    EXPECT_EQ(reading.error->position, position)
        << text << " at " << reading.error->position.line << ":" << reading.error->position.column;
  }
}

// The limit itself is allowed: 128 levels are read, and the 129th bracket is the one refused in
// the table above.
TEST(JsonTreeReadTest, NestingUpToTheLimitIsRead) {
  const std::string text = std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']');
  EXPECT_FALSE(ReadJsonTree(text).error.has_value());
}

TEST(JsonTreeReadTest, KeepsPositionsOrderDuplicatesAndLiterals) {
  const JsonReading reading = ReadJsonTree(
      "{\n"
      "  \"b\": [true, false, null],\n"
      "\t\"a\": 123456789012345678901234567890e-5,\n"
      "  \"b\": \"\\u00e9\\ud83c\\udf82\\n\\/\", \"\xC3\xA9\": -0.5E+2\n"
      "}\n");
  ASSERT_FALSE(reading.error.has_value()) << reading.error->message;
  const JsonValue& root = reading.root;
  // Both members named b count, so the four are b, a, b and é.
  ASSERT_EQ(root.members.size(), 4u);
  EXPECT_EQ(root.members[0].key, "b");
  EXPECT_EQ(root.members[0].keyPosition, (Position{2, 3}));
  const JsonValue& list = root.members[0].value;
  ASSERT_EQ(list.elements.size(), 3u);
  // A value's position is that of its first byte, here the bracket after two spaces, "b", a colon
  // and a blank.
  EXPECT_EQ(list.position, (Position{2, 8}));
  EXPECT_TRUE(list.elements[0].boolean);
  EXPECT_FALSE(list.elements[1].boolean);
  EXPECT_EQ(list.elements[1].type, JsonType::Boolean);
  EXPECT_EQ(list.elements[2].type, JsonType::Null);
  EXPECT_EQ(list.elements[2].position, (Position{2, 22}));
  // The number is kept as text, since a double could not hold its 30 digits.
  EXPECT_EQ(root.members[1].value.text, "123456789012345678901234567890e-5");
  // The tab counts as one column, which puts the key at 2 and the number at 7.
  EXPECT_EQ(root.members[1].value.position, (Position{3, 7}));
  EXPECT_EQ(root.members[2].value.text, "\xC3\xA9\xF0\x9F\x8E\x82\n/");
  EXPECT_EQ(root.members[3].key, "\xC3\xA9");
  EXPECT_EQ(root.members[3].value.position, (Position{4, 40}));  // columns count bytes
  // Of two members with the same key, Find gives the first; comparing addresses tells it from the
  // second.
  EXPECT_EQ(root.Find("b"), &root.members[0].value);
  EXPECT_EQ(root.Find("c"), nullptr);
}

// Written again, a file keeps its members' order, its duplicates and its numbers' literals, in
// the layout of the tool's own files.
TEST(JsonTreeWriteTest, WritesTheTreeAsItWasRead) {
  const std::string text =
      "{\n"
      "    \"z\": 99999999999999999999999999,\n"
      "    \"a\": [\n"
      "        1.50,\n"
      "        {},\n"
      "        [],\n"
      "        null,\n"
      "        true\n"
      "    ],\n"
      "    \"z\": \"\\u003c\"\n"
      "}\n";
  const JsonReading reading = ReadJsonTree(text);
  ASSERT_FALSE(reading.error.has_value());
  EXPECT_EQ(JsonTreeText(reading.root), text);
  EXPECT_EQ(
      JsonTreeText(ReadJsonTree("{\"k\":[1,{\"x\":false}]}").root),
      "{\n    \"k\": [\n        1,\n        {\n            \"x\": false\n        }\n    ]\n}\n");
}

}  // namespace
}  // namespace mcrecipe::pack
