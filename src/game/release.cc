/*
 * Turns a release's name into the recipe format that it reads. A constant table pairs each name
 * with a shared format and a shared set of recipe kinds, and orders the rows by a version number
 * read from the name while the program is built. A lookup tries the exact name through an index
 * first, and only then parses the text as a number to see whether it lies past the last row. What
 * the caller gets is a copy of the shared format, with the row's kinds filled in.
 */
#include "game/release.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "text/name_index.h"

namespace mcrecipe::game {
namespace {

// The formats the game has read, each named by what sets it apart.
// Each release row adds its own kinds.
constexpr RecipeFormat GameFormat(std::string_view resultItemKey, bool stringIngredients,
                                  std::string_view recipeFolder) {
  // The kinds stay null until FormatOf fills them in, so these constants must not be handed out
  // directly.
  return {.resultItemKey = resultItemKey,
          .literalItems = false,
          .countedIngredients = false,
          .uncutPattern = false,
          .stringIngredients = stringIngredients,
          .tagsAmongAlternatives = !stringIngredients,
          .recipeFolder = recipeFolder,
          .gameRules = true,
          .kinds = nullptr};
}
// Rows keep the addresses of these constants, and many rows share one.
constexpr RecipeFormat ItemResultObjects = GameFormat("item", false, "recipes");
constexpr RecipeFormat IdResultObjects = GameFormat("id", false, "recipes");
constexpr RecipeFormat IdResultObjectsInRecipe = GameFormat("id", false, "recipe");
constexpr RecipeFormat Strings = GameFormat("id", true, "recipe");

// A release number as one integer, MAJOR.MINOR.PATCH in 21 bits each, so that releases compare
// as integers do.
using Version = std::uint64_t;
// Three components fill 63 of the 64 bits, so packing them loses nothing.
constexpr unsigned ComponentBits = 21;
constexpr std::uint64_t LargestComponent = (std::uint64_t{1} << ComponentBits) - 1;

// "MAJOR.MINOR" or "MAJOR.MINOR.PATCH" as the game spells its releases: digits without a leading
// zero, and no patch number 0 (the game calls 1.21.0 "1.21").
constexpr std::optional<Version> ReadVersion(std::string_view text) {
  // A missing patch stays 0, which puts "1.21" just before "1.21.1".
  std::array<std::uint64_t, 3> components{};
  std::size_t parts = 0;
  std::size_t digits = 0;
  // The loop runs one step past the text, so that the end closes the last component just as a dot
  // does; the size is tested first, so no byte is read there.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '.') {
      // No digits means empty text or a dot that is leading, doubled or trailing. text[i - digits]
      // is the component's first digit: "0" passes, "01" does not.
      if (digits == 0 || (digits > 1 && text[i - digits] == '0')) return {};
      ++parts;
      digits = 0;
      continue;
    }
    // A digit after a third dot is refused here, before `components` could be indexed past its
    // end.
    if (text[i] < '0' || text[i] > '9' || parts == components.size()) return {};
    std::uint64_t& component = components[parts];
    component = component * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // Tested after each digit, so the next multiplication by ten starts from at most 2097151 and
    // cannot overflow.
    if (component > LargestComponent) return {};
    ++digits;
  }
  // Refuses "26", which has one part, and "1.21.0".
  if (parts < 2 || (parts == 3 && components[2] == 0)) return {};
  // "1.21.4" becomes 1 << 42 | 21 << 21 | 4: the major number decides first, then the minor, then
  // the patch.
  return components[0] << (2 * ComponentBits) | components[1] << ComponentBits | components[2];
}

struct Release {
  // Runs only at build time, where reading an empty optional is an error: a row whose name
  // ReadVersion refuses does not compile.
  consteval Release(std::string_view releaseName, const RecipeFormat& releaseFormat,
                    const KindFacts& releaseKinds)
      : name(releaseName),
        version(*ReadVersion(releaseName)),
        format(&releaseFormat),
        kinds(&releaseKinds) {}
  std::string_view name;
  Version version;  // read from the name when the program is built
  const RecipeFormat* format;
  const KindFacts* kinds;
};

// Works on a copy because rows with different kinds share a format: 1.13 and 1.14 both point to
// ItemResultObjects.
RecipeFormat FormatOf(const Release& release) {
  RecipeFormat format = *release.format;
  format.kinds = release.kinds;
  return format;
}

