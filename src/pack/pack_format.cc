/*
 * Rewrites the text of a pack.mcmeta so that it names one release's format. The text is parsed to
 * a tree, the "pack" object is edited in place through Set and Drop, and the tree is written out
 * again, so members that are not touched keep their order and literals. A refusal comes back in
 * the result with its reason.
 */
#include "pack/pack_format.h"

#include <algorithm>

#include "pack/json_tree.h"
#include "pack/pack_meta.h"
#include "text/text.h"

namespace mcrecipe::pack {
namespace {

// The first format whose packs name their range by min_format and max_format.
constexpr std::int64_t RangeReadersFormat = 88;

JsonValue Number(std::int64_t value) {
  JsonValue number;
  number.type = JsonType::Number;
  number.text = text::FormatInteger(value);
  return number;
}

JsonValue MajorMinor(const PackFormat& format) {
  JsonValue list;
  list.type = JsonType::Array;
  list.elements = {Number(format.major), Number(format.minor)};
  return list;
}

// Replaces the first member of that name where it stands, so a rewrite keeps the file's order; a
// new name goes to the end.
void Set(JsonValue& object, std::string_view key, JsonValue value) {
  for (JsonMember& member : object.members) {
    if (member.key == key) {
      member.value = std::move(value);
      return;
    }
  }
  object.members.push_back({std::string(key), {}, std::move(value)});
}

void Drop(JsonValue& object, std::string_view key) {
  std::erase_if(object.members, [&](const JsonMember& member) { return member.key == key; });
}

}  // namespace

PackMetaChange PackMetaFor(std::string_view text, std::string_view release) {
  const std::optional<PackFormat> format = PackFormatOf(release);
  if (!format)
    return {PackMetaChange::Refused, "no data-pack format is known for " + std::string(release)};
  JsonReading reading = ReadJsonTree(text);
  if (reading.error) {
    return {PackMetaChange::Refused, text::FormatInteger(reading.error->position.line) + ":" +
                                         text::FormatInteger(reading.error->position.column) +
                                         ": " + reading.error->message};
  }
  // The pointer stays good through the edits below, which change the members of *pack and not
  // those of the root.
  JsonValue* pack = nullptr;
  for (JsonMember& member : reading.root.members) {
    if (member.key == "pack") pack = &member.value;
  }
  if (reading.root.type != JsonType::Object || !pack || pack->type != JsonType::Object) {
    return {PackMetaChange::Refused, "it has no \"pack\" object"};
  }
  // Both sides are written by JsonTreeText, so a file that differs from the tool's layout in
  // spacing alone counts as unchanged.
  const std::string before = JsonTreeText(reading.root);
  Set(*pack, "pack_format", Number(format->major));
  Drop(*pack, "supported_formats");
  if (format->major >= RangeReadersFormat) {
    Set(*pack, "min_format", MajorMinor(*format));
    Set(*pack, "max_format", MajorMinor(*format));
  } else {
    Drop(*pack, "min_format");
    Drop(*pack, "max_format");
  }
  std::string after = JsonTreeText(reading.root);
  if (after == before) return {PackMetaChange::Unchanged, {}};
  return {PackMetaChange::Rewritten, std::move(after)};
}

}  // namespace mcrecipe::pack
