/*
 * Turns the arguments of a create command into a request and later carries that request out.
 * Reading finds the row of the crafting type in a table, settles the releases, then calls the
 * row's reader, which parses the items, tests them and stores them in the request. The releases
 * must be settled before the reader runs, because they choose its grammar and its checks. Carrying
 * out echoes the items, builds the recipe and prints or writes it; id warnings gathered while
 * reading wait in the request until then.
 */
#include "cli/create_command.h"

#include <algorithm>
#include <cstdint>

#include "cli/command.h"
#include "cli/echo_line.h"
#include "cli/other_kinds.h"
#include "cli/release_grammar.h"
#include "game/release.h"
#include "platform/sys.h"
#include "recipe/folder_warning.h"
#include "recipe/ids.h"
#include "recipe/recipe_file.h"
#include "text/ordered_map.h"
#include "text/text.h"

namespace mcrecipe {
namespace {

using namespace platform;
using namespace text;

// Reads the text between the brackets: "1, 2,,3" gives 1, 2 and 3, since blanks are trimmed and
// empty pieces skipped. Empty brackets therefore give an empty list, not a failure. No range is
// tested here.
std::vector<std::int64_t> ParseSlotNumbers(std::string_view slotsStr) {
  std::vector<std::int64_t> slots;
  // One more than the commas is the most pieces there can be, so the vector never grows while it
  // fills.
  slots.reserve(static_cast<std::size_t>(std::count(slotsStr.begin(), slotsStr.end(), ',')) + 1);
  for (;;) {
    const std::size_t comma = slotsStr.find(',');
    const std::string_view piece = TrimSpace(slotsStr.substr(0, comma));
    if (!piece.empty()) {
      const std::optional<std::int64_t> slot = ScanInteger(piece);
      if (!slot) Fail({"Invalid slot number: ", piece});
      slots.push_back(*slot);
    }
    // Tested only after the piece is taken, so that the last one, which no comma follows, is read
    // too.
    if (comma == std::string_view::npos) return slots;
    slotsStr.remove_prefix(comma + 1);
  }
}

}  // namespace

// "stick[1,4]" gives the item "stick" with the positions 1 and 4. The item stays a view of the
// argument, so the argument list must outlive the result.
recipe::ItemSlots ParseShapedItems(std::span<char* const> itemPairs) {
  OrderedMap<recipe::PlacedItem, &recipe::PlacedItem::item> itemSlots;
  Reserve(itemSlots, itemPairs.size());
  for (const std::string_view pair : itemPairs) {
    const std::size_t openIdx = pair.find('[');
    // The last closing bracket is sought, not the first after the opening one. One that stands
    // before the opening bracket is refused, as the length taken below is unsigned and would wrap
    // around.
    const std::size_t closeIdx = pair.rfind(']');
    if (openIdx == std::string_view::npos || closeIdx == std::string_view::npos ||
        closeIdx < openIdx) {
      Fail({"Invalid itemSlot format: ", pair});
    }
    const std::string_view id = TrimSpace(pair.substr(0, openIdx));
    Put(itemSlots, {id, ParseSlotNumbers(pair.substr(openIdx + 1, closeIdx - openIdx - 1))});
  }
  // A member of a local is not moved on return by itself; without std::move the whole vector would
  // be copied.
  return std::move(itemSlots.entries);
}

// "stick=2" gives the item "stick" with the count 2. The first equals sign divides the pair, so a
// second one belongs to the count's text. Only the item is trimmed here.
recipe::ItemCounts ParseShapelessItems(std::span<char* const> itemPairs) {
  OrderedMap<recipe::Ingredient, &recipe::Ingredient::item> itemCounts;
  Reserve(itemCounts, itemPairs.size());
  for (const std::string_view pair : itemPairs) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) Fail({"Invalid itemCount format: ", pair});
    const std::string_view countText = pair.substr(equals + 1);
    const std::optional<std::int64_t> cnt = ScanInteger(countText);
    if (!cnt) Fail({"Invalid count: ", countText});
    Put(itemCounts, {TrimSpace(pair.substr(0, equals)), *cnt});
  }
  return std::move(itemCounts.entries);
}

