// What every kind of recipe has of the recipe book's fields and of a result item stack, and the
// checks of the options that give them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/format.h"
#include "recipe/recipe.h"

namespace mcrecipe::recipe {

enum class Categories : std::uint8_t { None, Crafting, Cooking };
enum class GroupRule : std::uint8_t {
  Never,
  Always,
  UntilUnusedGone,  // stonecutting and smithing kept an unused group for a while
};
enum class NotificationRule : std::uint8_t {
  Never,
  Shaped,  // shaped recipes had it first
  Every,   // the other kinds that have it
};

/// A kind's recipe-book fields.
struct BookTraits {
  Categories categories;
  GroupRule group;
  NotificationRule notification;
};

inline constexpr BookTraits ShapedBook{Categories::Crafting, GroupRule::Always,
                                       NotificationRule::Shaped};
inline constexpr BookTraits CraftingBook{Categories::Crafting, GroupRule::Always,
                                         NotificationRule::Every};
inline constexpr BookTraits CookingBook{Categories::Cooking, GroupRule::Always,
                                        NotificationRule::Every};
inline constexpr BookTraits SmithingBook{Categories::None, GroupRule::UntilUnusedGone,
                                         NotificationRule::Every};
inline constexpr BookTraits NoBook{Categories::None, GroupRule::Never, NotificationRule::Never};

/// The book fields, as the reasons below name them.
enum class BookField : std::uint8_t { Group, Category, Notification };

/// Why a kind of `traits` has no `field` in a release of `kinds`, or none where it has it: the
/// one text that both a refused option and a finding in a recipe file give.
std::optional<std::string_view> MissingBookField(BookField field, const BookTraits& traits,
                                                 const game::KindFacts& kinds);

/// Why `category` is no category of the kind, or none where it is one.
std::optional<std::string_view> CategoryFault(std::string_view category, Categories categories);

/// Refuses, with one line and ExitFailure, a book field that the kind or the release of
/// `format` does not have, and a category that the kind does not take.
void CheckBook(const BookFields& book, const BookTraits& traits, const game::RecipeFormat& format);

/// Refuses, with one line and ExitFailure, components on a result of `form` (none for a kind
/// without a result item), or before the release that reads them; then checks the JSON itself.
void CheckComponentsOf(const std::optional<std::string_view>& components,
                       std::optional<game::ResultForm> form, const game::RecipeFormat& format);

/// Refuses, with one line and ExitFailure, a result count outside 1 to 99, and in a form that
/// makes one item any count but 1, saying why in `oneItem`.
void CheckResultCountIn(std::int64_t count, game::ResultForm form, std::string_view oneItem);

/// Refuses, with one line and ExitFailure, an option given to a kind that does not take it:
/// `takers` names the kinds that do.
void RefuseUnless(bool taken, const std::optional<std::string_view>& value, std::string_view option,
                  std::string_view takers);

}  // namespace mcrecipe::recipe
