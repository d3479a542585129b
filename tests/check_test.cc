// The check command: a table of what a release would refuse or ignore in a pack's recipe
// files, one row for each kind of finding, with the position that each finding names.
#include "harness.h"

namespace mcrecipe::testing {
namespace {

// Holds a reason alone, where the batch test for a folder given as its list also names the output
// expected on Windows. It belongs on the rows whose tree has a Link entry: what they expect
// depends on the tool seeing a link as a link, to tell one that leads out of the pack from one
// that stays inside. Rows made of plain files and folders do not need it.
const OnWindows NoLinks{
    "Wine shows a Unix symbolic link as what it points to, and a Windows link needs privileges to "
    "make"};

// The files and every folder on the way to them.
Tree WithFolders(Tree files) {
  // The result starts as a copy so that the loop can walk `files` while folders are added to
  // `tree`. Adding to the map being walked could bring the new folders into the walk as well. The
  // copy also keeps each entry of the caller as it was given, with its content, mode or link
  // target.
  Tree tree = files;
  // Only the path matters here; a link is treated like a file, and its target adds no folders. For
  // the link p/data/t/recipe/in.json the folders come from that name, while p/inside comes from
  // the entry p/inside/x.json, which the row has to list itself. A link's target outside the
  // listed entries would simply be missing from the tree.
  for (const auto& [path, entry] : files) {
    // Stops at each slash in turn, starting one past the last so that the same slash is not found
    // again. In "p/data/t/recipe/r.json" the slashes are at 1, 6, 8 and 15, which gives p, p/data,
    // p/data/t and p/data/t/recipe. The file's own name has no slash after it and is not made a
    // folder. A path without a slash, such as "list", adds nothing.
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
      // Several files can share a folder, and emplace leaves a key that is already there alone. So
      // p/data is added by the first file that needs it and passed over for the next. A row that
      // lists a folder itself, with a mode of its own, would keep that entry, because it was
      // copied in before the loop began.
      tree.emplace(path.substr(0, slash), Dir());
    }
  }
  // The same helper builds the trees before and after a run, so both hold the same folders for the
  // same file. In the batch row that deletes gone.json, the tree after still lists
  // w/p/data/t/recipes/a.json and with it w, w/p and the folders below. Leaving the call out on
  // one side would make the folders differ although the tool had touched none of them.
  return tree;
}

// One recipe file checked against one named release; nothing is ever written.
ToolCase Row(std::string name, std::string release, std::string path, std::string content,
             std::string output) {
  // The exit status follows from the expected summary line, so a row cannot contradict itself: "1
  // files, 0 findings\n" gives 0 and "1 files, 2 findings\n" gives 1. The blank before the 0 is
  // needed, since "10 findings\n" would otherwise count as a success. This line has to come before
  // `output` is moved into the case below, as a string that was moved from no longer holds its
  // text for certain.
  const int status = output.ends_with(" 0 findings\n") ? 0 : 1;
  // The release is named on the command line, so the tree needs no pack.mcmeta and a row depends
  // on its one file alone. The pack is always p, so `path` has to begin with "p/" for the file to
  // be found, and a finding's expected text begins with that same path. Designated initialisers
  // have to follow the order in which ToolCase declares its fields; a field added here goes in its
  // declared place, or the code does not compile.
  return {.name = std::move(name),
          .args = {"--game", std::move(release), "--check", "p"},
          .before = WithFolders({{std::move(path), File(std::move(content))}}),
          .stdoutBytes = std::move(output),
          .status = status};
}

// One recipe that is right or wrong by where it stands and which release reads it. In
// data/t/recipe under 1.21.4 it has no finding. In data/t/recipes the same text is reported for
// its folder, at 1:1. Under 1.21 its string ingredient is reported at 1:55, the column of the
// quote that opens "minecraft:stick". A change to the text before that quote moves the column that
// the pack table expects.
const std::string Torch =
    R"({"type":"minecraft:crafting_shapeless","ingredients":["minecraft:stick"],)"
    R"("result":{"id":"minecraft:torch"}})";
const std::string ObjectTorch =
    R"({"type":"minecraft:crafting_shapeless","ingredients":[{"item":"minecraft:stick"}],)"
    R"("result":{"id":"minecraft:torch"}})";
// `format` is put in without quotes, so "48" becomes the JSON number 48 and the whole text reads
// {"pack": {"pack_format": 48, "description": "test"}}. The parameter is a string so that a row
// can pass other JSON in its place, such as a list. A caller who wants a JSON string has to
// include the quotes.
std::string PackOfFormat(const std::string& format) {
  // The pieces are raw literals, so the JSON's quotes need no backslashes. Two literals cannot be
  // added with +, but here `format` stands between them, so each + has a std::string on one side.
  // Taking `format` out of the middle would need the literals to be written side by side instead.
  return R"({"pack": {"pack_format": )" + format + R"(, "description": "test"}})";
}

// Contents are one line, so positions read 1:column, counted from 1. A wrong value is named where
// it starts: in a shapeless recipe without other fields the list opens at 54 and its first
// ingredient at 55. A field that is not read is named at its key, as category at 40, and a missing
// field at 1:1, where the object opens. Text that breaks off is named just past its last byte: in
// Truncated the open string fills columns 55 to 67, so the finding is at 68. Editing a recipe
// moves every column after the edit.
const ToolCase FindingCases[] = {
    Row("CleanShapedHasNoFinding", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shaped\",\"pattern\":[\"#\",\"|\"],\"key\":{\"#\":"
        "\"minecraft:diamond\",\"|\":\"minecraft:stick\"},\"result\":{\"id\":\"minecraft:diamond_"
        "shovel\",\"count\":1}}",
        "1 files, 0 findings\n"),
    Row("ObjectIngredientFrom1_21_2", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[{\"item\":\"minecraft:stick\"}"
        "],\"result\":{\"id\":\"minecraft:torch\"}}",
        "p/data/t/recipe/r.json:1:55: 1.21.4 reads an ingredient as \"ns:id\" or \"#ns:tag\", not "
        "an object\n1 files, 1 findings\n"),
    Row("StringIngredientBefore1_21_2", "1.20.4", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\"],"
        "\"result\":{\"item\":\"minecraft:torch\"}}",
        "p/data/t/recipes/r.json:1:55: 1.20.4 reads an ingredient as {\"item\": ...} or {\"tag\": "
        "...}, not a string\n1 files, 1 findings\n"),
    Row("ResultItemKeyOfAnotherEra", "1.21", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[{\"item\":\"minecraft:stick\"}"
        "],\"result\":{\"item\":\"minecraft:torch\"}}",
        "p/data/t/recipe/r.json:1:100: 1.21 names the result's item with \"id\", not \"item\"\n1 "
        "files, 1 findings\n"),
    Row("TagInAlternatives", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[[\"minecraft:coal\",\"#"
        "minecraft:planks\"]],\"result\":{\"id\":\"minecraft:torch\"}}",
        "p/data/t/recipe/r.json:1:73: Invalid item: #minecraft:planks (from 1.21.2 on, "
        "alternatives are item ids, not tags)\n1 files, 1 findings\n"),
    Row("UnknownItemWithSuggestion", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stik\"],"
        "\"result\":{\"id\":\"minecraft:torch\"}}",
        "p/data/t/recipe/r.json:1:55: Unknown item minecraft:stik in 1.21.4 (did you mean "
        "minecraft:stick?)\n1 files, 1 findings\n"),
    Row("RenamedItem", "1.21.9", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:iron_ingot\"],"
        "\"result\":{\"id\":\"minecraft:chain\"}}",
        "p/data/t/recipe/r.json:1:94: Unknown item minecraft:chain in 1.21.9: minecraft:chain is "
        "called minecraft:iron_chain from 1.21.9\n1 files, 1 findings\n"),
    Row("AirIsNoResult", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\"],"
        "\"result\":{\"id\":\"minecraft:air\"}}",
        "p/data/t/recipe/r.json:1:89: Invalid result minecraft:air: air is never a result\n1 "
        "files, 1 findings\n"),
    Row("CategoryBefore1_19_3", "1.19.2", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"category\":\"misc\",\"ingredients\":[{"
        "\"item\":\"minecraft:stick\"}],\"result\":{\"item\":\"minecraft:torch\"}}",
        "p/data/t/recipes/r.json:1:40: Field category is not read in 1.19.2: the recipe book has "
        "categories from 1.19.3 on\n1 files, 1 findings\n"),
    Row("NotificationOnShapelessBefore26_1", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"show_notification\":false,\"ingredients\":["
        "\"minecraft:stick\"],\"result\":{\"id\":\"minecraft:torch\"}}",
        "p/data/t/recipe/r.json:1:40: Field show_notification is not read in 1.21.4: shaped "
        "recipes have it from 1.19.4 on, the other kinds from 26.1 on\n1 files, 1 findings\n"),
    Row("ComponentsBefore1_20_5", "1.20.4", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[{\"item\":\"minecraft:stick\"}"
        "],\"result\":{\"item\":\"minecraft:torch\",\"components\":{}}}",
        "p/data/t/recipes/r.json:1:118: Field components is not read in 1.20.4: result items carry "
        "components from 1.20.5 on\n1 files, 1 findings\n"),
    Row("StonecuttingCountBesideResultFrom1_20_5", "1.21", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:stonecutting\",\"ingredient\":{\"item\":\"minecraft:stone\"},"
        "\"result\":{\"id\":\"minecraft:stone_slab\"},\"count\":2}",
        "p/data/t/recipe/r.json:1:113: Field count is not read in 1.21: the count stands in the "
        "result from 1.20.5 on\n1 files, 1 findings\n"),
    Row("StonecuttingCountMissingBefore1_20_5", "1.20.4", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:stonecutting\",\"ingredient\":{\"item\":\"minecraft:stone\"},"
        "\"result\":\"minecraft:stone_slab\"}",
        "p/data/t/recipes/r.json:1:1: Missing field: count\n1 files, 1 findings\n"),
    Row("TrimPatternBefore1_21_5", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:smithing_trim\",\"template\":\"minecraft:bolt_armor_trim_smithing_"
        "template\",\"base\":\"#minecraft:trimmable_armor\",\"addition\":\"#minecraft:trim_"
        "materials\",\"pattern\":\"minecraft:bolt\"}",
        "p/data/t/recipe/r.json:1:167: Field pattern is not read in 1.21.4: smithing_trim names "
        "its trim pattern from 1.21.5 on\n1 files, 1 findings\n"),
    Row("TrimPatternMissingFrom1_21_5", "1.21.5", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:smithing_trim\",\"template\":\"minecraft:bolt_armor_trim_smithing_"
        "template\",\"base\":\"#minecraft:trimmable_armor\",\"addition\":\"#minecraft:trim_"
        "materials\"}",
        "p/data/t/recipe/r.json:1:1: Missing field: pattern\n1 files, 1 findings\n"),
    Row("ResultMissing", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\"]}",
        "p/data/t/recipe/r.json:1:1: Missing field: result\n1 files, 1 findings\n"),
    Row("SymbolWithoutKey", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shaped\",\"pattern\":[\"#\",\"|\"],\"key\":{\"#\":"
        "\"minecraft:diamond\"},\"result\":{\"id\":\"minecraft:diamond_shovel\"}}",
        "p/data/t/recipe/r.json:1:52: Symbol '|' of the pattern has no key\n1 files, 1 findings\n"),
    Row("KeyNotInPattern", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shaped\",\"pattern\":[\"#\"],\"key\":{\"#\":\"minecraft:"
        "diamond\",\"|\":\"minecraft:stick\"},\"result\":{\"id\":\"minecraft:diamond_shovel\"}}",
        "p/data/t/recipe/r.json:1:84: Key symbol '|' is not used in the pattern (the game refuses "
        "it)\n1 files, 1 findings\n"),
    Row("PatternWithoutSymbols", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shaped\",\"pattern\":[\"  \",\" "
        "\"],\"key\":{},\"result\":{\"id\":\"minecraft:stick\"}}",
        "p/data/t/recipe/r.json:1:47: The pattern holds no symbol\np/data/t/recipe/r.json:1:53: "
        "Every row of the pattern must be as wide as the first, 2\n1 files, 2 findings\n"),
    Row("PatternOfFourRows", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shaped\",\"pattern\":[\"#\",\"#\",\"#\",\"#\"],\"key\":{\"#"
        "\":\"minecraft:stick\"},\"result\":{\"id\":\"minecraft:stick\"}}",
        "p/data/t/recipe/r.json:1:47: A pattern has 1 to 3 rows, not 4\n1 files, 1 findings\n"),
    Row("ResultCountAbove99", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\"],"
        "\"result\":{\"id\":\"minecraft:torch\",\"count\":100}}",
        "p/data/t/recipe/r.json:1:115: Invalid result count: 100 (the game takes 1 to 99)\n1 "
        "files, 1 findings\n"),
    Row("ResultCountZeroBefore1_20_5", "1.20.4", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[{\"item\":\"minecraft:stick\"}"
        "],\"result\":{\"item\":\"minecraft:torch\",\"count\":0}}",
        "p/data/t/recipes/r.json:1:126: Invalid result count: 0 (the game takes a positive "
        "count)\n1 files, 1 findings\n"),
    Row("HugeResultCount", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\"],"
        "\"result\":{\"id\":\"minecraft:torch\",\"count\":123456789012345678901234567890}}",
        "p/data/t/recipe/r.json:1:115: Invalid result count: 123456789012345678901234567890 (the "
        "game takes 1 to 99)\n1 files, 1 findings\n"),
    Row("CookingMakesOneItemBefore26_1", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:smelting\",\"ingredient\":\"minecraft:iron_ore\",\"result\":{\"id\":"
        "\"minecraft:iron_ingot\",\"count\":2}}",
        "p/data/t/recipe/r.json:1:110: Invalid result count: 2 (a cooking recipe makes one item "
        "before 26.1)\n1 files, 1 findings\n"),
    Row("TenShapelessIngredients", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\","
        "\"minecraft:stick\",\"minecraft:stick\",\"minecraft:stick\",\"minecraft:stick\","
        "\"minecraft:stick\",\"minecraft:stick\",\"minecraft:stick\",\"minecraft:stick\","
        "\"minecraft:stick\"],\"result\":{\"id\":\"minecraft:torch\"}}",
        "p/data/t/recipe/r.json:1:54: A shapeless recipe takes 1 to 9 ingredients, not 10\n1 "
        "files, 1 findings\n"),
    Row("FolderTheReleaseDoesNotRead", "1.21.4", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\"],"
        "\"result\":{\"id\":\"minecraft:torch\"}}",
        "p/data/t/recipes/r.json:1:1: 1.21.4 reads recipes from data/t/recipe/, not from "
        "data/t/recipes/\n1 files, 1 findings\n"),
    Row("KindTheReleaseLacks", "1.13", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:blasting\",\"ingredient\":{\"item\":\"minecraft:iron_ore\"},"
        "\"result\":\"minecraft:iron_ingot\"}",
        "p/data/t/recipes/r.json:1:9: Recipe kind minecraft:blasting is not in 1.13 (from 1.14 "
        "on)\n1 files, 1 findings\n"),
    Row("DecoratedPotOfItsTypeAloneBefore26_1", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_decorated_pot\"}", "1 files, 0 findings\n"),
    Row("ShapelessCountIgnored", "1.21", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[{\"item\":\"minecraft:coal\","
        "\"count\":2}],\"result\":{\"id\":\"minecraft:torch\"}}",
        "p/data/t/recipe/r.json:1:88: Ignored count: 1.21 takes one item for each ingredient; list "
        "the ingredient once for each item\n1 files, 1 findings\n"),
    Row("UnusedField", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\"],"
        "\"result\":{\"id\":\"minecraft:torch\"},\"comment\":\"mine\"}",
        "p/data/t/recipe/r.json:1:108: Ignored field: comment (a crafting_shapeless recipe has no "
        "such field)\n1 files, 1 findings\n"),
    Row("DuplicateField", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\"],"
        "\"result\":{\"id\":\"minecraft:torch\"},\"result\":{\"id\":\"minecraft:stick\"}}",
        "p/data/t/recipe/r.json:1:108: Duplicate field: result (the game reads only one of "
        "them)\n1 files, 1 findings\n"),
    Row("WrongTypeOfValue", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":\"minecraft:stick\",\"result\":"
        "{\"id\":\"minecraft:torch\"}}",
        "p/data/t/recipe/r.json:1:54: Field ingredients must be a list, not a string\n1 files, 1 "
        "findings\n"),
    Row("UnknownKindIsJsonOnly", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"mymod:grinding\",\"input\":{\"weird\":[1,2.5e300]}}", "1 files, 0 findings\n"),
    Row("NonObject", "1.21.4", "p/data/t/recipe/r.json", "[1, 2]",
        "p/data/t/recipe/r.json:1:1: A recipe is a JSON object, not a list\n1 files, 1 findings\n"),
    Row("Truncated", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:st",
        "p/data/t/recipe/r.json:1:68: expected '\"' to end the text, found the end of the file\n1 "
        "files, 1 findings\n"),
    Row("ByteOrderMark", "1.21.4", "p/data/t/recipe/r.json",
        "\xEF\xBB\xBF"
        "{}",
        "p/data/t/recipe/r.json:1:1: the file starts with a byte order mark, which JSON does not "
        "allow\n1 files, 1 findings\n"),
    Row("DeepNesting", "1.21.4", "p/data/t/recipe/r.json",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
        "[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
        "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
        "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
        "p/data/t/recipe/r.json:1:129: nested deeper than 128 levels\n1 files, 1 findings\n"),
    Row("TrailingComma", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",}",
        "p/data/t/recipe/r.json:1:40: a comma before '}', which JSON does not allow\n1 files, 1 "
        "findings\n"),
    Row("CookingResultObjectBefore1_20_5", "1.20.4", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:smelting\",\"ingredient\":{\"item\":\"minecraft:iron_ore\"},"
        "\"result\":{\"item\":\"minecraft:iron_ingot\"},\"experience\":0.7,\"cookingtime\":200}",
        "p/data/t/recipes/r.json:1:82: 1.20.4 reads the result as an item id string, not an "
        "object\n1 files, 1 findings\n"),
    Row("LegacyTypeWithoutNamespace", "1.13", "p/data/t/recipes/r.json",
        "{\"type\":\"smelting\",\"ingredient\":{\"item\":\"minecraft:potato\"},\"result\":"
        "\"minecraft:baked_potato\",\"experience\":0.35,\"cookingtime\":200}",
        "1 files, 0 findings\n"),
    Row("CookingTimeOfAFraction", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:smoking\",\"ingredient\":\"minecraft:potato\",\"result\":{\"id\":"
        "\"minecraft:baked_potato\"},\"cookingtime\":100.5}",
        "p/data/t/recipe/r.json:1:116: Field cookingtime must be a whole number of ticks, not "
        "100.5\n1 files, 1 findings\n"),
    Row("CookingCategoryOfCrafting", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:smoking\",\"category\":\"building\",\"ingredient\":\"minecraft:"
        "potato\",\"result\":{\"id\":\"minecraft:baked_potato\"}}",
        "p/data/t/recipe/r.json:1:40: Invalid category: building (cooking recipes take food, "
        "blocks or misc)\n1 files, 1 findings\n"),
    Row("BareResultsFrom26_1", "26.1", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:blasting\",\"ingredient\":\"minecraft:iron_ore\",\"result\":"
        "\"minecraft:iron_ingot\",\"show_notification\":false}",
        "1 files, 0 findings\n"),
    Row("StonecuttingResultStringFrom1_20_5", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:stonecutting\",\"ingredient\":\"minecraft:stone\",\"result\":"
        "\"minecraft:stone_slab\"}",
        "p/data/t/recipe/r.json:1:74: 1.21.4 reads the result as an object {\"id\": ...}, not a "
        "string\n1 files, 1 findings\n"),
    Row("StonecuttingGroupGoneIn26_1", "26.1", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:stonecutting\",\"group\":\"slabs\",\"ingredient\":\"minecraft:"
        "stone\",\"result\":{\"id\":\"minecraft:stone_slab\",\"count\":2}}",
        "p/data/t/recipe/r.json:1:34: Field group is not read in 26.1: stonecutting and smithing "
        "recipes have a group up to 1.21.11\n1 files, 1 findings\n"),
    Row("TwoSlotSmithingTakesOneChoice", "1.19.2", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:smithing\",\"base\":[{\"item\":\"minecraft:diamond_axe\"}],"
        "\"addition\":{\"item\":\"minecraft:netherite_ingot\"},\"result\":{\"item\":\"minecraft:"
        "netherite_axe\"}}",
        "p/data/t/recipes/r.json:1:37: Field base takes one item or tag, not a list\n1 files, 1 "
        "findings\n"),
    Row("SmithingTransformMakesOneItemBefore1_20_5", "1.20.4", "p/data/t/recipes/r.json",
        "{\"type\":\"minecraft:smithing_transform\",\"template\":{\"item\":\"minecraft:netherite_"
        "upgrade_smithing_template\"},\"base\":{\"item\":\"minecraft:diamond_sword\"},\"addition\":"
        "{\"item\":\"minecraft:netherite_ingot\"},\"result\":{\"item\":\"minecraft:netherite_"
        "sword\",\"count\":2}}",
        "p/data/t/recipes/r.json:1:251: Invalid result count: 2 (smithing_transform makes one item "
        "before 1.20.5)\n1 files, 1 findings\n"),
    Row("TransmuteMissingMaterial", "1.21.2", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_transmute\",\"input\":\"#minecraft:shulker_boxes\","
        "\"result\":\"minecraft:blue_shulker_box\"}",
        "p/data/t/recipe/r.json:1:1: Missing field: material\n1 files, 1 findings\n"),
    Row("TransmuteResultObjectBefore1_21_5", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_transmute\",\"input\":\"#minecraft:shulker_boxes\","
        "\"material\":\"minecraft:blue_dye\",\"result\":{\"id\":\"minecraft:blue_shulker_box\"}}",
        "p/data/t/recipe/r.json:1:116: 1.21.4 reads the result as an item id string, not an "
        "object\n1 files, 1 findings\n"),
    Row("DyeIn26_1", "26.1", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_dye\",\"category\":\"misc\",\"dye\":\"#minecraft:dyes\","
        "\"group\":\"dyed_armor\",\"result\":{\"id\":\"minecraft:leather_boots\"},\"target\":"
        "\"minecraft:leather_boots\"}",
        "1 files, 0 findings\n"),
    Row("BrewingSlotField", "26.3", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:brewing\",\"input\":{\"item\":\"minecraft:potion\",\"potion\":"
        "\"minecraft:water\"},\"reagent\":{\"item\":\"minecraft:redstone\"},\"output\":{\"id\":"
        "\"minecraft:potion\"}}",
        "p/data/t/recipe/r.json:1:64: Ignored field: potion (a brewing slot has no such field)\n1 "
        "files, 1 findings\n"),
    Row("KeyWithALineFeedStaysOneLine", "1.21.4", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:crafting_shapeless\",\"ingredients\":[\"minecraft:stick\"],"
        "\"result\":{\"id\":\"minecraft:torch\"},\"a\\nb\":1}",
        "p/data/t/recipe/r.json:1:108: Ignored field: a\\nb (a crafting_shapeless recipe has no "
        "such field)\n1 files, 1 findings\n"),
    Row("BrewingWithoutOutput", "26.3", "p/data/t/recipe/r.json",
        "{\"type\":\"minecraft:brewing\",\"input\":{\"item\":\"minecraft:potion\",\"potion_"
        "contents\":{\"potions\":\"minecraft:water\"}},\"reagent\":{\"item\":\"minecraft:"
        "redstone\"}}",
        "p/data/t/recipe/r.json:1:1: Missing field: output\n1 files, 1 findings\n"),
};

// The row names become parts of test names, where googletest allows letters, digits and
// underscores but no dots; that is why a release appears as 1_21_2 in them. Two rows of one table
// must not share a name. Since ToolCaseTest is instantiated more than once, "Findings" also has to
// differ from the prefix of the table below. It comes first in the full test name, so a filter on
// it runs this table alone.
INSTANTIATE_TEST_SUITE_P(Findings, ToolCaseTest, ::testing::ValuesIn(FindingCases), CaseName);

// The rows are written out in full because they vary the arguments, the environment and the number
// of files. The summary counts recipe files that were taken up, not entries of the tree:
// data/a/functions/x.json is broken but no recipe, so four files give 3. A link out of the pack is
// a finding but no file, while one that stays inside is checked and counted. A file that cannot be
// opened still counts, hence "2 files, 3 findings" in the row of escaped names, where the link's
// finding also comes before those of the files.
const ToolCase PackCases[] = {
    // A pack of format 48 names 1.21 and 1.21.1: a finding of both is one line.
    {.name = "ReleasesOfThePackShareALine",
     .args = {"--check", "p"},
     .before = WithFolders({{"p/pack.mcmeta", File(PackOfFormat("48"))},
                            {"p/data/t/recipe/a.json", File(ObjectTorch)},
                            {"p/data/t/recipe/b.json", File(Torch)}}),
     .stdoutBytes = "p/data/t/recipe/b.json:1:55: 1.21 to 1.21.1 reads an ingredient as "
                    "{\"item\": ...} or {\"tag\": ...}, not a string\n"
                    "2 files, 1 findings\n",
     .status = 1},
    {.name = "ReleaseFromTheEnvironment",
     .args = {"--check", "p"},
     .before = WithFolders(
         {{"p/pack.mcmeta", File(PackOfFormat("48"))}, {"p/data/t/recipe/a.json", File(Torch)}}),
     .stdoutBytes = "1 files, 0 findings\n",
     .status = 0,
     .environment = {{"MCRECIPE_GAME", "1.21.4"}}},
    {.name = "FilesInTheOrderOfTheirPaths",
     .args = {"--game", "1.21.4", "--check", "p"},
     .before = WithFolders({{"p/data/z/recipe/a.json", File("[]")},
                            {"p/data/a/recipe/z/b.json", File("{")},
                            {"p/data/a/recipe/a.json", File("{}")},
                            {"p/data/a/functions/x.json", File("{")}}),
     .stdoutBytes = "p/data/a/recipe/a.json:1:1: Missing field: type\n"
                    "p/data/a/recipe/z/b.json:1:2: expected a key, found the end of the file\n"
                    "p/data/z/recipe/a.json:1:1: A recipe is a JSON object, not a list\n"
                    "3 files, 3 findings\n",
     .status = 1},
    {.name = "PathsFromWhereTheCommandWasTyped",
     .args = {"--dir", "w", "--game", "1.21.4", "--check", "p"},
     .before = WithFolders({{"w/p/data/t/recipes/a.json", File(Torch)}}),
     .stdoutBytes = "w/p/data/t/recipes/a.json:1:1: 1.21.4 reads recipes from data/t/recipe/, not "
                    "from data/t/recipes/\n1 files, 1 findings\n",
     .status = 1},
    {.name = "LinkOutOfThePackIsNotFollowed",
     .args = {"--game", "1.21.4", "--check", "p"},
     .before = WithFolders({{"outside.json", File("{")},
                            {"p/data/t/recipe/out.json", Link("../../../../outside.json")},
                            {"p/data/t/recipe/in.json", Link("../../../inside/x.json")},
                            {"p/inside/x.json", File(Torch)}}),
     .stdoutBytes = "p/data/t/recipe/out.json: a link that leads out of the pack, not followed\n"
                    "1 files, 1 findings\n",
     .status = 1,
     .windows = NoLinks},
    // A finding is one line whatever the names of the pack hold: a line feed, a byte that is
    // not UTF-8.
    {.name = "NamesThatCannotStandOnALineAreEscaped",
     .args = {"--game", "1.21.4", "--check", "p"},
     .before = WithFolders({{"outside.json", File("{")},
                            {"p/data/t/recipe/a\nb.json", File("{")},
                            {"p/data/t/recipe/c\xff.json", File("{", 0)},
                            {"p/data/t/recipe/out\n.json", Link("../../../../outside.json")}}),
     .stdoutBytes = "p/data/t/recipe/out\\n.json: a link that leads out of the pack, not followed\n"
                    "p/data/t/recipe/a\\nb.json:1:2: expected a key, found the end of the file\n"
                    "p/data/t/recipe/c\\xff.json: open p/data/t/recipe/c\\xff.json: permission "
                    "denied\n"
                    "2 files, 3 findings\n",
     .status = 1,
     .unprivileged = true,
     .windows = NoLinks},
    {.name = "MissingPack",
     .args = {"--game", "1.21.4", "--check", "p"},
     .stdoutBytes = "p: list p: no such file or directory\n0 files, 1 findings\n",
     .status = 1},
    {.name = "NoReleaseAnywhere",
     .args = {"--check", "p"},
     .before = WithFolders({{"p/data/t/recipe/a.json", File(Torch)}}),
     .stdoutBytes = "No pack.mcmeta in the folders above p/pack.mcmeta (--game pack takes the "
                    "releases from the data pack's)\n",
     .status = 1},
    // A check's findings do not stop a batch; they fail it once every line has run.
    {.name = "BatchGoesOnAfterFindings",
     .args = {"--batch", "list"},
     .before = WithFolders({{"list", File("--game 1.21.4 --dir w --check p\n--delete gone\n"
                                          "--game 1.21.4 --check w/p\n")},
                            {"gone.json", File("{}")},
                            {"w/p/data/t/recipes/a.json", File(Torch)}}),
     .stdoutBytes = "w/p/data/t/recipes/a.json:1:1: 1.21.4 reads recipes from data/t/recipe/, not "
                    "from data/t/recipes/\n1 files, 1 findings\n"
                    "Deleted file: gone.json\n"
                    "w/p/data/t/recipes/a.json:1:1: 1.21.4 reads recipes from data/t/recipe/, not "
                    "from data/t/recipes/\n1 files, 1 findings\n",
     .status = 1,
     .after = WithFolders({{"list", File("--game 1.21.4 --dir w --check p\n--delete gone\n"
                                         "--game 1.21.4 --check w/p\n")},
                           {"w/p/data/t/recipes/a.json", File(Torch)}})},
    {.name = "BatchOfCleanChecksSucceeds",
     .args = {"--batch", "list"},
     .before = WithFolders(
         {{"list", File("--game 1.21.4 --check p\n")}, {"p/data/t/recipe/a.json", File(Torch)}}),
     .stdoutBytes = "1 files, 0 findings\n",
     .status = 0},
    {.name = "NoPackNamed",
     .args = {"--check"},
     .stdoutBytes = "Usage: --check <pack>\n",
     .status = 1},
};

// Unlike those made by Row, these cases state their status by hand, so a changed output may need a
// changed status too. The row without any release prints no summary and still fails. In
// ReleaseFromTheEnvironment the status 0 carries the point: the pack's format 48 would report
// Torch's string ingredient, so a clean result shows that MCRECIPE_GAME went before the pack. In
// BatchGoesOnAfterFindings it is 1 although the deletion succeeded and the last line ran, because
// the findings count at the end.
INSTANTIATE_TEST_SUITE_P(Packs, ToolCaseTest, ::testing::ValuesIn(PackCases), CaseName);

}  // namespace
}  // namespace mcrecipe::testing
