/*
 * Checks the spelling of ids, splits them into their parts and words the error line for a bad one.
 * FindSpellingFault looks up each byte in a table and stops at the first fault, which
 * SpellingMessage then turns into one line. The fault holds a view into the id, so the id's text
 * must outlive it. Text from the user goes into the message through AppendEscaped, which keeps
 * line feeds and control characters from reaching the terminal raw.
 */
#include "game/resource_location.h"

#include <array>
#include <cstdint>

#include "text/text.h"

namespace mcrecipe::game {
namespace {

// Bit 1: a namespace may hold the byte; bit 2: a path may. One load a byte, where the ids of a
// long list are checked.
constexpr std::array<std::uint8_t, 256> Allowed = [] {
  std::array<std::uint8_t, 256> allowed{};
  for (unsigned c = 0; c < 256; ++c) {
    const bool inBoth =
        (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
    // A slash gets the path bit alone. A colon gets neither, so in "a:b:c" the second colon is a
    // fault of the path.
    allowed[c] = static_cast<std::uint8_t>((inBoth ? 3 : 0) | (c == '/' ? 2 : 0));
  }
  return allowed;
}();

// Without the cast, a byte from 0x80 up would be a negative index where char is signed.
bool IsNamespaceCharacter(char c) { return (Allowed[static_cast<unsigned char>(c)] & 1) != 0; }
bool IsPathCharacter(char c) { return (Allowed[static_cast<unsigned char>(c)] & 2) != 0; }

// The character at `offset` as the fault names it.
SpellingFault CharacterFault(std::string_view id, std::size_t offset, bool inNamespace) {
  // `offset` counts bytes from 0 and `position` characters from 1: in "minecraft:Stone" the S has
  // offset 10 and position 11.
  std::size_t position = 1;
  for (std::size_t at = 0; at < offset; ++position) at += text::DecodeUtf8(id.substr(at)).length;
  // Takes the whole character, so that one of several bytes is not cut in the message.
  const std::size_t length = text::DecodeUtf8(id.substr(offset)).length;
  return {SpellingFault::Character, inNamespace, offset, position, id.substr(offset, length)};
}

void AppendHexEscape(std::string& out, const char* prefix, unsigned value, int digits) {
  constexpr char Hex[] = "0123456789abcdef";
  out += prefix;
  // Highest digit first, leading zeros kept: 0x1b with two digits gives "1b", and 7 gives "07".
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += Hex[(value >> shift) & 0xF];
}

}  // namespace

std::optional<SpellingFault> FindSpellingFault(std::string_view id, Tags tags) {
  // Comes before the test for emptiness, so a lone "#" is a Tag fault where tags are refused and
  // an Empty one elsewhere.
  if (tags == Tags::Refused && id.starts_with('#')) {
    return SpellingFault{SpellingFault::Tag, false, 0, 1, id.substr(0, 1)};
  }
  const std::size_t start = id.starts_with('#') ? 1 : 0;
  if (id.size() == start) return SpellingFault{SpellingFault::Empty, false, 0, 0, {}};
  const std::size_t colon = id.find(':', start);
  const std::size_t pathStart = colon == std::string_view::npos ? start : colon + 1;
  // Ends before the colon, and does nothing when there is none, as pathStart then equals start.
  // For "#a:b" start is 1 and pathStart 3, so only the byte at 1 is tested. An empty namespace, as
  // in ":stone", passes.
  for (std::size_t at = start; at < pathStart - (pathStart > start ? 1 : 0); ++at) {
    if (!IsNamespaceCharacter(id[at])) return CharacterFault(id, at, true);
  }
  if (pathStart == id.size()) {
    return SpellingFault{SpellingFault::EmptyPath, false, id.size(), 0, {}};
  }
  for (std::size_t at = pathStart; at < id.size(); ++at) {
    if (!IsPathCharacter(id[at])) return CharacterFault(id, at, false);
  }
  return {};
}

// Checks nothing itself. "stone" and ":stone" both get the default namespace, and
// "#minecraft:logs" gives a tag with the path "logs". The path is a view into the caller's text.
ResourceLocation SplitResourceLocation(std::string_view id) {
  const bool tag = id.starts_with('#');
  if (tag) id.remove_prefix(1);
  const std::size_t colon = id.find(':');
  if (colon == std::string_view::npos) return {tag, DefaultNamespace, id};
  const std::string_view nameSpace = id.substr(0, colon);
  return {tag, nameSpace.empty() ? DefaultNamespace : nameSpace, id.substr(colon + 1)};
}

namespace {

// Appends `text` escaped; whether any of it was a character that a terminal would not show.
bool AppendEscaped(std::string& out, std::string_view text, bool quoted) {
  // Found by comparing lengths: a tab is one byte but is written as two, so it counts as hidden.
  bool hidden = false;
  while (!text.empty()) {
    const text::DecodedCharacter decoded = text::DecodeUtf8(text);
    const char32_t c = decoded.codePoint;
    const std::size_t before = out.size();
    if (!decoded.valid) {
      AppendHexEscape(out, "\\x", static_cast<unsigned char>(text[0]), 2);
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '"' && quoted) {
      out += "\\\"";
    } else if (c < 0x20 || c == 0x7F) {
      AppendHexEscape(out, "\\x", static_cast<unsigned>(c), 2);
    } else if ((c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029) {
      AppendHexEscape(out, "\\u", static_cast<unsigned>(c), 4);
    } else {
      out += text.substr(0, decoded.length);
    }
    // A doubled backslash or an escaped quote shows the character itself.
    hidden |= c != '\\' && c != '"' && out.size() - before != decoded.length;
    text.remove_prefix(decoded.length);
  }
  return hidden;
}

// Only the space matters here: a tab or line feed at either end already counts as hidden.
bool IsBlank(char c) { return c == ' '; }

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  AppendEscaped(out, text, false);
  return out;
}

std::string ShownValue(std::string_view text) {
  std::string out;
  const bool hidden = AppendEscaped(out, text, false);
  // Text is shown bare only if its limits are plain to see; the test for emptiness must precede
  // front() and back(). Otherwise it is escaped afresh, since quotes inside now need a backslash:
  // a"b stays as it is, but with a leading space it becomes " a\"b".
  if (!hidden && !text.empty() && !IsBlank(text.front()) && !IsBlank(text.back())) return out;
  out = '"';
  AppendEscaped(out, text, true);
  return out += '"';
}

std::string SpellingMessage(std::string_view id, std::string_view argument,
                            const SpellingFault& fault) {
  std::string line = "Invalid id ";
  line += ShownValue(id);
  // The argument is added only where it says more than the id, as when the id is just a part of
  // it.
  if (argument != id) {
    line += " in ";
    line += ShownValue(argument);
  }
  switch (fault.kind) {
    case SpellingFault::Empty: return line += ": the id is empty";
    case SpellingFault::EmptyPath: return line += ": nothing follows the colon";
    case SpellingFault::Tag: return line += ": a tag ('#' at 1) cannot stand here";
    // Only this kind goes on to the ending below, as in "Invalid id Stone: 'S' at 1 is not allowed
    // in a path (a-z 0-9 _ . - /)".
    case SpellingFault::Character: break;
  }
  line += ": '";
  line += PrintableText(fault.character);
  line += "' at ";
  line += std::to_string(fault.position);
  return line += fault.inNamespace ? " is not allowed in a namespace (a-z 0-9 _ . -)"
                                   : " is not allowed in a path (a-z 0-9 _ . - /)";
}

}  // namespace mcrecipe::game
