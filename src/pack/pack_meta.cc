/*
 * Turns the text of a pack.mcmeta into the list of releases it names, and looks up the format of a
 * single release. ReadPackMeta parses the text, picks the grammar by the fields present, reduces
 * the fields to one inclusive Range of formats and filters the table with it. The nested readers
 * throw Malformed at the first fault, and ReadPackMeta turns it into the fault text, so its
 * callers need not catch it. Ranges reach the table with their low end checked to be no higher
 * than their high end.
 */
#include "pack/pack_meta.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "pack/json_tree.h"
#include "text/text.h"

namespace mcrecipe::pack {
namespace {

using Json = JsonValue;

// A data-pack format, major.minor; the formats before 1.21.9 are whole numbers, minor 0.
struct Format {
  // Stands before minor because the defaulted comparison goes by declaration order: {94, 1} is
  // below {101, 0}.
  std::int64_t major;
  std::int64_t minor;
  friend auto operator<=>(const Format&, const Format&) = default;
};
// As the minor of an upper bound it lets in each minor of that major; WholeNumber stops at
// 0x7FFFFFFF, so a file cannot spell it.
constexpr std::int64_t AnyMinor = std::numeric_limits<std::int64_t>::max();

// The first format whose packs must say min_format and max_format, which 1.21.9 brought.
constexpr std::int64_t RangeFieldsFormat = 82;
// The first format of the releases that read them, the first that need no description.
constexpr std::int64_t RangeReadersFormat = 88;

// Rows must stay oldest first, since ReleasesIn hands them on in table order. Several releases may
// share a format, but a release name stands once, as PackFormatOf takes the first match.
struct ReleaseFormat {
  Format format;
  std::string_view release;
};

// Every release and the data-pack format it reads.
constexpr ReleaseFormat ReleaseFormats[] = {
    {{4, 0}, "1.13"},     {{4, 0}, "1.13.1"},   {{4, 0}, "1.13.2"},  {{4, 0}, "1.14"},
    {{4, 0}, "1.14.1"},   {{4, 0}, "1.14.2"},   {{4, 0}, "1.14.3"},  {{4, 0}, "1.14.4"},
    {{5, 0}, "1.15"},     {{5, 0}, "1.15.1"},   {{5, 0}, "1.15.2"},  {{5, 0}, "1.16"},
    {{5, 0}, "1.16.1"},   {{6, 0}, "1.16.2"},   {{6, 0}, "1.16.3"},  {{6, 0}, "1.16.4"},
    {{6, 0}, "1.16.5"},   {{7, 0}, "1.17"},     {{7, 0}, "1.17.1"},  {{8, 0}, "1.18"},
    {{8, 0}, "1.18.1"},   {{9, 0}, "1.18.2"},   {{10, 0}, "1.19"},   {{10, 0}, "1.19.1"},
    {{10, 0}, "1.19.2"},  {{10, 0}, "1.19.3"},  {{12, 0}, "1.19.4"}, {{15, 0}, "1.20"},
    {{15, 0}, "1.20.1"},  {{18, 0}, "1.20.2"},  {{26, 0}, "1.20.3"}, {{26, 0}, "1.20.4"},
    {{41, 0}, "1.20.5"},  {{41, 0}, "1.20.6"},  {{48, 0}, "1.21"},   {{48, 0}, "1.21.1"},
    {{57, 0}, "1.21.2"},  {{57, 0}, "1.21.3"},  {{61, 0}, "1.21.4"}, {{71, 0}, "1.21.5"},
    {{80, 0}, "1.21.6"},  {{81, 0}, "1.21.7"},  {{81, 0}, "1.21.8"}, {{88, 0}, "1.21.9"},
    {{88, 0}, "1.21.10"}, {{94, 1}, "1.21.11"}, {{101, 1}, "26.1"},  {{101, 1}, "26.1.1"},
    {{101, 1}, "26.1.2"}, {{107, 1}, "26.2"},   {{121, 0}, "26.3"},
};

struct Range {
  Format low;
  Format high;
};

// A fault in reading, carried out of the nested readers to the one place that reports it.
struct Malformed {
  std::string fault;
};

void AppendCompact(std::string& out, const Json& value);

void AppendCompactString(std::string& out, std::string_view text) {
  constexpr char Hex[] = "0123456789abcdef";
  const auto appendEscape = [&](unsigned unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(unit >> shift) & 0xF];
  };
  out += '"';
  while (!text.empty()) {
    const text::DecodedCharacter c = text::DecodeUtf8(text);
    text.remove_prefix(c.length);
    switch (c.codePoint) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      default: break;
    }
    if (c.codePoint >= 0x20 && c.codePoint < 0x7F) {
      out += static_cast<char>(c.codePoint);
    } else if (c.codePoint < 0x10000) {
      appendEscape(static_cast<unsigned>(c.codePoint));
    } else {
      // A JSON escape holds 16 bits, so a higher code point takes a surrogate pair: U+1F600 leaves
      // 0xF600, whose top ten bits give D83D and whose low ten give DE00.
      const unsigned above = static_cast<unsigned>(c.codePoint) - 0x10000;
      appendEscape(0xD800 + (above >> 10));
      appendEscape(0xDC00 + (above & 0x3FF));
    }
  }
  out += '"';
}