// Every release from the first that reads recipe files from data packs to the newest, in order.
constexpr Release Releases[] = {
    {"1.13", ItemResultObjects, Kinds1_13},
    {"1.13.1", ItemResultObjects, Kinds1_13},
    {"1.13.2", ItemResultObjects, Kinds1_13},
    {"1.14", ItemResultObjects, Kinds1_14},
    {"1.14.1", ItemResultObjects, Kinds1_14},
    {"1.14.2", ItemResultObjects, Kinds1_14},
    {"1.14.3", ItemResultObjects, Kinds1_14},
    {"1.14.4", ItemResultObjects, Kinds1_14},
    {"1.15", ItemResultObjects, Kinds1_14},
    {"1.15.1", ItemResultObjects, Kinds1_14},
    {"1.15.2", ItemResultObjects, Kinds1_14},
    {"1.16", ItemResultObjects, Kinds1_16},
    {"1.16.1", ItemResultObjects, Kinds1_16},
    {"1.16.2", ItemResultObjects, Kinds1_16},
    {"1.16.3", ItemResultObjects, Kinds1_16},
    {"1.16.4", ItemResultObjects, Kinds1_16},
    {"1.16.5", ItemResultObjects, Kinds1_16},
    {"1.17", ItemResultObjects, Kinds1_16},
    {"1.17.1", ItemResultObjects, Kinds1_16},
    {"1.18", ItemResultObjects, Kinds1_16},
    {"1.18.1", ItemResultObjects, Kinds1_16},
    {"1.18.2", ItemResultObjects, Kinds1_16},
    {"1.19", ItemResultObjects, Kinds1_16},
    {"1.19.1", ItemResultObjects, Kinds1_16},
    {"1.19.2", ItemResultObjects, Kinds1_16},
    {"1.19.3", ItemResultObjects, Kinds1_19_3},
    {"1.19.4", ItemResultObjects, Kinds1_19_4},
    {"1.20", ItemResultObjects, Kinds1_20},
    {"1.20.1", ItemResultObjects, Kinds1_20},
    {"1.20.2", ItemResultObjects, Kinds1_20},
    {"1.20.3", ItemResultObjects, Kinds1_20},
    {"1.20.4", ItemResultObjects, Kinds1_20},
    {"1.20.5", IdResultObjects, Kinds1_20_5},
    {"1.20.6", IdResultObjects, Kinds1_20_5},
    {"1.21", IdResultObjectsInRecipe, Kinds1_20_5},
    {"1.21.1", IdResultObjectsInRecipe, Kinds1_20_5},
    {"1.21.2", Strings, Kinds1_21_2},
    {"1.21.3", Strings, Kinds1_21_2},
    {"1.21.4", Strings, Kinds1_21_2},
    {"1.21.5", Strings, Kinds1_21_5},
    {"1.21.6", Strings, Kinds1_21_5},
    {"1.21.7", Strings, Kinds1_21_5},
    {"1.21.8", Strings, Kinds1_21_5},
    {"1.21.9", Strings, Kinds1_21_5},
    {"1.21.10", Strings, Kinds1_21_5},
    {"1.21.11", Strings, Kinds1_21_5},
    {"26.1", Strings, Kinds26_1},
    {"26.1.1", Strings, Kinds26_1},
    {"26.1.2", Strings, Kinds26_1},
    {"26.2", Strings, Kinds26_1},
    {"26.3", Strings, Kinds26_3},  // data-pack format 121.0
};
// FormatOfRelease takes the last row for the newest, so a new release must go in at its place by
// number, not by text: 1.21.10 comes after 1.21.9.
static_assert(std::is_sorted(std::begin(Releases), std::end(Releases),
                             [](const Release& a, const Release& b) {
                               return a.version < b.version;
                             }));

// Keeps the order of the rows, so that a position found in ReleaseIndex is also the row's index in
// Releases.
constexpr auto ReleaseNames = [] {
  std::array<std::string_view, std::size(Releases)> names{};
  for (std::size_t index = 0; index < names.size(); ++index) names[index] = Releases[index].name;
  return names;
}();
constexpr text::NameIndex<std::size(Releases)> ReleaseIndex{std::span(ReleaseNames)};

}  // namespace

std::vector<std::string_view> ReleaseNames() {
  std::vector<std::string_view> names;
  for (const Release& release : Releases) names.push_back(release.name);
  return names;
}

std::optional<RecipeFormat> FormatOfRelease(std::string_view release) {
  if (const std::optional<std::size_t> known = ReleaseIndex.Find(release)) {
    return FormatOf(Releases[*known]);
  }
  // A number past the newest release reads as the newest does.
  const std::optional<Version> version = ReadVersion(release);
  // "26.10" gets the format of 26.3, since 10 is greater than 3; "1.21.12" is well formed but lies
  // below 26.3 and is in no row, so it gets nothing.
  if (version && *version > std::end(Releases)[-1].version) return FormatOf(std::end(Releases)[-1]);
  return {};
}

}  // namespace mcrecipe::game
