// The checks that the game's loader makes of each id a recipe names, for one release, and the one
// line that tells the user what is wrong and how to mend it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/items.h"

namespace mcrecipe::game {

/// What an id stands for in the recipe.
enum class IdRole {
  Ingredient,  // an item or a tag, or one of a list of alternatives
  Result,
  RecipeName,  // the recipe's own name: spelling alone
};

/// The release the ids are checked against, resolved once for a whole recipe.
struct ItemsOfRelease {
  std::string_view release;          // as the user named it
  std::optional<ItemRelease> items;  // empty for a release newer than the table
};

/// `release` must be a release the tool knows (one of its table, or a number past the newest):
/// any name the item table lacks is taken for one newer than it.
ItemsOfRelease ItemsFor(std::string_view release);

struct IdVerdict {
  enum Outcome {
    Accepted,
    Refused,  // `message` is the error line
    Warned,   // `message` is a warning line for standard error; the id is written as given
  } outcome;
  std::string message;  // one line, without a line feed; empty when accepted
};

/// Whether `id` is, as written, an item of the release that may stand in `role`: the case of
/// nearly every id, which CheckId accepts too, found by one probe of the item table.
bool IsPlainItemOf(std::string_view id, IdRole role, const ItemsOfRelease& release);

/// The spelling of `id`, then for an item of the minecraft namespace the release's item list;
/// minecraft:air is refused as an ingredient and a result; tags and ids of other namespaces are
/// checked for their spelling alone. `argument` is the command-line word that holds the id.
IdVerdict CheckId(std::string_view id, std::string_view argument, IdRole role,
                  const ItemsOfRelease& release);

}  // namespace mcrecipe::game
