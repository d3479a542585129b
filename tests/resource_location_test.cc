/*
 * Checks how the game's resource ids are judged, reported, split and shown. An id goes through
 * FindSpellingFault, which yields either nothing or the first fault, and SpellingMessage turns
 * that fault into one line of text. SplitResourceLocation is tried on well-formed ids alone. The
 * last two tests cover the escaping and quoting that keep control characters and stray blanks
 * visible in a message.
 */
#include "game/resource_location.h"

#include <gtest/gtest.h>

namespace mcrecipe::game {
namespace {

// The same id can pass or fail by its tags setting: "#minecraft:planks" is accepted under Allowed
// and refused at its '#' under Refused.
struct SpellingCase {
  std::string id;
  Tags tags;
  std::string message;  // empty where the game accepts the id
};

// Positions count from 1 over the whole id, with any '#', namespace and colon included:
// "minecraft:" takes ten characters, so the 'O' of "minecraft:Oak_Planks" is at 11. The first
// colon ends the namespace, so the second one in "a:b:c" is a bad path character at 4.
TEST(ResourceLocationTest, RefusesTheFirstCharacterTheGameRefuses) {
  // In a C++ literal a \x escape takes in every hex digit that follows, so a new row must not put
  // 0-9 or a-f straight after one; "x\x01y" works because y is no hex digit.
  const SpellingCase cases[] = {
      {"minecraft:stick", Tags::Refused, ""},
      {"stick", Tags::Refused, ""},
      {"my-mod.v2:blocks/oak_log_2", Tags::Refused, ""},
      {"#minecraft:planks", Tags::Allowed, ""},
      {"#logs", Tags::Allowed, ""},
      {":stick", Tags::Refused, ""},
      {"Minecraft:Oak_Planks", Tags::Refused,
       "Invalid id Minecraft:Oak_Planks: 'M' at 1 is not allowed in a namespace (a-z 0-9 _ . -)"},
      {"minecraft:Oak_Planks", Tags::Refused,
       "Invalid id minecraft:Oak_Planks: 'O' at 11 is not allowed in a path (a-z 0-9 _ . - /)"},
      {"minecraft:stone button", Tags::Refused,
       "Invalid id minecraft:stone button: ' ' at 16 is not allowed in a path (a-z 0-9 _ . - /)"},
      {"a:b:c", Tags::Refused,
       "Invalid id a:b:c: ':' at 4 is not allowed in a path (a-z 0-9 _ . - /)"},
      {"mod/x:item", Tags::Refused,
       "Invalid id mod/x:item: '/' at 4 is not allowed in a namespace (a-z 0-9 _ . -)"},
      {"#minecraft:planks", Tags::Refused,
       "Invalid id #minecraft:planks: a tag ('#' at 1) cannot stand here"},
      {"##planks", Tags::Allowed,
       "Invalid id ##planks: '#' at 2 is not allowed in a path (a-z 0-9 _ . - /)"},
      {"", Tags::Refused, "Invalid id \"\": the id is empty"},
      {"#", Tags::Allowed, "Invalid id #: the id is empty"},
      {"minecraft:", Tags::Refused, "Invalid id minecraft:: nothing follows the colon"},
      {"minecraft:tab\tx", Tags::Refused,
       "Invalid id \"minecraft:tab\\tx\": '\\t' at 14 is not allowed in a path (a-z 0-9 _ . - /)"},
      {"minecraft:a\nb", Tags::Refused,
       "Invalid id \"minecraft:a\\nb\": '\\n' at 12 is not allowed in a path (a-z 0-9 _ . - /)"},
      {"x\x01y", Tags::Refused,
       "Invalid id \"x\\x01y\": '\\x01' at 2 is not allowed in a path (a-z 0-9 _ . - /)"},
      // Characters are counted, not bytes; an invalid byte is one character and shown escaped.
      {"caf\xC3\xA9:x", Tags::Refused,
       "Invalid id caf\xC3\xA9:x: '\xC3\xA9' at 4 is not allowed in a namespace (a-z 0-9 _ . -)"},
      {"\xC3\xA9\xFF:x", Tags::Refused,
       "Invalid id \"\xC3\xA9\\xff:x\": '\xC3\xA9' at 1 is not allowed in a namespace (a-z 0-9 _ . "
       "-)"},
      {"ok:\xE2\x80\xA8", Tags::Refused,
       "Invalid id \"ok:\\u2028\": '\\u2028' at 4 is not allowed in a path (a-z 0-9 _ . - /)"},
      {"ab:c\xFF", Tags::Refused,
       "Invalid id \"ab:c\\xff\": '\\xff' at 5 is not allowed in a path (a-z 0-9 _ . - /)"},
  };
  for (const SpellingCase& c : cases) {
    const std::optional<SpellingFault> fault = FindSpellingFault(c.id, c.tags);
    // The id is passed as its own argument too, which leaves out the " in ..." part that the next
    // test looks for.
    EXPECT_EQ(fault ? SpellingMessage(c.id, c.id, *fault) : "", c.message) << "[" << c.id << "]";
  }
}

TEST(ResourceLocationTest, NamesTheArgumentThatHoldsTheId) {
  const std::string id = "minecraft:Stick";
  // The position stays relative to the id: 'S' is reported at 11 although it is the 26th character
  // of the whole argument. The result is dereferenced unchecked, so the id here must stay a faulty
  // one.
  EXPECT_EQ(SpellingMessage(id, "minecraft:coal|minecraft:Stick=1",
                            *FindSpellingFault(id, Tags::Allowed)),
            "Invalid id minecraft:Stick in minecraft:coal|minecraft:Stick=1: 'S' at 11 is not "
            "allowed in a path (a-z 0-9 _ . - /)");
}

// A missing namespace and an empty one both become "minecraft", and a leading '#' moves into the
// tag flag instead of the namespace.
TEST(ResourceLocationTest, SplitsIntoNamespaceAndPath) {
  const struct {
    std::string id;
    bool tag;
    std::string nameSpace, path;
  } cases[] = {
      {"minecraft:stick", false, "minecraft", "stick"},
      {"stick", false, "minecraft", "stick"},
      {":stick", false, "minecraft", "stick"},
      {"mymod:gear/copper", false, "mymod", "gear/copper"},
      {"#minecraft:planks", true, "minecraft", "planks"},
      {"#c:ingots", true, "c", "ingots"},
  };
  for (const auto& c : cases) {
    const ResourceLocation location = SplitResourceLocation(c.id);
    EXPECT_EQ(location.tag, c.tag) << c.id;
    EXPECT_EQ(location.nameSpace, c.nameSpace) << c.id;
    EXPECT_EQ(location.path, c.path) << c.id;
  }
}

TEST(PrintableTextTest, KeepsAMessageOnOneLine) {
  // U+0085 and U+2029 can break a line as \r does, so they are escaped while the printable é
  // stays. The backslash is doubled so that typed text cannot be mistaken for an escape.
  EXPECT_EQ(PrintableText("a\\b\r\x7F\xC2\x85\xE2\x80\xA9\xC3\xA9"),
            "a\\\\b\\r\\x7f\\u0085\\u2029\xC3\xA9");
}

// Quotes only where the bare text would hide what was typed; a quote inside them is escaped.
TEST(ShownValueTest, QuotesWhatTheBareTextWouldHide) {
  // A blank at either end calls for quotes, one in the middle does not. A quote mark alone stays
  // bare, as in a"b, but once a tab forces quotes around the text it is escaped.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"1.21.4", "1.21.4"},
      {"1.21.4\r", "\"1.21.4\\r\""},
      {"1.21.4 ", "\"1.21.4 \""},
      {" 1.21.4", "\" 1.21.4\""},
      {"", "\"\""},
      {"a b", "a b"},
      {"a\"b", "a\"b"},
      {"a\"b\t", "\"a\\\"b\\t\""},
      {"a\\b", "a\\\\b"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xFF", "\"\\xff\""},
  };
  for (const auto& [typed, shown] : cases) EXPECT_EQ(ShownValue(typed), shown) << typed;
}

}  // namespace
}  // namespace mcrecipe::game