// JSON on one line in ASCII, as it was read.
void AppendCompact(std::string& out, const Json& value) {
  switch (value.type) {
    case JsonType::Null: out += "null"; return;
    case JsonType::Boolean: out += value.boolean ? "true" : "false"; return;
    case JsonType::Number: out += value.text; return;
    case JsonType::String: return AppendCompactString(out, value.text);
    case JsonType::Array: {
      out += '[';
      for (std::size_t i = 0; i < value.elements.size(); ++i) {
        if (i > 0) out += ',';
        AppendCompact(out, value.elements[i]);
      }
      out += ']';
      return;
    }
    case JsonType::Object: {
      out += '{';
      for (std::size_t i = 0; i < value.members.size(); ++i) {
        if (i > 0) out += ',';
        AppendCompactString(out, value.members[i].key);
        out += ':';
        AppendCompact(out, value.members[i].value);
      }
      out += '}';
      return;
    }
  }
}

// A value as a message shows it: ASCII, on one line, and short.
std::string Shown(const Json& value) {
  constexpr std::size_t Longest = 40;
  std::string text;
  AppendCompact(text, value);
  // The cut falls between characters because the text is ASCII, though it can split an escape; the
  // result is at most 43 bytes.
  if (text.size() > Longest) text = text.substr(0, Longest) + "...";
  return text;
}

// A number literal of plain digits (JSON writes no leading zeros) that fits a data-pack format.
std::int64_t WholeNumber(const Json& value, std::string_view name) {
  const std::string& digits = value.text;
  constexpr std::size_t LongestFormat = 10;  // 0x7FFFFFFF
  // The length is checked before strtoll, so the largest value converted is 9999999999, which fits
  // 64 bits; the limit of 2147483647 is then tested on the number. A sign, a fraction or an
  // exponent fails the digit test, so -1, 15.0 and 1e1 are refused.
  if (value.type == JsonType::Number && !digits.empty() && digits.size() <= LongestFormat &&
      digits.find_first_not_of("0123456789") == std::string::npos) {
    const std::int64_t number = std::strtoll(digits.c_str(), nullptr, 10);
    if (number <= 0x7FFFFFFF) return number;
  }
  throw Malformed{std::string(name) + " must be a whole number, not " + Shown(value)};
}

bool IsArray(const Json& value) { return value.type == JsonType::Array; }
bool IsObject(const Json& value) { return value.type == JsonType::Object; }
bool IsNumber(const Json& value) { return value.type == JsonType::Number; }

// "supported_formats": N, [min, max] or {"min_inclusive": min, "max_inclusive": max}.
Range SupportedFormats(const Json& value) {
  constexpr std::string_view Name = "supported_formats";
  std::int64_t low = 0;
  std::int64_t high = 0;
  // Null for anything but an object, so the object form below needs no type test of its own. It
  // asks for exactly two members, which refuses an extra member as well as one name given twice.
  const Json* minimum = IsObject(value) ? value.Find("min_inclusive") : nullptr;
  const Json* maximum = IsObject(value) ? value.Find("max_inclusive") : nullptr;
  if (IsArray(value) && value.elements.size() == 2) {
    low = WholeNumber(value.elements[0], Name);
    high = WholeNumber(value.elements[1], Name);
  } else if (value.members.size() == 2 && minimum && maximum) {
    low = WholeNumber(*minimum, Name);
    high = WholeNumber(*maximum, Name);
  } else if (IsNumber(value)) {
    low = high = WholeNumber(value, Name);
  } else {
    throw Malformed{
        "supported_formats must be N, [min, max] or "
        "{\"min_inclusive\": min, \"max_inclusive\": max}, not " +
        Shown(value)};
  }
  if (low > high) throw Malformed{"supported_formats has its minimum above its maximum"};
  // Formats in this field have no minor, so the upper end takes in every minor: [15, 18] covers
  // 1.20 to 1.20.2.
  return {{low, 0}, {high, AnyMinor}};
}

