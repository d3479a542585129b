#include "cli/other_kinds.h"

#include <string>

#include "platform/sys.h"
#include "text/text.h"

namespace mcrecipe {
namespace {

using platform::Fail;

constexpr std::string_view GameNamespace = "minecraft:";

std::string_view NameOf(std::string_view type) { return type.substr(GameNamespace.size()); }

// Refuses a kind that the release lacks, and writes the others in the release's notation; without
// a release, in that of the tool's own crafting format.
void TakeRelease(game::Kind kind, std::string_view type, CreateRequest& request) {
  game::RecipeFormat& format = request.options.format;
  if (!game::Has(*format.kinds, kind)) {
    const std::string_view why =
        format.literalItems ? " needs --game: " : " is not in this release: ";
    Fail({"Crafting type ", NameOf(type), why, "the game has it ", game::ReleasesOf(kind)});
  }
  format = game::FormatOfOtherKinds(format);
}

// The kind's words: from `least` to `most` of them, each without the blanks around it.
std::array<std::string_view, 4> Words(std::span<char* const> words, std::size_t least,
                                      std::size_t most, std::string_view usage) {
  if (words.size() < least || words.size() > most) Fail({"Usage: --create ", usage});
  std::array<std::string_view, 4> taken{};
  for (std::size_t i = 0; i < words.size(); ++i) taken[i] = text::TrimSpace(words[i]);
  return taken;
}

// A decimal number such as 0.35, as the game's files write experience.
bool IsDecimal(std::string_view number) {
  const std::size_t point = number.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return digits(number.substr(0, point)) &&
         (point == std::string_view::npos || digits(number.substr(point + 1)));
}

std::string_view ExperienceOf(const std::optional<std::string_view>& experience) {
  if (!experience) return "0";
  if (!IsDecimal(*experience)) {
    Fail({"Invalid experience: ", *experience, " (a number such as 0.35)"});
  }
  return *experience;
}

std::int64_t CookingTimeOf(const std::optional<std::string_view>& ticks, std::int64_t fallback) {
  if (!ticks) return fallback;
  constexpr std::int64_t longest = 2147483647;
  const std::optional<std::int64_t> time = text::ScanInteger(*ticks);
  if (!time || *time < 1 || *time > longest ||
      ticks->find_first_not_of("0123456789") != std::string_view::npos) {
    Fail({"Invalid cooking time: ", *ticks, " (whole ticks from 1 to 2147483647)"});
  }
  return *time;
}

template <typename Items>
void Finish(CreateRequest& request, Items items) {
  const game::RecipeFormat& format = request.options.format;
  recipe::Check(request.count, items, format);
  CheckOptionsOf(request, items);
  request.items = std::move(items);
}

}  // namespace

void CheckOptions(const CreateOptions& options, const recipe::BookTraits& book,
                  std::optional<game::ResultForm> form, bool cooking, bool brewing) {
  constexpr std::string_view cookingKinds =
      "smelting, blasting, smoking and campfire_cooking take it";
  recipe::CheckBook(options.book, book, options.format);
  recipe::CheckComponentsOf(options.kind.components, form, options.format);
  recipe::RefuseUnless(cooking, options.kind.experience, "--experience", cookingKinds);
  recipe::RefuseUnless(cooking, options.kind.cookingTime, "--cooking-time", cookingKinds);
  recipe::RefuseUnless(brewing, options.kind.inputPotion, "--input-potion", "brewing takes it");
}

void ReadCookingRecipe(const recipe::CookingKind& kind, CreateRequest& request,
                       std::span<char* const> words) {
  TakeRelease(kind.kind, kind.type, request);
  const std::string usage = std::string(NameOf(kind.type)) + " <result> <count> <ingredient>";
  const auto ingredient = Words(words, 1, 1, usage);
  const KindOptions& options = request.options.kind;
  Finish(request, recipe::CookingItems{&kind, ingredient[0], ExperienceOf(options.experience),
                                       CookingTimeOf(options.cookingTime, kind.cookingTime)});
}

void ReadSlottedRecipe(const recipe::SlottedKind& kind, CreateRequest& request,
                       std::span<char* const> words) {
  TakeRelease(kind.kind, kind.type, request);
  std::string usage = std::string(NameOf(kind.type)) + " <result> <count>";
  for (std::size_t i = 0; i < kind.fieldCount; ++i) {
    usage += " <";
    usage += kind.fields[i];
    usage += '>';
  }
  Finish(request,
         recipe::SlottedItems{&kind, Words(words, kind.fieldCount, kind.fieldCount, usage)});
}

void ReadTrim(CreateRequest& request, std::span<char* const> words) {
  TakeRelease(game::Kind::SmithingTrim, "minecraft:smithing_trim", request);
  const auto taken =
      Words(words, 3, 4, "smithing_trim <name> <template> <base> <addition> [<pattern>]");
  Finish(request, recipe::TrimItems{taken[0], taken[1], taken[2],
                                    words.size() == 4 ? std::optional(taken[3]) : std::nullopt});
}

void ReadBrewing(CreateRequest& request, std::span<char* const> words) {
  TakeRelease(game::Kind::Brewing, "minecraft:brewing", request);
  const auto taken = Words(words, 2, 2, "brewing <result> <count> <input> <reagent>");
  Finish(request, recipe::BrewingItems{taken[0], taken[1], request.options.kind.inputPotion});
}

}  // namespace mcrecipe
