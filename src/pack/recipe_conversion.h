// A recipe file carried to another release: its text in the notation that release reads, or the
// reasons it cannot say the same there. Nothing here touches a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/format.h"
#include "game/items.h"
#include "pack/json_tree.h"

namespace mcrecipe::pack {

/// The release a recipe is carried to.
struct TargetRelease {
  std::string_view name;
  game::RecipeFormat format;
  std::optional<game::ItemRelease> items;  // empty for one newer than the item table
};

/// The target named `name`, a release that the tool knows (game::FormatOfRelease accepts it).
TargetRelease TargetReleaseNamed(std::string_view name);

struct RecipeConversion {
  enum Outcome {
    Unchanged,      // the release reads the file as it stands, with the same meaning
    Rewritten,      // `text` is the file's new text, whole
    Inexpressible,  // `reasons` says what the release cannot say
    Malformed,      // `reasons` holds the reader's one fault
    Foreign,        // a kind the tool does not know: the file is carried as it stands
  } outcome;
  std::string text;
  std::vector<std::string> reasons;  // clauses, without the file's name
  std::optional<Position> position;  // of the malformed value
};

/// Reads `fileText` as a recipe of any release and gives it in the notation of `target`.
RecipeConversion ConvertRecipe(std::string_view fileText, const TargetRelease& target);

}  // namespace mcrecipe::pack