namespace {

template <typename Items>
void CheckIds(CreateRequest& request, const Items& items) {
  std::array<std::string_view, recipe::GridCells> ingredients{};
  std::size_t count = 0;
  for (const auto& entry : items) {
    // The bound keeps a list longer than the grid from being written past the fixed array.
    if (count < ingredients.size()) ingredients[count++] = entry.item;
  }
  CheckIdsOf(request, std::span(ingredients).first(count));
}

// Each crafting type reads its items by its own grammar or, where a game release reads the
// file, by the game's, and tests them against what that release loads.
using ReadItems = void (*)(CreateRequest& request, std::span<char* const> itemPairs);

// The two parsers are template arguments, not parameters, so that each instance has the plain
// signature of ReadItems and fits in the constant table below.
template <typename Items, Items parse(std::span<char* const>),
          Items parseStrictly(std::span<char* const>)>
void ReadItemsOf(CreateRequest& request, std::span<char* const> itemPairs) {
  const game::RecipeFormat& format = request.releases.format;
  Items items = format.gameRules ? parseStrictly(itemPairs) : parse(itemPairs);
  if (format.gameRules) {
    // The recipe as a whole is tested before its ids are looked up, so trouble with the count or
    // the items is reported ahead of trouble with an id.
    recipe::Check(request.count, items, format);
    CheckIds(request, items);
    CheckPackReadsItAlike(request, items);
  }
  CheckOptionsOf(request, items);
  // Moved last, because the checks above still read the items.
  request.items = std::move(items);
}

struct CraftingType {
  std::string_view word;  // as the command names it, in upper case
  ReadItems read;
  bool counted = true;    // a COUNT follows the result
  bool gameName = false;  // the game's spelling of a type that an earlier row names
};

// Searched from the top by exact word, so words must be unique and in upper case. SMITHING_TRIM
// alone has no count: its items begin one argument earlier and its count stays 1.
constexpr CraftingType CraftingTypes[] = {
    {"SHAPED_CRAFTING", ReadItemsOf<recipe::ItemSlots, ParseShapedItems, ReadPlacedItems>},
    {"SHAPELESS_CRAFTING", ReadItemsOf<recipe::ItemCounts, ParseShapelessItems, ReadCountedItems>},
    {"CRAFTING_SHAPED", ReadItemsOf<recipe::ItemSlots, ParseShapedItems, ReadPlacedItems>, true,
     true},
    {"CRAFTING_SHAPELESS", ReadItemsOf<recipe::ItemCounts, ParseShapelessItems, ReadCountedItems>,
     true, true},
    {"SMELTING", ReadCooking<recipe::Smelting>},
    {"BLASTING", ReadCooking<recipe::Blasting>},
    {"SMOKING", ReadCooking<recipe::Smoking>},
    {"CAMPFIRE_COOKING", ReadCooking<recipe::CampfireCooking>},
    {"STONECUTTING", ReadSlotted<recipe::Stonecutting>},
    {"SMITHING", ReadSlotted<recipe::Smithing>},
    {"SMITHING_TRANSFORM", ReadSlotted<recipe::SmithingTransform>},
    {"SMITHING_TRIM", ReadTrim, false},
    {"CRAFTING_TRANSMUTE", ReadSlotted<recipe::CraftingTransmute>},
    {"CRAFTING_DYE", ReadSlotted<recipe::CraftingDye>},
    {"CRAFTING_IMBUE", ReadSlotted<recipe::CraftingImbue>},
    {"CRAFTING_DECORATED_POT", ReadSlotted<recipe::CraftingDecoratedPot>},
    {"BREWING", ReadBrewing},
};

// The game's own names stand with or without their namespace.
const CraftingType* FindCraftingType(std::string_view word) {
  constexpr std::string_view gameNamespace = "MINECRAFT:";
  // The word must already be in upper case: "minecraft:crafting_shaped" arrives as
  // "MINECRAFT:CRAFTING_SHAPED" and is sought as "CRAFTING_SHAPED". The tool's own words may carry
  // the namespace as well.
  if (word.starts_with(gameNamespace)) word.remove_prefix(gameNamespace.size());
  for (const CraftingType& type : CraftingTypes) {
    if (type.word == word) return &type;
  }
  return nullptr;
}

}  // namespace

// The items of each release are looked up once for all the recipe's ids.
void CheckIdsOf(CreateRequest& request, std::span<const std::string_view> ingredients,
                std::span<const std::string_view> names, bool itemResult) {
  // Must not be empty, since its first name is read at once.
  const std::span<const std::string_view> releaseNames = request.releases.Names();
  const game::ItemsOfRelease single = game::ItemsFor(releaseNames.front());
  std::vector<game::ItemsOfRelease> ofPack;
  if (releaseNames.size() > 1) {
    for (const std::string_view name : releaseNames) ofPack.push_back(game::ItemsFor(name));
  }
  // A span over either the one local or the vector, so a single release needs no allocation. Both
  // must live until the last check below.
  const auto releases = ofPack.empty() ? std::span<const game::ItemsOfRelease>(&single, 1)
                                       : std::span<const game::ItemsOfRelease>(ofPack);
  recipe::IdWarnings& warnings = request.warnings;
  // A trim has a name where others have a result item, so its reader switches this test off.
  if (itemResult) recipe::CheckResultId(request.result, releases, warnings);
  if (request.options.recipeName) {
    recipe::CheckNameId(*request.options.recipeName, releases, warnings);
  }
  for (const std::string_view item : ingredients) {
    recipe::CheckIngredientIds(item, releases, warnings);
  }
  for (const std::string_view name : names) recipe::CheckNameId(name, releases, warnings);
}

