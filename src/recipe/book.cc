/*
 * Tests the book fields, components and result count given for a recipe against two sources: the
 * traits of its kind and the facts of the chosen release. MissingBookField and CategoryFault only
 * return a reason, or nothing where the value fits, while the functions that return void end in
 * Fail at the first mismatch. CheckBook joins the two halves by passing each returned reason on to
 * RefuseOption. No state is kept between calls.
 */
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

// Always holds whatever the release, and Never matches neither test, so only UntilUnusedGone reads
// the release's flag.
bool HasGroup(GroupRule rule, const game::KindFacts& kinds) {
  return rule == GroupRule::Always || (rule == GroupRule::UntilUnusedGone && kinds.smithingGroup);
}

// everyNotification covers shaped recipes too. With only shapedNotification set, Shaped gives true
// and Every gives false.
bool HasNotification(NotificationRule rule, const game::KindFacts& kinds) {
  return (rule == NotificationRule::Shaped && kinds.shapedNotification) ||
         (rule != NotificationRule::Never && kinds.everyNotification);
}

}  // namespace

std::optional<std::string_view> MissingBookField(BookField field, const BookTraits& traits,
                                                 const game::KindFacts& kinds) {
  switch (field) {
    case BookField::Group:
      if (HasGroup(traits.group, kinds)) return {};
      // Always has returned by now, so the rule is either Never or UntilUnusedGone in a release
      // without that group.
      return traits.group == GroupRule::Never
                 ? "smithing, brewing and crafting_decorated_pot recipes have no group"
                 : "stonecutting and smithing recipes have a group up to 1.21.11";
    case BookField::Category:
      // The kind is tested before the release, so a smithing recipe is not told that a newer
      // release would give it a category.
      if (traits.categories == Categories::None) {
        return "only crafting and cooking recipes have a category";
      }
      if (!kinds.category) return "the recipe book has categories from 1.19.3 on";
      return {};
    case BookField::Notification:
      if (HasNotification(traits.notification, kinds)) return {};
      return traits.notification == NotificationRule::Never
                 ? "smithing, brewing and crafting_decorated_pot recipes have no notification"
                 : "shaped recipes have it from 1.19.4 on, the other kinds from 26.1 on";
  }
  return {};  // not reached: every field has its case
}

std::optional<std::string_view> CategoryFault(std::string_view category, Categories categories) {
  constexpr std::string_view crafting[] = {"building", "redstone", "equipment", "misc"};
  constexpr std::string_view cooking[] = {"food", "blocks", "misc"};
  // Categories::None falls to the cooking list, so a caller must rule it out first.
  const bool isCrafting = categories == Categories::Crafting;
  for (const std::string_view known : isCrafting ? std::span<const std::string_view>(crafting)
                                                 : std::span<const std::string_view>(cooking)) {
    if (category == known) return {};
  }
  return isCrafting ? "crafting recipes take building, redstone, equipment or misc"
                    : "cooking recipes take food, blocks or misc";
}

void CheckBook(const BookFields& book, const BookTraits& traits, const game::RecipeFormat& format) {
  const game::KindFacts& kinds = *format.kinds;
  const auto refuseMissing = [&](bool given, BookField field, std::string_view option) {
    if (!given) return;
    if (const auto why = MissingBookField(field, traits, kinds)) RefuseOption(option, *why);
  };
  refuseMissing(book.group.has_value(), BookField::Group, "--group");
  refuseMissing(book.category.has_value(), BookField::Category, "--category");
  // The call above does not return for a kind without categories, so CategoryFault never sees None
  // here. "food" on a shaped recipe gets this far and fails, as it is not in the crafting list.
  if (book.category) {
    if (const auto why = CategoryFault(*book.category, traits.categories)) {
      Fail({"Invalid category: ", game::ShownValue(*book.category), " (", *why, ")"});
    }
  }
  refuseMissing(book.noNotification, BookField::Notification, "--no-notification");
}

void CheckComponentsOf(const std::optional<std::string_view>& components,
                       std::optional<game::ResultForm> form, const game::RecipeFormat& format) {
  if (!components) return;
  // This must stay ahead of the form comparison below, which dereferences the optional.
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
  // The range comes first, so 0 fails on it in every form. A count of 5 passes it, then fails for
  // Id but not for IdBesideCount.
  CheckResultCount(count);
  const bool oneItemForm = form == game::ResultForm::Id || form == game::ResultForm::OneItemObject;
  if (oneItemForm && count != 1) {
    Fail({"Invalid result count: ", text::FormatInteger(count), " (", oneItem, ")"});
  }
}

void RefuseUnless(bool taken, const std::optional<std::string_view>& value, std::string_view option,
                  std::string_view takers) {
  // Presence alone counts, so an empty value is refused as well.
  if (value && !taken) RefuseOption(option, takers);
}

}  // namespace mcrecipe::recipe
