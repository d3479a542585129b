// How a recipe file is written: the tool's own format, or what one group of game releases reads.
// Every writer takes one of these, so a new kind of recipe is one writer, not one per format.
#pragma once

#include <string_view>

#include "game/kinds.h"

namespace mcrecipe::game {

struct RecipeFormat {
  std::string_view resultItemKey;  // the member of "result" that names its item
  // The tool's own shape: an item argument stands as written (no "a|b" alternatives, no "#tag"),
  // a shapeless ingredient is one object with its "count", and the pattern keeps all three rows.
  bool literalItems;
  bool countedIngredients;
  bool uncutPattern;
  bool stringIngredients;      // "ns:id" and "#ns:tag", where older releases read objects
  bool tagsAmongAlternatives;  // whether a list of alternatives may hold a tag
  // The folder of data/<namespace>/ that holds recipe files; empty where no release reads the
  // file, so that no folder is warned of.
  std::string_view recipeFolder;
  // Whether a game release reads the file, so that what it would refuse to load is refused
  // before anything is written.
  bool gameRules;
  const KindFacts* kinds;  // the recipe kinds, book fields and result data it has
};

/// The tool's own format, which a command without a release writes: each item as written, the
/// shapeless counts beside their items, and the whole 3×3 pattern.
inline constexpr RecipeFormat ToolFormat{.resultItemKey = "id",
                                         .literalItems = true,
                                         .countedIngredients = true,
                                         .uncutPattern = true,
                                         .stringIngredients = false,
                                         .tagsAmongAlternatives = true,
                                         .recipeFolder = "",
                                         .gameRules = false,
                                         .kinds = &Kinds1_20_5};

/// What the kinds beyond crafting write without a release: the notation of 1.21.1, which the
/// tool's own crafting format follows, with the checks of that release. No folder is warned of,
/// as none was chosen.
inline constexpr RecipeFormat ToolFormatOfOtherKinds = [] {
  RecipeFormat format = ToolFormat;
  format.literalItems = false;
  format.countedIngredients = false;
  format.uncutPattern = false;
  format.gameRules = true;
  return format;
}();

/// The format a kind beyond crafting is written in: the release's, or without one the above.
constexpr const RecipeFormat& FormatOfOtherKinds(const RecipeFormat& format) {
  return format.literalItems ? ToolFormatOfOtherKinds : format;
}

}  // namespace mcrecipe::game
