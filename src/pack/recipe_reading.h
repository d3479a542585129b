// A recipe file's tree read into what it means in the game, whichever release's notation it is
// written in.
#pragma once

#include <string>
#include <variant>

#include "pack/json_tree.h"
#include "pack/recipe_meaning.h"

namespace mcrecipe::pack {

/// A type the tool has no record for: a special recipe, another mod's kind.
struct ForeignRecipe {};

/// What keeps the tool from reading the recipe, at the value where it stands.
struct RecipeFault {
  Position position;
  std::string message;
};

using RecipeReading = std::variant<RecipeMeaning, ForeignRecipe, RecipeFault>;

/// Reads `root`; every member that the tool does not understand is kept as it stands.
RecipeReading ReadRecipe(const JsonValue& root);

}  // namespace mcrecipe::pack
