/*
 * Finds the recipe format that a game release reads, given the release's name. An exact match in a
 * fixed table decides first. A name that the table lacks is parsed as a version number, and one
 * above the last row gets that row's format. Other names give an empty optional.
 */
#include "file/create/release.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace mcrecipe::file {
namespace {

constexpr RecipeFormat ItemResultObjects{"item", false, true, "recipes"};
constexpr RecipeFormat IdResultObjects{"id", false, true, "recipes"};
constexpr RecipeFormat IdResultObjectsInRecipe{"id", false, true, "recipe"};
constexpr RecipeFormat Strings{"id", true, false, "recipe"};

struct Release {
  std::string_view name;
  const RecipeFormat* format;
};

// Every release from the first that reads recipe files from data packs to the newest.
constexpr Release Releases[] = {
    {"1.13", &ItemResultObjects},
    {"1.13.1", &ItemResultObjects},
    {"1.13.2", &ItemResultObjects},
    {"1.14", &ItemResultObjects},
    {"1.14.1", &ItemResultObjects},
    {"1.14.2", &ItemResultObjects},
    {"1.14.3", &ItemResultObjects},
    {"1.14.4", &ItemResultObjects},
    {"1.15", &ItemResultObjects},
    {"1.15.1", &ItemResultObjects},
    {"1.15.2", &ItemResultObjects},
    {"1.16", &ItemResultObjects},
    {"1.16.1", &ItemResultObjects},
    {"1.16.2", &ItemResultObjects},
    {"1.16.3", &ItemResultObjects},
    {"1.16.4", &ItemResultObjects},
    {"1.16.5", &ItemResultObjects},
    {"1.17", &ItemResultObjects},
    {"1.17.1", &ItemResultObjects},
    {"1.18", &ItemResultObjects},
    {"1.18.1", &ItemResultObjects},
    {"1.18.2", &ItemResultObjects},
    {"1.19", &ItemResultObjects},
    {"1.19.1", &ItemResultObjects},
    {"1.19.2", &ItemResultObjects},
    {"1.19.3", &ItemResultObjects},
    {"1.19.4", &ItemResultObjects},
    {"1.20", &ItemResultObjects},
    {"1.20.1", &ItemResultObjects},
    {"1.20.2", &ItemResultObjects},
    {"1.20.3", &ItemResultObjects},
    {"1.20.4", &ItemResultObjects},
    {"1.20.5", &IdResultObjects},
    {"1.20.6", &IdResultObjects},
    {"1.21", &IdResultObjectsInRecipe},
    {"1.21.1", &IdResultObjectsInRecipe},
    {"1.21.2", &Strings},
    {"1.21.3", &Strings},
    {"1.21.4", &Strings},
    {"1.21.5", &Strings},
    {"1.21.6", &Strings},
    {"1.21.7", &Strings},
    {"1.21.8", &Strings},
    {"1.21.9", &Strings},
    {"1.21.10", &Strings},
    {"1.21.11", &Strings},
    {"26.1", &Strings},
    {"26.1.1", &Strings},
    {"26.1.2", &Strings},
    {"26.2", &Strings},
};

using Version = std::array<std::uint32_t, 3>;

// "MAJOR.MINOR" or "MAJOR.MINOR.PATCH" as the game spells its releases: digits without a leading
// zero, and no patch number 0 (the game calls 1.21.0 "1.21").
std::optional<Version> ReadVersion(std::string_view text) {
  Version version{};
  std::size_t parts = 0;
  for (;;) {
    // Without a further dot, find gives npos, which min turns into the text's size, so the last
    // part runs to the end and the loop stops after it.
    const std::size_t dot = std::min(text.find('.'), text.size());
    const std::string_view digits = text.substr(0, dot);
    if (parts == version.size() || digits.empty() || (digits.size() > 1 && digits[0] == '0')) {
      return {};
    }
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), version[parts]);
    // Refuses "1.2x", where parsing stops early, and "1.4294967296", which overflows 32 bits.
    if (error != std::errc{} || end != digits.data() + digits.size()) return {};
    ++parts;
    if (dot == text.size()) break;
    text.remove_prefix(dot + 1);
  }
  if (parts < 2 || (parts == 3 && version[2] == 0)) return {};
  return version;
}

}  // namespace

std::optional<RecipeFormat> FormatOfRelease(std::string_view release) {
  const auto known = std::find_if(std::begin(Releases), std::end(Releases),
                                  [release](const Release& r) { return r.name == release; });
  if (known != std::end(Releases)) return *known->format;
  const std::optional<Version> version = ReadVersion(release);
  // The newest release must stay in the last row, under a name that ReadVersion accepts, because
  // its parsed value is dereferenced below.
  const Release& newest = std::end(Releases)[-1];
  // Arrays compare number by number: "26.10" gives {26, 10, 0}, above {26, 2, 0}, though as text
  // it would sort below "26.2". "1.22" is lower and gets no format.
  if (version && *version > *ReadVersion(newest.name)) return *newest.format;
  return {};
}

}  // namespace mcrecipe::file
