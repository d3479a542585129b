#include "text/text.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace mcrecipe::text {
namespace {

struct CaseMapping {
  char32_t from;
  char32_t to;
};

// Generated from ICU's u_toupper by tools/upper_table_generator.cc, sorted by `from`: the tool
// needs the simple mapping only, and linking ICU itself would cost every start of the tool far
// more than a lookup. A test regenerates it and fails on any difference.
constexpr CaseMapping UpperMappings[] = {
#include "text/upper_table.inc"
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The Unicode White_Space set; the integer scan treats the line feed apart.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// A printable ASCII character other than the blank. No white space begins or ends with such a
// byte, which lets the usual identifiers and numbers skip the decoding.
bool IsPlainAscii(char byte) { return byte > ' ' && byte < 0x7F; }

// The white-space character that ends `text`, if any: its byte length, else 0. Every such
// character is one valid sequence of at most three bytes, so trying each length suffices.
std::size_t WhiteSpaceLengthAtEnd(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const DecodedCharacter c = DecodeUtf8(text.substr(text.size() - length));
    if (c.valid && c.length == length) return IsWhiteSpace(c.codePoint) ? length : 0;
  }
  return 0;
}

char32_t UpperCaseOf(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
  const auto* mapping =
      std::lower_bound(std::begin(UpperMappings), std::end(UpperMappings), c,
                       [](const CaseMapping& m, char32_t value) { return m.from < value; });
  return mapping != std::end(UpperMappings) && mapping->from == c ? mapping->to : c;
}

}  // namespace

DecodedCharacter DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  const DecodedCharacter invalid{ReplacementCharacter, 1, false};
  std::size_t length = 0;
  char32_t codePoint = 0;
  unsigned char low = 0x80;   // bounds of the second byte exclude overlong forms, surrogates
  unsigned char high = 0xBF;  // and everything above U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return invalid;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return invalid;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return invalid;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  return {codePoint, length, true};
}

void AppendUtf8(std::string& out, char32_t c) {
  const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
  }
}

std::string UpperCase(std::string_view text) {
  // Most words are ASCII: one pass over the bytes, no growing, until a byte that is not.
  std::string upper(text);
  std::size_t ascii = 0;
  for (; ascii < upper.size() && static_cast<unsigned char>(upper[ascii]) < 0x80; ++ascii) {
    char& c = upper[ascii];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  if (ascii == upper.size()) return upper;
  upper.resize(ascii);
  text.remove_prefix(ascii);
  while (!text.empty()) {
    if (static_cast<unsigned char>(text.front()) < 0x80) {
      const char c = text.front();
      upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
      text.remove_prefix(1);
      continue;
    }
    const DecodedCharacter c = DecodeUtf8(text);
    AppendUtf8(upper, UpperCaseOf(c.codePoint));
    text.remove_prefix(c.length);
  }
  return upper;
}

std::string_view TrimSpace(std::string_view text) {
  if (!text.empty() && IsPlainAscii(text.front()) && IsPlainAscii(text.back())) return text;
  while (!text.empty()) {
    const DecodedCharacter c = DecodeUtf8(text);
    if (!c.valid || !IsWhiteSpace(c.codePoint)) break;
    text.remove_prefix(c.length);
  }
  while (const std::size_t length = WhiteSpaceLengthAtEnd(text)) text.remove_suffix(length);
  return text;
}

std::optional<std::int64_t> ScanInteger(std::string_view text) {
  const bool startsPlain = !text.empty() && IsPlainAscii(text.front());
  while (!startsPlain && !text.empty()) {
    const DecodedCharacter c = DecodeUtf8(text);
    if (c.codePoint == '\n' || (c.codePoint == '\r' && text.substr(1, 1) == "\n")) return {};
    if (!c.valid || !IsWhiteSpace(c.codePoint)) break;
    text.remove_prefix(c.length);
  }
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  // The magnitude is gathered unsigned so that the smallest integer, whose magnitude exceeds the
  // largest, is read exactly.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  std::size_t digits = 0;
  for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
    const auto digit = static_cast<std::uint64_t>(text[digits] - '0');
    if (magnitude > (limit - digit) / 10) return {};
    magnitude = magnitude * 10 + digit;
  }
  if (digits == 0) return {};
  if (negative) return static_cast<std::int64_t>(0 - magnitude);
  return static_cast<std::int64_t>(magnitude);
}

namespace {

std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::size_t DecimalLength(std::int64_t value) {
  std::size_t length = value < 0 ? 2 : 1;
  for (std::uint64_t rest = Magnitude(value); rest >= 10; rest /= 10) ++length;
  return length;
}

// Writes `value` in decimal so that it ends at `end`, DecimalLength(value) bytes.
void WriteDecimalEndingAt(char* end, std::int64_t value) {
  std::uint64_t magnitude = Magnitude(value);
  do {
    *--end = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--end = '-';
}

}  // namespace

void AppendInteger(TextBuffer& out, std::int64_t value) {
  const std::size_t length = DecimalLength(value);
  WriteDecimalEndingAt(Room(out, length) + length, value);
  out.size += length;
}

std::string FormatInteger(std::int64_t value) {
  std::string text(DecimalLength(value), '0');
  WriteDecimalEndingAt(text.data() + text.size(), value);
  return text;
}

}  // namespace mcrecipe::text
