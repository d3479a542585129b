/*
 * Decodes JSON strings, checks the recipe layout and replaces invalid UTF-8, without building a
 * tree. IsRecipeLayout runs a recursive Reader over the text, whose methods share one cursor,
 * `pos`, and append decoded strings, keys and values alike, to the caller's vector. Strings go
 * through ReadJsonString, which moves the same cursor by reference. It and Sanitised both rest on
 * ValidSequenceLength, so they agree on which bytes are valid. After a failed check the cursor and
 * the vector may be left part way.
 */
#include "json_check.h"

namespace mcrecipe::fuzz {
namespace {

// Writes the shortest form: 0xE9 becomes the two bytes C3 A9. Surrogates are not checked here; the
// caller refuses them first.
void PutUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Length of the valid UTF-8 sequence at the start of `s`, by the table of well-formed byte
// sequences; 0 when there is none.
std::size_t ValidSequenceLength(std::string_view s) {
  // `s` must hold at least one byte, since `b(0)` is read without a bounds check. `in` does check
  // its index, so a sequence cut short gives 0.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto in = [&](std::size_t i, unsigned lo, unsigned hi) {
    return i < s.size() && b(i) >= lo && b(i) <= hi;
  };
  if (b(0) <= 0x7F) return 1;
  // C0 and C1 are left out because they could only spell values below 0x80 in a longer form. The
  // lower bounds A0 after E0 and 90 after F0 shut out overlong forms in the same way.
  if (b(0) >= 0xC2 && b(0) <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
  if (b(0) == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  if ((b(0) >= 0xE1 && b(0) <= 0xEC) || b(0) == 0xEE || b(0) == 0xEF)
    return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  // Stopping at 9F keeps out the surrogates D800 to DFFF.
  if (b(0) == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (b(0) == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  if (b(0) >= 0xF1 && b(0) <= 0xF3)
    return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  // Stopping at 8F keeps the value at or below U+10FFFF.
  if (b(0) == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  return 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;  // the writer uses lower case only
}

struct Reader {
  std::string_view text;
  std::size_t pos = 0;
  std::vector<std::string>& strings;

  // Moves `pos` only on a match, so optional parts can be tried in turn. `pos` must not pass the
  // end of the text, where substr would throw.
  bool Take(std::string_view expected) {
    if (text.substr(pos, expected.size()) != expected) return false;
    pos += expected.size();
    return true;
  }

  bool NewLine(int depth) {
    return Take("\n") && Take(std::string(4 * static_cast<std::size_t>(depth), ' '));
  }

  bool String() {
    std::optional<std::string> value = ReadJsonString(text, pos);
    if (!value) return false;
    strings.push_back(*value);
    return true;
  }

  bool Digits() {
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    return pos != start;
  }

  // A JSON number: the writer's integers, and the numbers of components as they were given.
  bool Number() {
    const std::size_t start = pos;
    Take("-");
    const std::size_t digits = pos;
    if (!Digits()) return false;
    // `digits` lies after the sign, so "-01" fails like "01", while "0.5" passes because its digit
    // run is just "0".
    if (text[digits] == '0' && pos - digits > 1) return false;  // no leading zeros
    const bool integer = !Take(".");
    if (!integer && !Digits()) return false;
    if (Take("e") || Take("E")) {
      if (!Take("+")) Take("-");
      if (!Digits()) return false;
      return true;
    }
    // Only a bare "-0" is refused: "-0.0" has a fraction, and "-0e1" has already returned above.
    return !integer || text.substr(start, pos - start) != "-0";
  }

  // `depth` is the level of the line that holds the closing bracket; the contents sit one level
  // deeper. After a comma another entry must follow, so a trailing comma fails.
  bool Container(char open, char close, bool members, int depth) {
    if (!Take(std::string(1, open))) return false;
    if (Take(std::string(1, close))) return true;
    do {
      if (!NewLine(depth + 1)) return false;
      if (members && !(String() && Take(": "))) return false;
      if (!Value(depth + 1)) return false;
    } while (Take(","));
    return NewLine(depth) && Take(std::string(1, close));
  }

  bool Value(int depth) {
    if (pos >= text.size()) return false;
    switch (text[pos]) {
      case '{': return Container('{', '}', true, depth);
      case '[': return Container('[', ']', false, depth);
      case '"': return String();
      case 't': return Take("true");
      case 'f': return Take("false");
      case 'n': return Take("null");
      default: return Number();
    }
  }
};

}  // namespace

std::optional<std::string> ReadJsonString(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || text[pos] != '"') return {};
  std::string value;
  for (++pos; pos < text.size();) {
    const char c = text[pos];
    if (c == '"') {
      ++pos;
      return value;
    }
    if (c == '\\') {
      if (pos + 1 >= text.size()) return {};
      const char e = text[pos + 1];
      pos += 2;
      switch (e) {
        case '"': value += '"'; break;
        case '\\': value += '\\'; break;
        case 'b': value += '\b'; break;
        case 'f': value += '\f'; break;
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case 'u': {
          if (pos + 4 > text.size()) return {};
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(text[pos++]);
            if (digit < 0) return {};
            code = code * 16 + static_cast<unsigned>(digit);
          }
          if (code >= 0xD800 && code <= 0xDFFF) return {};  // the writer never splits a pair
          PutUtf8(value, code);
          break;
        }
        default: return {};
      }
      continue;
    }
    const std::size_t length = ValidSequenceLength(text.substr(pos));
    if (length == 0) return {};  // the writer must never let an invalid byte through
    const std::string_view sequence = text.substr(pos, length);
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as control characters. The two sequences are U+2028 and U+2029.
    if (static_cast<unsigned char>(c) < 0x20 || c == '<' || c == '>' || c == '&' ||
        sequence == "\xE2\x80\xA8" || sequence == "\xE2\x80\xA9") {
      return {};  // these must be escaped
    }
    value += sequence;
    pos += length;
  }
  return {};
}

bool IsRecipeLayout(std::string_view text, std::vector<std::string>& strings) {
  Reader reader{text, 0, strings};
  // Value would also accept an array or a plain value, hence the test for "{" first. Taking one
  // line feed and then requiring the end refuses a second one.
  return text.starts_with("{") && reader.Value(0) && reader.Take("\n") && reader.pos == text.size();
}

// An invalid sequence is replaced byte by byte, so the cut-off pair E2 80 gives two replacement
// characters, not one.
std::string Sanitised(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const std::size_t length = ValidSequenceLength(bytes);
    if (length == 0) {
      text += "\xEF\xBF\xBD";
      bytes.remove_prefix(1);
    } else {
      text += bytes.substr(0, length);
      bytes.remove_prefix(length);
    }
  }
  return text;
}

}  // namespace mcrecipe::fuzz
