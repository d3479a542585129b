#include "text/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/ordered_map.h"

namespace mcrecipe::text {
namespace {

struct ScanCase {
  std::string text;
  std::optional<std::int64_t> value;
};

TEST(ScanIntegerTest, ReadsAsDocumented) {
  const ScanCase cases[] = {
      {"5", 5},
      {" 5", 5},
      {"5 apples", 5},
      {"+4", 4},
      {"007", 7},
      {"-0", 0},
      {"3x", 3},
      {"1.5", 1},
      {"2 3", 2},
      {"1_000", 1},
      {"0x1F", 0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"000000000000000000000000009", 9},
      {"\t\v\f\r 8", 8},
      {"\r8", 8},
      {"\xC2\x85\xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9"
       "\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80-6",
       -6},
      {"", {}},
      {"   ", {}},
      {"+", {}},
      {"-", {}},
      {"- 5", {}},
      {"x5", {}},
      {"_1", {}},
      {"9223372036854775808", {}},
      {"-9223372036854775809", {}},
      {"99999999999999999999", {}},
      {"\n5", {}},
      {" \n5", {}},
      {"\r\n5", {}},
      {"\xC2 5", {}},
      {"\xE2\x80\x8B"
       "5",
       {}},  // U+200B is no white space
      {"++5", {}},
      {"\xEF\xBC\x95", {}},  // a full-width digit is no ASCII digit
  };
  for (const ScanCase& c : cases) EXPECT_EQ(ScanInteger(c.text), c.value) << "[" << c.text << "]";
}

TEST(TrimSpaceTest, RemovesUnicodeWhiteSpaceAtBothEnds) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"a", "a"},
      {" a b ", "a b"},
      {"\xE3\x80\x80"
       "a\xC2\x85",
       "a"},
      {"\xE2\x80\xA8\xE2\x80\xA9x\xE2\x80\x80", "x"},
      {"\xC2\xA0\xC2\xA0", ""},
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},  // U+200B stays
      {"\x85x\xA0", "\x85x\xA0"},          // bare continuation bytes are no white space
      {"\xFF \xFF", "\xFF \xFF"},
      {"x\xE2\x80", "x\xE2\x80"},  // a cut-off sequence at the end stays
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimSpace(text), trimmed) << text;
}

TEST(UpperCaseTest, ExamplesAndInvalidBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"shaped_crafting", "SHAPED_CRAFTING"},
      {"\xC5\xBFhaped", "SHAPED"},               // long s
      {"\xC3\x9F", "\xC3\x9F"},                  // sharp s has no simple upper case
      {"\xC7\x85", "\xC7\x84"},                  // title-case Dž
      {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},  // Deseret, outside the BMP
      {"a\xFF"
       "b",
       "A\xEF\xBF\xBD"
       "B"},
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // one replacement per byte
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is invalid
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong form is invalid
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(UpperCase(text), upper) << text;
}

TEST(DecodeUtf8Test, AcceptsExactlyTheValidSequences) {
  struct Case {
    std::string bytes;
    char32_t codePoint;
    std::size_t length;
    bool valid;
  };
  const Case cases[] = {
      {"A", 'A', 1, true},
      {"\xC2\x80", 0x80, 2, true},
      {"\xDF\xBF", 0x7FF, 2, true},
      {"\xE0\xA0\x80", 0x800, 3, true},
      {"\xED\x9F\xBF", 0xD7FF, 3, true},
      {"\xEE\x80\x80", 0xE000, 3, true},
      {"\xF0\x90\x80\x80", 0x10000, 4, true},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
      {"\x80", 0xFFFD, 1, false},
      {"\xC1\xBF", 0xFFFD, 1, false},      // overlong
      {"\xE0\x9F\xBF", 0xFFFD, 1, false},  // overlong
      {"\xED\xA0\x80", 0xFFFD, 1, false},  // surrogate
      {"\xF0\x8F\xBF\xBF", 0xFFFD, 1, false},
      {"\xF4\x90\x80\x80", 0xFFFD, 1, false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 0xFFFD, 1, false},
      {"\xE2\x82", 0xFFFD, 1, false},  // cut off
      {"\xE2\x28\xA1", 0xFFFD, 1, false},
  };
  for (const Case& c : cases) {
    const DecodedCharacter decoded = DecodeUtf8(c.bytes);
    EXPECT_EQ(decoded.codePoint, c.codePoint) << c.bytes;
    EXPECT_EQ(decoded.length, c.length) << c.bytes;
    EXPECT_EQ(decoded.valid, c.valid) << c.bytes;
  }
}

TEST(FormatIntegerTest, Extremes) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(-2), "-2");
  EXPECT_EQ(FormatInteger(INT64_MAX), "9223372036854775807");
  EXPECT_EQ(FormatInteger(INT64_MIN), "-9223372036854775808");
}

// A small map is searched entry by entry and a large one by hashing; a key written again must
// take the first place of its key on either side of the switch and across it.
TEST(OrderedMapTest, KeepsFirstWrittenOrderAndTheLastValue) {
  struct Entry {
    std::string_view key;
    int value;
  };
  for (const std::size_t distinct : {1u, 15u, 16u, 17u, 40u, 1000u}) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < distinct; ++i)
      keys.push_back("minecraft:item_" + std::to_string(i));
    for (const bool reserved : {false, true}) {
      OrderedMap<Entry, &Entry::key> map;
      if (reserved) Reserve(map, 2 * distinct);
      for (std::size_t i = 0; i < distinct; ++i) Put(map, {keys[i], 0});
      // Every key again, the last first, each with a new value.
      for (std::size_t i = distinct; i-- > 0;) Put(map, {keys[i], static_cast<int>(i) + 1});
      ASSERT_EQ(map.entries.size(), distinct) << distinct;
      for (std::size_t i = 0; i < distinct; ++i) {
        EXPECT_EQ(map.entries[i].key, keys[i]) << distinct << " " << i;
        EXPECT_EQ(map.entries[i].value, static_cast<int>(i) + 1) << distinct << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace mcrecipe::text
