/*
 * Turns JSON text into a tree of JsonValue and writes such a tree back as text. A Reader walks the
 * text once by recursive descent: ReadValue picks a method by the next character, and the methods
 * for objects and arrays call it again for what they hold. They share the offset, the line count
 * and the first error, which Read hands back beside whatever was built. Keys keep their order and
 * their duplicates, and numbers their spelling, so a caller sees the file as it was written.
 */
#include "pack/json_tree.h"

#include <utility>

#include "text/text.h"

namespace mcrecipe::pack {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What stands at a position, as an error names it.
std::string Found(std::string_view rest) {
  if (rest.empty()) return "the end of the file";
  const auto byte = static_cast<unsigned char>(rest[0]);
  // Tested before decoding, since a control character is valid UTF-8 and would otherwise be put
  // raw into the message.
  if (byte < 0x20 || byte == 0x7f) return "a control character";
  const text::DecodedCharacter c = text::DecodeUtf8(rest);
  if (!c.valid) return "a byte that is not UTF-8";
  std::string quoted(1, '\'');
  quoted.append(rest.substr(0, c.length));
  quoted += '\'';
  return quoted;
}

// Strings hold no raw line feed, so lines are counted where blanks are skipped alone.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  JsonReading Read() {
    JsonReading reading;
    // Caught here to be named, as ReadValue would report it as a mere unexpected character, and
    // one that does not show on a screen.
    if (text_.starts_with("\xEF\xBB\xBF")) {
      Fail("the file starts with a byte order mark, which JSON does not allow");
    } else {
      SkipBlanks();
      ReadValue(reading.root, 0);
      if (!error_) {
        SkipBlanks();
        // The document is one value, so in "{} {}" the second pair of braces is an error.
        if (offset_ < text_.size()) Fail("text after the end of the value: " + Found(Rest()));
      }
    }
    reading.error = std::move(error_);
    return reading;
  }

 private:
  std::string_view Rest() const { return text_.substr(offset_); }
  bool AtEnd() const { return offset_ >= text_.size(); }
  // Gives '\0' at the end, which starts nothing in JSON, so callers can compare without testing
  // for the end first.
  char Peek() const { return AtEnd() ? '\0' : text_[offset_]; }
  // Lines and columns count from 1, and columns count bytes: offset 12 on a line that starts at 10
  // is column 3.
  Position Here() const { return {line_, static_cast<int>(offset_ - lineStart_) + 1}; }

  void Fail(std::string message) {
    // The first error stands. Callers may fail again while they return, and those later messages
    // would describe a consequence, not the cause.
    if (!error_) error_ = JsonError{Here(), std::move(message)};
  }
  void Expected(std::string_view what) {
    if (Rest().starts_with("//") || Rest().starts_with("/*")) {
      Fail("a comment, which JSON does not allow");
    } else {
      Fail("expected " + std::string(what) + ", found " + Found(Rest()));
    }
  }

  void SkipBlanks() {
    while (!AtEnd()) {
      const char c = text_[offset_];
      if (c == '\n') {
        ++line_;
        lineStart_ = offset_ + 1;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++offset_;
    }
  }

  bool Consume(std::string_view word) {
    if (!Rest().starts_with(word)) return false;
    offset_ += word.size();
    return true;
  }

  void ReadValue(JsonValue& value, int depth) {
    value.position = Here();
    switch (Peek()) {
      case '{': return ReadObject(value, depth + 1);
      case '[': return ReadArray(value, depth + 1);
      case '"': value.type = JsonType::String; return ReadString(value.text);
      case 't':
      case 'f':
      case 'n': return ReadWord(value);
      default:
        if (Peek() == '-' || IsDigit(Peek())) return ReadNumber(value);
        Expected("a value");
    }
  }

  void ReadWord(JsonValue& value) {
    // A null sets nothing and relies on a new value being of type Null. What follows a word is
    // left to the caller, so "truex" fails there at the x.
    if (Consume("true")) {
      value.type = JsonType::Boolean;
      value.boolean = true;
    } else if (Consume("false")) {
      value.type = JsonType::Boolean;
    } else if (!Consume("null")) {
      Expected("a value");
    }
  }

  // The literal is kept as written, so that no number is rounded or overflows.
  void ReadNumber(JsonValue& value) {
    const std::size_t start = offset_;
    Consume("-");
    // A leading zero ends the whole part: of "01" only the 0 is taken, and the caller then fails
    // at the 1.
    if (!Consume("0") && !ReadDigits()) return Expected("a digit");
    if (Consume(".") && !ReadDigits()) return Expected("a digit after '.'");
    if (Peek() == 'e' || Peek() == 'E') {
      ++offset_;
      if (!Consume("+")) Consume("-");
      if (!ReadDigits()) return Expected("a digit of the exponent");
    }
    value.type = JsonType::Number;
    value.text = std::string(text_.substr(start, offset_ - start));
  }

  bool ReadDigits() {
    const std::size_t start = offset_;
    while (IsDigit(Peek())) ++offset_;
    return offset_ > start;
  }

  // Bounds the recursion, so that deep nesting ends in an error and not in an exhausted stack. The
  // outermost object or list is level 1, and level MaxJsonDepth is still read.
  bool Deeper(int depth) {
    if (depth <= MaxJsonDepth) return true;
    Fail("nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    return false;
  }

  void ReadObject(JsonValue& value, int depth) {
    value.type = JsonType::Object;
    if (!Deeper(depth)) return;
    ++offset_;
    SkipBlanks();
    if (Consume("}")) return;
    for (;;) {
      JsonMember& member = value.members.emplace_back();
      member.keyPosition = Here();
      // The new member is counted already, so more than one means that a comma came before this
      // brace.
      if (Peek() == '}' && value.members.size() > 1) return TrailingComma();
      if (Peek() != '"') return Expected("a key");
      ReadString(member.key);
      SkipBlanks();
      if (!Consume(":")) return Expected("':'");
      SkipBlanks();
      ReadValue(member.value, depth);
      // ReadString and ReadValue return nothing, so a failure shows in error_ alone. This test
      // also ends the loop after a key that failed but was followed by a colon.
      if (error_) return;
      SkipBlanks();
      if (Consume("}")) return;
      if (!Consume(",")) return Expected("',' or '}'");
      SkipBlanks();
    }
  }

  void ReadArray(JsonValue& value, int depth) {
    value.type = JsonType::Array;
    if (!Deeper(depth)) return;
    ++offset_;
    SkipBlanks();
    if (Consume("]")) return;
    for (;;) {
      if (Peek() == ']' && !value.elements.empty()) return TrailingComma();
      ReadValue(value.elements.emplace_back(), depth);
      if (error_) return;
      SkipBlanks();
      if (Consume("]")) return;
      if (!Consume(",")) return Expected("',' or ']'");
      SkipBlanks();
    }
  }

  void TrailingComma() {
    std::string message = "a comma before '";
    message += Peek();
    Fail(message + "', which JSON does not allow");
  }

  void ReadString(std::string& out) {
    ++offset_;
    for (;;) {
      if (AtEnd()) return Expected("'\"' to end the text");
      const auto byte = static_cast<unsigned char>(text_[offset_]);
      if (byte == '"') {
        ++offset_;
        return;
      }
      if (byte < 0x20) return Fail("a control character in a text, where JSON needs an escape");
      if (byte == '\\') {
        if (!ReadEscape(out)) return;
        continue;
      }
      const text::DecodedCharacter c = text::DecodeUtf8(Rest());
      if (!c.valid) return Fail("a byte that is not UTF-8");
      out.append(text_.substr(offset_, c.length));
      offset_ += c.length;
    }
  }

  bool ReadEscape(std::string& out) {
    ++offset_;
    const char c = Peek();
    constexpr std::string_view escapes = "\"\\/bfnrt";
    // Matches `escapes` place by place: 'n' is at index 5 there, and the line feed at index 5
    // here. The two must change together.
    constexpr std::string_view meanings = "\"\\/\b\f\n\r\t";
    if (const std::size_t index = escapes.find(c); c != '\0' && index != escapes.npos) {
      out += meanings[index];
      ++offset_;
      return true;
    }
    if (c != 'u') {
      // Steps back to the backslash, so that the error points to the start of the escape.
      --offset_;
      Fail("an escape that JSON does not have: " + Found(Rest().substr(0, 2)));
      return false;
    }
    return ReadUnicodeEscape(out);
  }

  // "\uXXXX", and for a character beyond the first plane the two halves of its surrogate pair.
  bool ReadUnicodeEscape(std::string& out) {
    // The offset is on the 'u', so this is the backslash before it, where LoneSurrogate puts its
    // error.
    const std::size_t start = offset_ - 1;
    ++offset_;
    char32_t first = 0;
    if (!ReadHex(first)) return false;
    char32_t codePoint = first;
    if (first >= 0xD800 && first <= 0xDBFF) {
      char32_t second = 0;
      // If ReadHex fails, its own error stands, as Fail keeps the first, and LoneSurrogate then
      // merely returns false.
      if (!Consume("\\u") || !ReadHex(second) || second < 0xDC00 || second > 0xDFFF) {
        return LoneSurrogate(start);
      }
      // Each half carries ten bits. For D83D and DE00, in hexadecimal, 3D shifted is F400; plus
      // 200 and 10000 that makes 1F600.
      codePoint = 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    } else if (first >= 0xDC00 && first <= 0xDFFF) {
      return LoneSurrogate(start);
    }
    text::AppendUtf8(out, codePoint);
    return true;
  }

  // Builds on `value`, which must start at 0: "0041" gives 0, 0, 4 and then 65. Exactly four
  // digits are read, so a fifth is ordinary text.
  bool ReadHex(char32_t& value) {
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(Peek());
      if (digit < 0) {
        Expected("a hexadecimal digit");
        return false;
      }
      value = value * 16 + static_cast<char32_t>(digit);
      ++offset_;
    }
    return true;
  }

  bool LoneSurrogate(std::size_t start) {
    offset_ = start;
    Fail("a \\u escape of half a surrogate pair, which is no character");
    return false;
  }

  std::string_view text_;
  std::size_t offset_ = 0;
  std::size_t lineStart_ = 0;
  int line_ = 1;
  std::optional<JsonError> error_;
};

