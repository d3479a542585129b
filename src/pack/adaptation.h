// A recipe's meaning made fit for another release: its items renamed where the release knows
// them by another id, the fields the release lacks carried as members it ignores, and every
// thing the release cannot say at all named.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/kinds.h"
#include "pack/recipe_conversion.h"
#include "pack/recipe_meaning.h"

namespace mcrecipe::pack {

struct Adaptation {
  bool changed = false;              // the meaning's ids or trim pattern differ from the file's
  std::vector<std::string> reasons;  // what the release cannot say; empty when it can say all
};

/// Adapts `meaning` in place for `target`.
Adaptation AdaptTo(RecipeMeaning& meaning, const TargetRelease& target);

/// The form the result takes in the releases of `kinds`; none for a kind without a result item.
std::optional<game::ResultForm> ResultFormIn(const RecipeRecord& record,
                                             const game::KindFacts& kinds);

/// Whether `target` reads the file, as its notation says it was written, as it stands.
bool ReadsAsWritten(const RecipeMeaning& meaning, const TargetRelease& target);

}  // namespace mcrecipe::pack