// "min_format" or "max_format": N, [major] or [major, minor]; N and [major] mean minor 0 as a
// minimum and any minor as a maximum.
Format FormatBound(const Json& value, std::string_view name, bool maximum) {
  if (IsArray(value) && value.elements.size() == 2) {
    return {WholeNumber(value.elements[0], name), WholeNumber(value.elements[1], name)};
  }
  const Json& major = IsArray(value) && value.elements.size() == 1 ? value.elements[0] : value;
  if (!IsNumber(major)) {
    throw Malformed{std::string(name) + " must be N, [major] or [major, minor], not " +
                    Shown(value)};
  }
  // With 94 as both bounds the range runs from 94.0 to 94 with any minor, which takes in 1.21.11
  // at 94.1.
  return {WholeNumber(major, name), maximum ? AnyMinor : 0};
}

std::string FormatText(std::int64_t major) { return std::to_string(major); }

// The range of a pack that names min_format and max_format.
Range RangeOfFormats(const Json& pack, const Json* minimum, const Json* maximum) {
  if (!minimum || !maximum) {
    throw Malformed{std::string("it has ") + (minimum ? "min_format" : "max_format") + " without " +
                    (minimum ? "max_format" : "min_format")};
  }
  const Range range{FormatBound(*minimum, "min_format", false),
                    FormatBound(*maximum, "max_format", true)};
  if (range.low > range.high) throw Malformed{"min_format is above max_format"};
  // From here up no older release is named, so pack_format and supported_formats are not looked
  // at, even if they are present.
  if (range.low.major >= RangeFieldsFormat) return range;
  // Releases before 1.21.9 read the same pack by its pack_format and supported_formats.
  const Json* packFormat = pack.Find("pack_format");
  const Json* supported = pack.Find("supported_formats");
  if (!packFormat || !supported) {
    throw Malformed{"a range that reaches below format " + FormatText(RangeFieldsFormat) +
                    " needs pack_format and supported_formats for the releases before 1.21.9"};
  }
  const std::int64_t format = WholeNumber(*packFormat, "pack_format");
  const Range older = SupportedFormats(*supported);
  // pack_format must lie in both ranges, by major alone. The two ranges are not compared with each
  // other, and the older one is dropped after this check: the result follows min_format and
  // max_format.
  if (format < range.low.major || format > range.high.major || format < older.low.major ||
      format > older.high.major) {
    throw Malformed{"pack_format " + FormatText(format) + " lies outside its range"};
  }
  return range;
}

// The range of a pack in the grammar before 1.21.9.
Range RangeOfPackFormat(const Json& pack) {
  const Json* packFormat = pack.Find("pack_format");
  if (!packFormat) throw Malformed{"it has no pack_format"};
  const std::int64_t format = WholeNumber(*packFormat, "pack_format");
  Range range{{format, 0}, {format, AnyMinor}};
  if (const Json* supported = pack.Find("supported_formats")) {
    range = SupportedFormats(*supported);
    if (format < range.low.major || format > range.high.major) {
      throw Malformed{"pack_format " + FormatText(format) + " lies outside supported_formats"};
    }
  }
  // The upper end decides, so pack_format 48 with [48, 90] is refused too. The message then names
  // 82, the first format that needs the new fields, while a pack_format of 90 is named itself.
  if (range.high.major >= RangeFieldsFormat) {
    throw Malformed{"format " + FormatText(std::max(format, RangeFieldsFormat)) +
                    " needs min_format and max_format, which releases from 1.21.9 read"};
  }
  return range;
}

// "format 13 names", "formats 102 to 102.9 name".
std::string RangeNames(const Range& range) {
  const auto text = [](const Format& format) {
    return format.minor == 0 || format.minor == AnyMinor
               ? FormatText(format.major)
               : FormatText(format.major) + "." + std::to_string(format.minor);
  };
  // Without this case format 13 alone would read "formats 13 to 13 name", since the lambda leaves
  // out both 0 and AnyMinor.
  const bool wholeMajor =
      range.low.major == range.high.major && range.low.minor == 0 && range.high.minor == AnyMinor;
  if (wholeMajor || range.low == range.high) return "format " + text(range.low) + " names";
  return "formats " + text(range.low) + " to " + text(range.high) + " name";
}

