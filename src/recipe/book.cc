#include "recipe/book.h"

#include <span>

#include "game/resource_location.h"
#include "platform/sys.h"
#include "recipe/components.h"
#include "recipe/recipe_text.h"
#include "text/text.h"

namespace mcrecipe::recipe {
namespace {

using platform::Fail;

[[noreturn]] void RefuseOption(std::string_view option, std::string_view why) {
  Fail({"Option ", option, " is not for this recipe: ", why});
}

bool HasGroup(GroupRule rule, const game::KindFacts& kinds) {
  return rule == GroupRule::Always || (rule == GroupRule::UntilUnusedGone && kinds.smithingGroup);
}

bool HasNotification(NotificationRule rule, const game::KindFacts& kinds) {
  return (rule == NotificationRule::Shaped && kinds.shapedNotification) ||
         (rule != NotificationRule::Never && kinds.everyNotification);
}

void CheckCategory(std::string_view category, Categories categories) {
  constexpr std::string_view crafting[] = {"building", "redstone", "equipment", "misc"};
  constexpr std::string_view cooking[] = {"food", "blocks", "misc"};
  const bool isCrafting = categories == Categories::Crafting;
  for (const std::string_view known : isCrafting ? std::span<const std::string_view>(crafting)
                                                 : std::span<const std::string_view>(cooking)) {
    if (category == known) return;
  }
  Fail({"Invalid category: ", game::ShownValue(category),
        isCrafting ? " (crafting recipes take building, redstone, equipment or misc)"
                   : " (cooking recipes take food, blocks or misc)"});
}

}  // namespace

void CheckBook(const BookFields& book, const BookTraits& traits, const game::RecipeFormat& format) {
  const game::KindFacts& kinds = *format.kinds;
  if (book.group && !HasGroup(traits.group, kinds)) {
    RefuseOption("--group",
                 traits.group == GroupRule::Never
                     ? "smithing, brewing and crafting_decorated_pot recipes have no group"
                     : "stonecutting and smithing recipes have a group up to 1.21.11");
  }
  if (book.category) {
    if (traits.categories == Categories::None) {
      RefuseOption("--category", "only crafting and cooking recipes have a category");
    }
    if (!kinds.category)
      RefuseOption("--category", "the recipe book has categories from 1.19.3 on");
    CheckCategory(*book.category, traits.categories);
  }
  if (book.noNotification && !HasNotification(traits.notification, kinds)) {
    RefuseOption("--no-notification",
                 traits.notification == NotificationRule::Never
                     ? "smithing, brewing and crafting_decorated_pot recipes have no notification"
                     : "shaped recipes have it from 1.19.4 on, the other kinds from 26.1 on");
  }
}

void CheckComponentsOf(const std::optional<std::string_view>& components,
                       std::optional<game::ResultForm> form, const game::RecipeFormat& format) {
  if (!components) return;
  if (!form) RefuseOption("--components", "it makes no result item");
  if (!format.kinds->components) {
    RefuseOption("--components", "result items carry components from 1.20.5 on");
  }
  if (*form == game::ResultForm::Id || *form == game::ResultForm::IdBesideCount) {
    RefuseOption("--components", "its result is an item id in this release, not an item stack");
  }
  CheckComponents(*components);
}

void CheckResultCountIn(std::int64_t count, game::ResultForm form, std::string_view oneItem) {
  CheckResultCount(count);
  const bool oneItemForm = form == game::ResultForm::Id || form == game::ResultForm::OneItemObject;
  if (oneItemForm && count != 1) {
    Fail({"Invalid result count: ", text::FormatInteger(count), " (", oneItem, ")"});
  }
}

void RefuseUnless(bool taken, const std::optional<std::string_view>& value, std::string_view option,
                  std::string_view takers) {
  if (value && !taken) RefuseOption(option, takers);
}

}  // namespace mcrecipe::recipe
