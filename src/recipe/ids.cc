/*
 * Checks ids against each release in turn, under the role that the entry point gives. A refusal
 * ends the process at once, while warnings are gathered for the caller to print.
 */
#include "recipe/ids.h"

#include "platform/sys.h"
#include "recipe/choices.h"

namespace mcrecipe::recipe {
namespace {

void Check(std::string_view id, std::string_view argument, game::IdRole role,
           std::span<const game::ItemsOfRelease> releases, IdWarnings& warnings) {
  for (const game::ItemsOfRelease& release : releases) {
    // A plain item of the release needs no verdict, so CheckId runs only for the rest.
    if (game::IsPlainItemOf(id, role, release)) continue;
    const game::IdVerdict verdict = game::CheckId(id, argument, role, release);
    switch (verdict.outcome) {
      case game::IdVerdict::Accepted: break;
      case game::IdVerdict::Refused: platform::Fail({verdict.message});
      // The first warning ends the walk, so an id adds at most one line however many releases
      // follow.
      case game::IdVerdict::Warned: warnings.push_back(verdict.message); return;
    }
  }
}

}  // namespace

void CheckResultId(std::string_view id, std::span<const game::ItemsOfRelease> releases,
                   IdWarnings& warnings) {
  Check(id, id, game::IdRole::Result, releases, warnings);
}

void CheckIngredientIds(std::string_view item, std::span<const game::ItemsOfRelease> releases,
                        IdWarnings& warnings) {
  // For "#ns:tag" the choice holds "ns:tag", a view into the same text, so stepping back one byte
  // takes in the "#" again without a copy. "a|b" is checked as two ids, each with the whole
  // argument beside it.
  ForEachChoice(item, [&](const Choice& choice) {
    // A tag is written "#ns:tag" and checked so, as the game reads it.
    const std::string_view id =
        choice.tag ? std::string_view(choice.name.data() - 1, choice.name.size() + 1) : choice.name;
    Check(id, item, game::IdRole::Ingredient, releases, warnings);
  });
}

void CheckNameId(std::string_view id, std::span<const game::ItemsOfRelease> releases,
                 IdWarnings& warnings) {
  Check(id, id, game::IdRole::RecipeName, releases, warnings);
}

}  // namespace mcrecipe::recipe