std::vector<std::string_view> CraftingTypeWords() {
  std::vector<std::string_view> words;
  for (const CraftingType& type : CraftingTypes) {
    if (!type.gameName) words.push_back(type.word);
  }
  return words;
}

// Used while reading, to find the data pack, and again when writing; both must get the same name,
// or the releases could be those of another pack.
std::string RecipeFileOf(const CreateRequest& request) {
  const std::optional<std::string_view>& recipeName = request.options.recipeName;
  return recipeName ? recipe::NamedRecipeFileOrFail(*recipeName)
                    : recipe::RecipeFileNameOrFail(request.result);
}

CreateRequest ReadCreateRequest(platform::FileSystem& files, std::span<char* const> args,
                                const CreateOptions& options) {
  // Entry 4 is read as the count below, so five entries are the least that any type can do with.
  if (args.size() < 5) Fail({"Usage: --create <craftingType> <result> <count> <itemSlots>"});
  const std::string craftingType = UpperCase(args[2]);
  const CraftingType* type = FindCraftingType(craftingType);
  const bool ofRelease = options.release.source != ReleaseChoice::None;
  std::int64_t count = 1;
  // An unknown type is treated as counted, so a line with both a bad count and an unknown type is
  // refused for its count.
  if (type == nullptr || type->counted) {
    if (ofRelease) CheckPlainCount(args[4]);
    const std::optional<std::int64_t> scanned = ScanInteger(args[4]);
    if (!scanned) Fail({"Invalid count: ", args[4]});
    count = *scanned;
  }
  // A recipe's own name that names no file is refused before anything is printed.
  if (options.recipeName) recipe::NamedRecipeFileOrFail(*options.recipeName);
  if (type == nullptr) Fail({"Unknown crafting type: ", craftingType});
  CreateRequest request{.result = args[3],
                        .count = count,
                        .items = {},
                        .options = options,
                        .releases = {},
                        .warnings = {}};
  if (ofRelease) {
    // A data pack's releases are those of the pack the file lands in.
    const bool ofPack = options.release.source == ReleaseChoice::Pack;
    // The file name is worked out for a pack alone, as a result that names no file would end the
    // process here.
    request.releases =
        ReleasesFor(files, options.release, options.folder, ofPack ? RecipeFileOf(request) : "");
  }
  // For "--create smelting <result> 1 <ingredient>" the reader gets what starts at entry 5, for a
  // trim what starts at entry 4. The test for five entries keeps both offsets within the list,
  // though nothing may be left for the reader to take.
  type->read(request, args.subspan(type->counted ? 5 : 4));
  return request;
}

void CarryOut(platform::FileSystem& files, const CreateRequest& request) {
  const OutputOptions& output = request.options.output;
  if (!output.quiet && !output.print) {
    std::visit([&](const auto& items) { PrintLine(EchoLine(items)); }, request.items);
  }
  // Worked out after the echo line, so a result that names no file can still fail once that line
  // is printed.
  const std::string name = RecipeFileOf(request);
  // The game's recipe ids have folders; a recipe's own name makes them, as --dir makes its own.
  if (request.options.recipeName && !output.print) {
    const std::string folder = files.DirectoryPrefix(name);
    if (!folder.empty()) CreateMissingDirectory(files, folder);
  }
  // A preview's working directory may be one still to be made, which it leaves unmade and
  // unentered; a write has entered its own.
  const auto landing = [&] {
    std::string path;
    // Only a preview needs the folder in front; for a write the path is the name alone.
    if (output.print && !request.options.folder.empty()) (path = request.options.folder) += '/';
    path += name;
    return path;
  };
  std::visit(
      [&](const auto& items) {
        auto recipe = recipe::Build(request.result, request.count, items);
        // Build knows only the result, count and items; what the options add must be set before
        // the recipe is printed or written.
        recipe.book = request.options.book;
        recipe.result.components = request.options.kind.components;
        if (output.print) {
          recipe::PrintRecipe(files, landing(), recipe, request.releases.format);
          return;
        }
        recipe::WriteRecipe(files, name, recipe, request.releases.format,
                            request.options.noClobber ? recipe::ExistingFile::Kept
                                                      : recipe::ExistingFile::Replaced);
      },
      request.items);
  for (const std::string& warning : request.warnings) PrintWarning({warning});
  // The oldest of a data pack's releases may read recipes from the other folder.
  const std::span<const std::string_view> releases = request.releases.Names();
  // More than one name means a data pack, with its oldest release in front. The warning is due
  // only where that release's recipe folder differs from the one of the format used.
  if (releases.size() > 1) {
    const game::RecipeFormat oldest = *game::FormatOfRelease(releases.front());
    if (oldest.recipeFolder != request.releases.format.recipeFolder) {
      recipe::WarnOfOtherFolder(files, landing(), oldest);
    }
  }
}

}  // namespace mcrecipe
