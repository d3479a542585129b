// The spelling of the game's ids (resource locations): "namespace:path", or "path" alone for the
// minecraft namespace; a tag is the same behind "#".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mcrecipe::game {

inline constexpr std::string_view DefaultNamespace = "minecraft";

enum class Tags { Refused, Allowed };

/// The first character of an id that the game would refuse.
struct SpellingFault {
  enum Kind {
    Character,  // a character outside the set of its part
    Empty,      // nothing at all, or "#" alone
    EmptyPath,  // nothing after the colon
    Tag,        // a "#" where no tag may stand
  } kind;
  bool inNamespace;            // the character stands before the id's colon
  std::size_t offset;          // of the character, in bytes from the start of the id
  std::size_t position;        // of the character, counted in characters from 1
  std::string_view character;  // its bytes: one UTF-8 sequence, or one byte that starts none
};

/// An id that the game reads: the namespace as written, or minecraft where none is.
struct ResourceLocation {
  bool tag;
  std::string_view nameSpace;
  std::string_view path;
};

/// The first fault of `id` as the game reads it: a namespace of a-z 0-9 _ . - before the first
/// colon, a path of a-z 0-9 _ . - / after it (so a second colon is a fault of the path). Empty
/// when the game accepts it. "#" starts a tag where `tags` allows one and is a fault elsewhere.
std::optional<SpellingFault> FindSpellingFault(std::string_view id, Tags tags);

/// The parts of an id that FindSpellingFault accepted. An empty namespace (":stick") is the
/// minecraft namespace, as the game reads it.
ResourceLocation SplitResourceLocation(std::string_view id);

/// One line for the fault, naming the id and the character:
/// "Invalid id Minecraft:Oak_Planks: 'M' at 1 is not allowed in a namespace (a-z 0-9 _ . -)".
/// `argument` is the command-line word that holds the id; it is named too where it differs.
std::string SpellingMessage(std::string_view id, std::string_view argument,
                            const SpellingFault& fault);

/// `text` made safe to print on one line: control characters, the line and paragraph
/// separators and bytes that are not UTF-8 written as escapes (\t, \n, \x01, \u2028), a
/// backslash doubled.
std::string PrintableText(std::string_view text);

/// What was typed, as a message shows a value: PrintableText, and between double quotes (a quote
/// in it escaped) where it is empty, begins or ends with a blank or holds a character that only an
/// escape shows, so that `1.21.4` typed with a carriage return reads "1.21.4\r".
std::string ShownValue(std::string_view text);

}  // namespace mcrecipe::game
