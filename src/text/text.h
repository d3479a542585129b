// UTF-8 text operations on byte strings that may hold any bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/text_buffer.h"

namespace mcrecipe::text {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

struct DecodedCharacter {
  char32_t codePoint;  // ReplacementCharacter when the byte starts no valid sequence
  std::size_t length;  // bytes taken: 1 for a byte that starts no valid sequence
  bool valid;
};

/// Decodes the character at the start of a non-empty `text` by Unicode's rules: no overlong forms,
/// no surrogates, nothing above U+10FFFF.
DecodedCharacter DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

/// Unicode simple upper-case mapping of each character; each invalid byte becomes U+FFFD.
std::string UpperCase(std::string_view text);

/// `text` without the Unicode White_Space characters at its start and end.
std::string_view TrimSpace(std::string_view text);

/// Reads a signed 64-bit decimal integer from the start of `text` after leading white space
/// other than a line feed; whatever follows the digits is ignored. Empty when there is no number,
/// when a line feed stands in the leading white space, or when it is out of range.
std::optional<std::int64_t> ScanInteger(std::string_view text);

void AppendInteger(TextBuffer& out, std::int64_t value);
std::string FormatInteger(std::int64_t value);

}  // namespace mcrecipe::text
