// The compiled-in upper-case table against ICU, on the build machine: every code point, so that a
// table that an ICU update would change cannot stay unnoticed.
#include <unicode/uchar.h>

#include <gtest/gtest.h>

#include "text/text.h"

namespace mcrecipe::text {
namespace {

TEST(UpperCaseTest, MatchesIcuForEveryCodePoint) {
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // no UTF-8 form
    std::string text;
    AppendUtf8(text, static_cast<char32_t>(c));
    std::string expected;
    AppendUtf8(expected, static_cast<char32_t>(u_toupper(c)));
    ASSERT_EQ(UpperCase(text), expected) << "U+" << std::hex << c;
  }
}

}  // namespace
}  // namespace mcrecipe::text