void WriteMembers(text::JsonWriter& writer, const std::vector<JsonMember>& members) {
  text::BeginObject(writer);
  for (const JsonMember& member : members) {
    text::WriteKey(writer, member.key);
    WriteJsonTree(writer, member.value);
  }
  text::EndObject(writer);
}

}  // namespace

// The first member of that name wins where there are several. A value without members gives null,
// so callers may ask without testing the type.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const JsonMember& member : members) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

JsonReading ReadJsonTree(std::string_view text) { return Reader(text).Read(); }

void WriteJsonTree(text::JsonWriter& writer, const JsonValue& value) {
  switch (value.type) {
    case JsonType::Null: return text::WriteNull(writer);
    case JsonType::Boolean: return text::WriteBoolean(writer, value.boolean);
    case JsonType::Number: return text::WriteNumber(writer, value.text);
    case JsonType::String: return text::WriteString(writer, value.text);
    case JsonType::Object: return WriteMembers(writer, value.members);
    case JsonType::Array:
      text::BeginArray(writer);
      for (const JsonValue& element : value.elements) WriteJsonTree(writer, element);
      return text::EndArray(writer);
  }
}

std::string JsonTreeText(const JsonValue& root) {
  text::JsonWriter writer;
  WriteJsonTree(writer, root);
  text::EndDocument(writer);
  return text::Take(writer.text);
}

// The names carry their article because they stand inside sentences such as "must be a string, not
// a list".
std::string_view TypeName(JsonType type) {
  switch (type) {
    case JsonType::Null: return "null";
    case JsonType::Boolean: return "a boolean";
    case JsonType::Number: return "a number";
    case JsonType::String: return "a string";
    case JsonType::Array: return "a list";
    case JsonType::Object: return "an object";
  }
  return "";  // not reached: every type has its case
}

}  // namespace mcrecipe::pack