// The result can be empty: no row has format 13, for one. The views point at the table's literals,
// so they outlive the text that was read.
std::vector<std::string_view> ReleasesIn(const Range& range) {
  std::vector<std::string_view> releases;
  for (const ReleaseFormat& row : ReleaseFormats) {
    if (range.low <= row.format && row.format <= range.high) releases.push_back(row.release);
  }
  return releases;
}

std::vector<std::string_view> ReleasesOfPack(const Json& root) {
  if (!IsObject(root)) throw Malformed{"it is not a JSON object"};
  const Json* pack = root.Find("pack");
  if (!pack || !IsObject(*pack)) throw Malformed{"it has no \"pack\" object"};
  const Json* minimum = pack->Find("min_format");
  const Json* maximum = pack->Find("max_format");
  // One of the two fields is enough to choose the newer grammar, so a lone min_format is reported
  // there and not passed over.
  const Range range =
      minimum || maximum ? RangeOfFormats(*pack, minimum, maximum) : RangeOfPackFormat(*pack);
  if (range.low.major < RangeReadersFormat && !pack->Find("description")) {
    throw Malformed{"it has no description, which releases before 1.21.9 need"};
  }
  std::vector<std::string_view> releases = ReleasesIn(range);
  if (releases.empty()) {
    throw Malformed{RangeNames(range) + " no release (only snapshots, or none known)"};
  }
  return releases;
}

// Where a position of the text lies, counted in bytes from 1.
std::size_t ByteOf(std::string_view text, const Position& position) {
  std::size_t lineStart = 0;
  for (int line = 1; line < position.line; ++line) lineStart = text.find('\n', lineStart) + 1;
  return lineStart + static_cast<std::size_t>(position.column);
}

// A number beyond what a double holds, which no reader of JSON gives as a number.
bool HoldsTooLargeANumber(const Json& value) {
  // strtod gives HUGE_VAL for an overflow, with a minus for a negative one, hence std::abs: 1e400
  // and -1e400 both count. A value too small for a double passes.
  if (IsNumber(value)) return std::abs(std::strtod(value.text.c_str(), nullptr)) == HUGE_VAL;
  for (const Json& element : value.elements) {
    if (HoldsTooLargeANumber(element)) return true;
  }
  for (const JsonMember& member : value.members) {
    if (HoldsTooLargeANumber(member.value)) return true;
  }
  return false;
}

}  // namespace

PackReleases ReadPackMeta(std::string_view text) {
  const JsonReading reading = ReadJsonTree(text);
  if (reading.error) {
    return {{},
            "it is not JSON (byte " + std::to_string(ByteOf(text, reading.error->position)) + ")"};
  }
  // Looked for in the whole tree before the fields are read, so such a number in a member that
  // nothing here uses still refuses the file.
  if (HoldsTooLargeANumber(reading.root))
    return {{}, "it holds a number too large for JSON to read"};
  try {
    return {ReleasesOfPack(reading.root), {}};
  } catch (const Malformed& malformed) {
    return {{}, malformed.fault};
  }
}

// The name must match a row exactly, so "1.21.0" gives nothing although "1.21" is there.
std::optional<PackFormat> PackFormatOf(std::string_view release) {
  for (const ReleaseFormat& row : ReleaseFormats) {
    if (row.release == release) return PackFormat{row.format.major, row.format.minor};
  }
  return {};
}

std::string PackMetaMessage(std::string_view file, std::string_view fault) {
  return "Invalid data pack metadata " + std::string(file) + ": " + std::string(fault);
}

std::optional<FoundPackMeta> FindPackMeta(std::span<const std::string> folders,
                                          const std::function<FileRead(const std::string&)>& read) {
  for (const std::string& folder : folders) {
    std::string path = folder + "pack.mcmeta";
    FileRead file = read(path);
    // A file that is there but could not be read ends the search as well; going on would let a
    // farther pack.mcmeta answer for the recipe.
    if (file.outcome != FileRead::Missing) return FoundPackMeta{std::move(path), std::move(file)};
  }
  return {};
}

}  // namespace mcrecipe::pack
