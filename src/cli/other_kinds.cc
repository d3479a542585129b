/*
 * Reads the recipes that are neither shaped nor shapeless: cooking, slotted, trim and brewing.
 * Each reader first has TakeRelease refuse a kind the release lacks and set the format, then has
 * Words count and trim the arguments, then hands the items to Finish. That order matters, since
 * Finish tests everything against the format TakeRelease leaves in the request. CheckOptions
 * stands apart and tests the line's options against what a kind can take.
 */
#include "cli/other_kinds.h"

#include <span>
#include <string>

#include "game/resource_location.h"
#include "platform/sys.h"
#include "text/text.h"

namespace mcrecipe {
namespace {

using platform::Fail;

constexpr std::string_view GameNamespace = "minecraft:";

// Cuts by length without looking, so the type must begin with the namespace: "minecraft:brewing"
// gives "brewing".
std::string_view NameOf(std::string_view type) { return type.substr(GameNamespace.size()); }

// Refuses a kind that the release lacks, or one of a data pack's releases, and writes the others
// in the release's notation; without a release, in that of the tool's own crafting format.
void TakeRelease(game::Kind kind, std::string_view type, CreateRequest& request) {
  const RecipeReleases& releases = request.releases;
  const std::vector<ReleaseRun> lacking = RunsWhere(releases.ofPack, [&](std::string_view release) {
    return !game::Has(*game::FormatOfRelease(release)->kinds, kind);
  });
  // One lacking release is enough to refuse the kind for the whole pack, and the message names
  // those that lack it.
  if (!lacking.empty()) {
    Fail({"Crafting type ", NameOf(type), " is not in every release of ", releases.packFile,
          " (not in ", NameRuns(releases.ofPack, lacking), "): the game has it ",
          game::ReleasesOf(kind)});
  }
  // A reference, so that the assignment at the end changes the request itself.
  game::RecipeFormat& format = request.releases.format;
  if (!game::Has(*format.kinds, kind)) {
    const std::string_view why =
        format.literalItems ? " needs --game: " : " is not in this release: ";
    Fail({"Crafting type ", NameOf(type), why, "the game has it ", game::ReleasesOf(kind)});
  }
  // Done last, since the test and the wording above depend on the format as it was chosen.
  format = game::FormatOfOtherKinds(format);
}

// The kind's words: from `least` to `most` of them, each without the blanks around it.
std::array<std::string_view, 4> Words(std::span<char* const> words, std::size_t least,
                                      std::size_t most, std::string_view usage) {
  // `most` may not exceed four, the size of the array returned. Places beyond the words given stay
  // empty views, which callers must leave out of their checks.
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
  // "0.35" is split into "0" and "35", and "5" is one part. Both sides of a point need digits, so
  // ".5" and "5." are refused, as are a sign and a second point.
  return digits(number.substr(0, point)) &&
         (point == std::string_view::npos || digits(number.substr(point + 1)));
}

// The text is kept as written and not converted, so no digit is lost to rounding.
std::string_view ExperienceOf(const std::optional<std::string_view>& experience) {
  if (!experience) return "0";
  if (!IsDecimal(*experience)) {
    Fail({"Invalid experience: ", game::ShownValue(*experience), " (a number such as 0.35)"});
  }
  return *experience;
}

std::int64_t CookingTimeOf(const std::optional<std::string_view>& ticks, std::int64_t fallback) {
  if (!ticks) return fallback;
  constexpr std::int64_t longest = 2147483647;
  const std::optional<std::int64_t> time = text::ScanInteger(*ticks);
  // The value is read only once the scan has succeeded. The test for digits refuses a sign or a
  // blank whatever the scan accepts, and 0 falls below the range.
  if (!time || *time < 1 || *time > longest ||
      ticks->find_first_not_of("0123456789") != std::string_view::npos) {
    Fail({"Invalid cooking time: ", game::ShownValue(*ticks),
          " (whole ticks from 1 to 2147483647)"});
  }
  return *time;
}

// With a release, each ingredient is an item of it, or a tag; `names` are ids of other
// registries (a trim's own name and pattern, a potion), checked for their spelling.
template <typename Items>
void Finish(CreateRequest& request, Items items, std::span<const std::string_view> ingredients,
            std::span<const std::string_view> names = {}, bool itemResult = true) {
  const game::RecipeFormat& format = request.releases.format;
  // Runs with or without a release; only the lookup of ids depends on the game's rules.
  recipe::Check(request.count, items, format);
  if (format.gameRules) CheckIdsOf(request, ingredients, names, itemResult);
  CheckPackReadsItAlike(request, items);
  CheckOptionsOf(request, items);
  // The ingredients are spans over the caller's array, not over these items, but the checks before
  // this still read the items, so the move comes last.
  request.items = std::move(items);
}

}  // namespace

// The caller describes the kind through `book`, `form`, `cooking` and `brewing`. The order of the
// tests decides which message appears when several options do not fit.
void CheckOptions(const CreateOptions& options, const game::RecipeFormat& format,
                  const recipe::BookTraits& book, std::optional<game::ResultForm> form,
                  bool cooking, bool brewing) {
  constexpr std::string_view cookingKinds =
      "smelting, blasting, smoking and campfire_cooking take it";
  recipe::CheckBook(options.book, book, format);
  recipe::CheckComponentsOf(options.kind.components, form, format);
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
  // The items keep a pointer to `kind`, which must outlive the request. The time falls back to the
  // kind's own where the line gives none.
  Finish(request,
         recipe::CookingItems{&kind, ingredient[0], ExperienceOf(options.experience),
                              CookingTimeOf(options.cookingTime, kind.cookingTime)},
         std::span(ingredient).first(1));
}

void ReadSlottedRecipe(const recipe::SlottedKind& kind, CreateRequest& request,
                       std::span<char* const> words) {
  TakeRelease(kind.kind, kind.type, request);
  std::string usage = std::string(NameOf(kind.type)) + " <result> <count>";
  // The usage text is built from the kind's own fields, so it shows as many places as Words
  // demands next.
  for (std::size_t i = 0; i < kind.fieldCount; ++i) {
    usage += " <";
    usage += kind.fields[i];
    usage += '>';
  }
  const auto ingredients = Words(words, kind.fieldCount, kind.fieldCount, usage);
  // The items carry all four places, but only the first `fieldCount` are checked as ids; the rest
  // are empty.
  Finish(request, recipe::SlottedItems{&kind, ingredients},
         std::span(ingredients).first(kind.fieldCount));
}

void ReadTrim(CreateRequest& request, std::span<char* const> words) {
  TakeRelease(game::Kind::SmithingTrim, "minecraft:smithing_trim", request);
  const auto taken =
      Words(words, 3, 4, "smithing_trim <name> <template> <base> <addition> [<pattern>]");
  // Its name, in the place of a result, names the file alone; its pattern is no item.
  const std::string_view names[] = {request.result, taken[3]};
  // With three words the fourth place is empty, so the pattern is left unset and only the trim's
  // name is checked. With four, both names are.
  Finish(request,
         recipe::TrimItems{taken[0], taken[1], taken[2],
                           words.size() == 4 ? std::optional(taken[3]) : std::nullopt},
         std::span(taken).first(3), std::span(names).first(words.size() == 4 ? 2 : 1), false);
}

// The potion comes from an option, not from the words, and where given is checked as a name and
// not as an ingredient.
void ReadBrewing(CreateRequest& request, std::span<char* const> words) {
  TakeRelease(game::Kind::Brewing, "minecraft:brewing", request);
  const auto taken = Words(words, 2, 2, "brewing <result> <count> <input> <reagent>");
  const std::optional<std::string_view>& potion = request.options.kind.inputPotion;
  Finish(request, recipe::BrewingItems{taken[0], taken[1], potion}, std::span(taken).first(2),
         std::span(&*potion, potion ? 1 : 0));
}

}  // namespace mcrecipe
