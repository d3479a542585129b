/*
 * Answers, for whichever kind of recipe a record holds, where its result and book fields are and
 * which book traits apply to it, by visiting the variant. ResultOf and BookOf hand out the
 * record's own members, so a write through them changes the record and they last no longer than it
 * does.
 */
#include "pack/recipe_meaning.h"

#include "text/overloaded.h"

namespace mcrecipe::pack {

recipe::Result* ResultOf(RecipeRecord& record) {
  // The trim case is the closer match and wins over the generic one. The return types are spelled
  // out because a visit needs one type from all its cases.
  return std::visit(Overloaded{[](recipe::TrimRecipe&) -> recipe::Result* { return nullptr; },
                               [](auto& other) -> recipe::Result* { return &other.result; }},
                    record);
}

const recipe::Result* ResultOf(const RecipeRecord& record) {
  // Without the cast this overload would call itself without end.
  return ResultOf(const_cast<RecipeRecord&>(record));  // the same member, only read
}

recipe::BookFields& BookOf(RecipeRecord& record) {
  return std::visit([](auto& recipe) -> recipe::BookFields& { return recipe.book; }, record);
}

const recipe::BookTraits& BookTraitsOf(const RecipeRecord& record) {
  return std::visit(Overloaded{[](const recipe::ShapedRecipe&) -> const recipe::BookTraits& {
                                 return recipe::ShapedBook;
                               },
                               [](const recipe::ShapelessRecipe&) -> const recipe::BookTraits& {
                                 return recipe::CraftingBook;
                               },
                               [](const recipe::CookingRecipe& r) -> const recipe::BookTraits& {
                                 return recipe::BookOf(r.items);
                               },
                               [](const recipe::SlottedRecipe& r) -> const recipe::BookTraits& {
                                 return recipe::BookOf(r.items);
                               },
                               [](const recipe::TrimRecipe& r) -> const recipe::BookTraits& {
                                 return recipe::BookOf(r.items);
                               },
                               [](const recipe::BrewingRecipe& r) -> const recipe::BookTraits& {
                                 return recipe::BookOf(r.items);
                               }},
                    record);
}

}  // namespace mcrecipe::pack
