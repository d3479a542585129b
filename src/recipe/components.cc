#include "recipe/components.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sys.h"
#include "text/text.h"

namespace mcrecipe::recipe {
namespace {

using Json = nlohmann::json;

// Walks the text byte by byte and counts the bytes the parser has read, so that a refusal met in
// the middle of the document can say where it stands.
struct CountingIterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at;
  std::size_t* read;

  reference operator*() const { return *at; }
  CountingIterator& operator++() {
    ++at;
    ++*read;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at == other.at; }
};

bool IsNamespaceCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

// "ns:path" or "path", as the game reads a resource location; "!" before it removes a component.
bool IsComponentId(std::string_view key) {
  if (key.starts_with('!')) key.remove_prefix(1);
  const std::size_t colon = key.find(':');
  const std::string_view space = colon == std::string_view::npos ? "" : key.substr(0, colon);
  const std::string_view path = colon == std::string_view::npos ? key : key.substr(colon + 1);
  if (path.empty()) return false;
  for (const char c : space) {
    if (!IsNamespaceCharacter(c)) return false;
  }
  for (const char c : path) {
    if (!IsNamespaceCharacter(c) && c != '/') return false;
  }
  return true;
}

// What is no object of components, carried out of the parser to the one place that decides what
// a refusal does.
struct Refusal {
  std::string message;
};

// The parser's events written as they come, so the object keeps the order it was given in. Where
// `refuse` is set, what is no object of components ends the process; the writer is then only a
// check.
class ComponentWriter : public nlohmann::json_sax<Json> {
 public:
  ComponentWriter(text::JsonWriter& writer, std::size_t& read) : writer_(writer), read_(read) {}

  bool null() override {
    return Value([&] { text::WriteNull(writer_); });
  }
  bool boolean(bool value) override {
    return Value([&] { text::WriteBoolean(writer_, value); });
  }
  bool number_integer(std::int64_t value) override {
    return Value([&] { text::WriteInteger(writer_, value); });
  }
  bool number_unsigned(std::uint64_t value) override {
    return Value([&] {
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      text::WriteNumber(writer_, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    });
  }
  bool number_float(double, const std::string& literal) override {
    return Value([&] { text::WriteNumber(writer_, literal); });
  }
  bool string(std::string& value) override {
    return Value([&] { text::WriteString(writer_, value); });
  }
  bool binary(binary_t&) override { return false; }  // not in JSON text
  bool start_object(std::size_t) override {
    text::BeginObject(writer_);
    ++depth_;
    return true;
  }
  bool key(std::string& key) override {
    if (depth_ == 1 && !IsComponentId(key)) {
      Refuse({"\"", key, "\" is no component id (NAMESPACE:PATH, or ! before it to remove one)"});
    }
    text::WriteKey(writer_, key);
    return true;
  }
  bool end_object() override {
    --depth_;
    text::EndObject(writer_);
    return true;
  }
  bool start_array(std::size_t) override {
    return Value([&] {
      text::BeginArray(writer_);
      ++depth_;
    });
  }
  bool end_array() override {
    --depth_;
    text::EndArray(writer_);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error …": the
    // reason alone, after the byte where the parser stood.
    const std::string_view what = error.what();
    const std::size_t column = what.find("column ");
    const std::size_t reason = what.find(": ", column == std::string_view::npos ? 0 : column);
    read_ = position;
    Refuse({reason == std::string_view::npos ? what : what.substr(reason + 2)});
  }

 private:
  template <typename Write>
  bool Value(Write write) {
    if (depth_ == 0) Refuse({"not a JSON object"});
    write();
    return true;
  }
  [[noreturn]] void Refuse(std::initializer_list<std::string_view> reason) {
    std::string message = "Invalid components at byte ";
    message += text::FormatInteger(static_cast<std::int64_t>(read_));
    message += ": ";
    for (const std::string_view piece : reason) message += piece;
    throw Refusal{std::move(message)};
  }

  text::JsonWriter& writer_;
  std::size_t& read_;
  int depth_ = 0;
};

void Parse(text::JsonWriter& writer, std::string_view json) {
  std::size_t read = 0;
  ComponentWriter handler(writer, read);
  const CountingIterator begin{json.data(), &read};
  const CountingIterator end{json.data() + json.size(), &read};
  Json::sax_parse(begin, end, &handler);
}

}  // namespace

std::optional<std::string> ComponentsFault(std::string_view json) {
  text::JsonWriter scratch;
  try {
    Parse(scratch, json);
  } catch (const Refusal& refusal) {
    return refusal.message;
  }
  return {};
}

void CheckComponents(std::string_view json) {
  if (const std::optional<std::string> fault = ComponentsFault(json)) platform::Fail({*fault});
}

void WriteComponents(text::JsonWriter& writer, std::string_view json) {
  try {
    Parse(writer, json);
  } catch (const Refusal& refusal) {
    platform::Fail({refusal.message});
  }
}

}  // namespace mcrecipe::recipe
