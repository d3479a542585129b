// Plain reference forms of the text rules, written for the fuzz targets to compare against: slow
// and obvious on purpose, sharing no code with the tool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mcrecipe::fuzz {

// The line feed is missing because trimming removes it but scanning fails on it, so callers handle
// it themselves. No entry begins or ends with another, so their order does not matter.
inline const std::vector<std::string_view>& ScanSpaces() {
  static const std::vector<std::string_view> spaces = {
      "\t",           "\v",           "\f",           "\r",           " ",
      "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
      "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
      "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
      "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
  return spaces;
}

inline std::size_t SpaceAtStart(std::string_view text, bool lineFeedCounts) {
  if (lineFeedCounts && text.starts_with("\n")) return 1;
  for (const std::string_view space : ScanSpaces()) {
    if (text.starts_with(space)) return space.size();
  }
  return 0;
}

inline std::size_t SpaceAtEnd(std::string_view text) {
  if (text.ends_with("\n")) return 1;
  for (const std::string_view space : ScanSpaces()) {
    if (text.ends_with(space)) return space.size();
  }
  return 0;
}

// Removes one space character at a time, whole sequences only; a text of nothing but spaces ends
// up empty.
inline std::string_view ReferenceTrim(std::string_view text) {
  while (std::size_t n = SpaceAtStart(text, true)) text.remove_prefix(n);
  while (std::size_t n = SpaceAtEnd(text)) text.remove_suffix(n);
  return text;
}

// Text after the digits is ignored: " +12x" gives 12. Without a digit the result is empty.
inline std::optional<std::int64_t> ReferenceScan(std::string_view text) {
  for (;;) {
    // A line feed ends the scan instead of being skipped: "\n5" fails, while "\r5" gives 5.
    if (text.starts_with("\n") || text.starts_with("\r\n")) return {};
    const std::size_t n = SpaceAtStart(text, false);
    if (n == 0) break;
    text.remove_prefix(n);
  }
  bool negative = false;
  if (text.starts_with("+") || text.starts_with("-")) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  __int128 value = 0;
  bool any = false;
  while (!text.empty() && text[0] >= '0' && text[0] <= '9') {
    // Growth stops once the value reaches 2^70, so a long run of digits cannot overflow __int128
    // and still fails the range check below.
    if (value < (static_cast<__int128>(1) << 70)) value = value * 10 + (text[0] - '0');
    text.remove_prefix(1);
    any = true;
  }
  if (!any) return {};
  if (negative) value = -value;
  // Checked after the sign is applied, so -9223372036854775808 passes while the same digits
  // without the minus fail.
  if (value < INT64_MIN || value > INT64_MAX) return {};
  return static_cast<std::int64_t>(value);
}

}  // namespace mcrecipe::fuzz
