// What a recipe file means in the game, read from any release's notation into the records that
// the writers of src/recipe take, and how it was written, so that a release can be asked whether
// it reads the file as it stands.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/kinds.h"
#include "pack/json_tree.h"
#include "recipe/brewing.h"
#include "recipe/cooking.h"
#include "recipe/shaped.h"
#include "recipe/shapeless.h"
#include "recipe/slotted.h"
#include "recipe/smithing_trim.h"

namespace mcrecipe::pack {

using RecipeRecord =
    std::variant<recipe::ShapedRecipe, recipe::ShapelessRecipe, recipe::CookingRecipe,
                 recipe::SlottedRecipe, recipe::TrimRecipe, recipe::BrewingRecipe>;

/// How the file names its result's item.
enum class ResultShape : std::uint8_t {
  None,        // a kind without a result item
  Id,          // "result": "ns:id"
  IdAndCount,  // the same, and "count" a member of the recipe
  Object,      // {"item" or "id": …}
};

/// The notation the file is written in, as far as releases differ in it.
struct Notation {
  bool objectIngredients = false;   // {"item": …} or {"tag": …}
  bool stringIngredients = false;   // "ns:id" or "#ns:tag"
  bool countedIngredients = false;  // a shapeless ingredient object with its own "count"
  ResultShape result = ResultShape::None;
  std::string_view resultItemKey;  // "item" or "id", for an object
  bool resultCount = false;        // an object that gives its "count"
};

/// A member that the tool does not understand, carried as it stands: of the recipe object, or of
/// its result object.
struct KeptMember {
  bool inResult;
  JsonMember member;
};

/// A recipe as the game reads it. The record's texts are views of `texts`, which never moves an
/// element it holds.
struct RecipeMeaning {
  std::optional<game::Kind> kind;  // none for crafting_shaped and crafting_shapeless
  RecipeRecord record;
  std::deque<std::string> texts;
  recipe::ItemCounts shapeless;  // what a shapeless record's ingredients view
  Notation notation;
  std::vector<KeptMember> kept;
  RecipeMeaning() = default;
  RecipeMeaning(const RecipeMeaning&) = delete;
  RecipeMeaning& operator=(const RecipeMeaning&) = delete;
  RecipeMeaning(RecipeMeaning&&) = default;
  RecipeMeaning& operator=(RecipeMeaning&&) = default;

  std::string_view Keep(std::string text) { return texts.emplace_back(std::move(text)); }
};

/// The result item of a recipe of any kind, none for a smithing trim.
recipe::Result* ResultOf(RecipeRecord& record);
const recipe::Result* ResultOf(const RecipeRecord& record);
/// The recipe book's fields of a recipe of any kind.
recipe::BookFields& BookOf(RecipeRecord& record);
/// The recipe book's traits of the record's kind.
const recipe::BookTraits& BookTraitsOf(const RecipeRecord& record);

}  // namespace mcrecipe::pack
