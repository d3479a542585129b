// With a release, every id a recipe names is checked as the game's loader checks it: its
// spelling, an item of that release (with the nearest items, a rename or the releases that have
// it), and never air; ids of other namespaces and tags by their spelling alone. And --game pack:
// the releases of the data pack the file lands in, from its pack.mcmeta of any era.
#include <sys/stat.h>

#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

// Builds the argument list for one shapeless recipe with a result count of 1. Each item becomes
// one argument of the form id=count, and alternatives stay inside that argument, joined by '|'.
// Shapeless("1.21.4", "m:x", {"minecraft:stik=1"}) gives seven words: --game 1.21.4 --create
// shapeless_crafting m:x 1 minecraft:stik=1.
std::vector<std::string> Shapeless(std::string release, std::string result,
                                   std::vector<std::string> items) {
  std::vector<std::string> args = {"--game", release, "--create", "shapeless_crafting",
                                   result,   "1"};
  args.insert(args.end(), items.begin(), items.end());
  return args;
}

// A row where the tool must exit with 1 and print `message` on standard output; the newline is
// added here, so callers leave it out. Standard error must be empty. Since `after` stays unset,
// the tree must end as it began: for a result such as m:x, whose file is x.json, this shows that
// the old recipe was not overwritten.
ToolCase Refused(std::string name, std::vector<std::string> args, std::string message) {
  return {.name = std::move(name),
          .args = std::move(args),
          .before = OldRecipe,
          .stdoutBytes = std::move(message) + "\n",
          .status = 1};
}

// The exact bytes expected for a recipe of one ingredient written as a plain string. `item` and
// `result` go in without JSON escaping, so they must hold no quote or backslash. The result count
// is fixed at 1, matching what Shapeless and InPack ask for.
std::string Written(const std::string& item, const std::string& result = "m:x") {
  return "{\n    \"type\": \"minecraft:crafting_shapeless\",\n    \"ingredients\": [\n        \"" +
         item + "\"\n    ],\n    \"result\": {\n        \"id\": \"" + result +
         "\",\n        \"count\": 1\n    }\n}\n";
}

// Positions in the messages count from 1 over the whole argument, a tag's '#' included: in
// #minecraft:Planks the namespace takes 2 to 10, the colon 11, so 'P' is at 12. The first colon
// ends the namespace and a further one is a bad path character, hence the 4 for a:b:c. Rows not
// made by Refused start in an empty directory, so their `after` lists just the new file.
const ToolCase IdCases[] = {
    Refused("Misspelt", Shapeless("1.21.4", "m:x", {"minecraft:stik=1"}),
            "Unknown item minecraft:stik in 1.21.4 (did you mean minecraft:stick?)"),
    Refused("MisspeltLadder", Shapeless("1.21.4", "m:x", {"minecraft:ladderr=1"}),
            "Unknown item minecraft:ladderr in 1.21.4 (did you mean minecraft:ladder?)"),
    Refused("MisspeltResult", Shapeless("1.21.4", "minecraft:stik", {"minecraft:stick=1"}),
            "Unknown item minecraft:stik in 1.21.4 (did you mean minecraft:stick?)"),
    Refused("MisspeltAlternative",
            Shapeless("1.21.4", "m:x", {"minecraft:coal|minecraft:charcol=1"}),
            "Unknown item minecraft:charcol in 1.21.4 (did you mean minecraft:charcoal?)"),
    Refused(
        "UpperCase", Shapeless("1.21.4", "m:x", {"Minecraft:Oak_Planks=1"}),
        "Invalid id Minecraft:Oak_Planks: 'M' at 1 is not allowed in a namespace (a-z 0-9 _ . -)"),
    Refused(
        "Blank", Shapeless("1.21.4", "m:x", {"minecraft:stone button=1"}),
        "Invalid id minecraft:stone button: ' ' at 16 is not allowed in a path (a-z 0-9 _ . - /)"),
    Refused("ResultWithTwoColons", Shapeless("1.21.4", "a:b:c", {"minecraft:stick=1"}),
            "Invalid id a:b:c: ':' at 4 is not allowed in a path (a-z 0-9 _ . - /)"),
    Refused("RenamedSince", Shapeless("1.21.11", "m:x", {"minecraft:chain=1"}),
            "Unknown item minecraft:chain in 1.21.11: minecraft:chain is called "
            "minecraft:iron_chain from 1.21.9"),
    Refused("RenamedLater", Shapeless("1.20.1", "m:x", {"minecraft:short_grass=1"}),
            "Unknown item minecraft:short_grass in 1.20.1: minecraft:short_grass is called "
            "minecraft:grass until 1.20.2"),
    Refused("ItemOfALaterRelease", Shapeless("1.20.1", "m:x", {"minecraft:mace=1"}),
            "Unknown item minecraft:mace in 1.20.1: minecraft:mace is an item from 1.20.5"),
    Refused("AirAsIngredient", Shapeless("1.21.4", "m:x", {"minecraft:air=1"}),
            "Invalid ingredient minecraft:air: air is never an ingredient"),
    Refused("AirAsResult", Shapeless("1.21.4", "minecraft:air", {"minecraft:stick=1"}),
            "Invalid result minecraft:air: air is never a result"),
    Refused("RecipeNameSpelling",
            {"--name", "My:Sticks", "--game", "1.21.4", "--create", "shapeless_crafting",
             "minecraft:stick", "1", "minecraft:bamboo=1"},
            "Invalid id My:Sticks: 'M' at 1 is not allowed in a namespace (a-z 0-9 _ . -)"),
    Refused("TagSpelling", Shapeless("1.21.4", "m:x", {"#minecraft:Planks=1"}),
            "Invalid id #minecraft:Planks: 'P' at 12 is not allowed in a path (a-z 0-9 _ . - /)"),
    Refused("NoNamespaceIsMinecrafts", Shapeless("1.21.4", "m:x", {"stik=1"}),
            "Unknown item stik in 1.21.4 (did you mean minecraft:stick?)"),
    {.name = "ModNamespaceAsWritten",
     .args = Shapeless("1.21.4", "mymod:ruby_block", {"mymod:ruby=1"}),
     .stdoutBytes = "map[mymod:ruby:1]\n",
     .after = Tree{{"ruby_block.json", File(Written("mymod:ruby", "mymod:ruby_block"))}}},
    // No list of tags exists offline: a tag is written as spelt.
    {.name = "TagBySpellingAlone",
     .args = Shapeless("1.21.4", "m:x", {"#minecraft:plank=1"}),
     .stdoutBytes = "map[#minecraft:plank:1]\n",
     .after = Tree{{"x.json", File(Written("#minecraft:plank"))}}},
    {.name = "LaterReleaseWarnsAndWrites",
     .args = Shapeless("26.2", "m:x", {"minecraft:stik=1"}),
     .stdoutBytes = "map[minecraft:stik:1]\n",
     .after = Tree{{"x.json", File(Written("minecraft:stik"))}},
     .stderrBytes = "Warning: minecraft:stik is no item of 26.1.2, the newest release whose items "
                    "mcrecipe knows (did you mean minecraft:stick?); written for 26.2 as given\n"},
    {.name = "WithoutAReleaseNothingIsChecked",
     .args = {"--create", "shapeless_crafting", "m:x", "1", "minecraft:stik=1"},
     .stdoutBytes = "map[minecraft:stik:1]\n",
     .after = Tree{{"x.json", File(R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        {
            "item": "minecraft:stik",
            "count": 1
        }
    ],
    "result": {
        "id": "m:x",
        "count": 1
    }
}
)")}}},
};

// The same suite is instantiated again below for other tables, so each prefix must differ.
// GoogleTest also wants the row names unique within a table and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ids, ToolCaseTest, ::testing::ValuesIn(IdCases), CaseName);

// A data pack with both recipe folders and the pack.mcmeta given.
Tree Pack(const std::string& meta) {
  // The folders are listed as entries of their own because the tree is compared as a whole, empty
  // folders included. An empty `meta` still makes an empty pack.mcmeta; a caller that wants none
  // must erase the entry.
  return {
      {"pack", Dir()},         {"pack/pack.mcmeta", File(meta)}, {"pack/data", Dir()},
      {"pack/data/ns", Dir()}, {"pack/data/ns/recipe", Dir()},   {"pack/data/ns/recipes", Dir()}};
}

// Where both trees hold a path, the entry of `tree` stays, because a map's insert never replaces a
// key. `more` can therefore add a written file to a pack but not change one that is there.
Tree Join(Tree tree, const Tree& more) {
  tree.insert(more.begin(), more.end());
  return tree;
}

// The --dir folder is also where the tool's messages start their paths: from pack/data/ns/recipe,
// three steps up lead to pack, hence ../../../pack.mcmeta in the expected texts.
std::vector<std::string> InPack(std::string folder, std::string item = "minecraft:stick=1") {
  return {
      "--game", "pack", "--dir",        "pack/data/ns/" + folder, "--create", "shapeless_crafting",
      "m:x",    "1",    std::move(item)};
}

// Names a single format and no range, the plainest form of the metadata.
const std::string Legacy = R"({"pack": {"pack_format": 15, "description": "1.20.1"}})";
// A pack.mcmeta of `format`, which releases from 1.20.2 on read as the formats `oldest` to
// `newest`.
std::string Supporting(int format, int oldest, int newest) {
  // Supporting(41, 41, 48) gives "pack_format": 41 and "supported_formats": [41, 48]. The callers
  // keep `format` within the range.
  return R"({"pack": {"pack_format": )" + std::to_string(format) +
         R"(, "description": "x", "supported_formats": [)" + std::to_string(oldest) + ", " +
         std::to_string(newest) + "]}}";
}
// A range whose releases agree on the recipe's text but not on its folder, so a recipe is written
// whichever folder is chosen, with a warning about the other.
const std::string Supported = Supporting(41, 41, 48);
// A range that crosses the change of the result's key from "item" to "id". No single text suits
// all of it, so the tool must refuse.
const std::string Spanning = Supporting(15, 15, 48);
// Has no pack_format at all, and gives one bound as a pair and the other as a bare number, so that
// both spellings are read.
const std::string MinMax =
    R"({"pack": {"description": "x", "min_format": [94, 1], "max_format": 101}})";
// This and the next two constants are one recipe, m:x from a stick, in three forms. Here
// ingredients are strings and the result has an "id".
const std::string OfStrings = Written("minecraft:stick");
// Ingredients are objects and the result is named by "item", as the pack of format 15 needs.
const std::string OfItemObjects = R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        {
            "item": "minecraft:stick"
        }
    ],
    "result": {
        "item": "m:x",
        "count": 1
    }
}
)";
// Ingredients are still objects, but the result already has an "id": the form between the other
// two.
const std::string OfIdObjects = R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        {
            "item": "minecraft:stick"
        }
    ],
    "result": {
        "id": "m:x",
        "count": 1
    }
}
)";
// The start that both folder warnings share. A row appends the folder that is read and then the
// one written to, such as "recipe/, not from recipes/".
const std::string Warning =
    "Warning: the game release chosen with --game reads recipe files from data/<namespace>/";

// The Refused rows are unfinished here: they hold only the old recipe until PackRows gives them a
// pack by name, so a new one needs a branch there too. Rows that write list the whole tree in
// `after`, even the batch file. The strings above are copied while the program starts, so they
// must stay defined before this table.
const ToolCase PackCases[] = {
    {.name = "PackFormatOfItsEra",
     .args = InPack("recipes"),
     .before = Pack(Legacy),
     .stdoutBytes = "map[minecraft:stick:1]\n",
     .after = Join(Pack(Legacy), {{"pack/data/ns/recipes/x.json", File(OfItemObjects)}})},
    {.name = "MinAndMaxFormat",
     .args = InPack("recipe"),
     .before = Pack(MinMax),
     .stdoutBytes = "map[minecraft:stick:1]\n",
     .after = Join(Pack(MinMax), {{"pack/data/ns/recipe/x.json", File(OfStrings)}})},
    // 1.20.5 reads recipes/, 1.21 recipe/: the same bytes, so only the folder is warned of.
    {.name = "ReleasesOfOneTextTwoFolders",
     .args = InPack("recipes"),
     .before = Pack(Supported),
     .stdoutBytes = "map[minecraft:stick:1]\n",
     .after = Join(Pack(Supported), {{"pack/data/ns/recipes/x.json", File(OfIdObjects)}}),
     .stderrBytes = Warning + "recipe/, not from recipes/\n"},
    {.name = "ReleasesOfOneTextTheOtherFolder",
     .args = InPack("recipe"),
     .before = Pack(Supported),
     .stdoutBytes = "map[minecraft:stick:1]\n",
     .after = Join(Pack(Supported), {{"pack/data/ns/recipe/x.json", File(OfIdObjects)}}),
     .stderrBytes = Warning + "recipes/, not from recipe/\n"},
    Refused("ReleasesOfOtherTexts", InPack("recipe"),
            "The releases of ../../../pack.mcmeta read this recipe in different ways (1.20 to "
            "1.20.4 and 1.20.5 to 1.21.1): choose one with --game"),
    Refused("ItemOfSomeReleasesOnly", InPack("recipe", "minecraft:chain=1"),
            "Unknown item minecraft:chain in 1.21.11: minecraft:chain is called "
            "minecraft:iron_chain from 1.21.9"),
    Refused("NoPackMeta", InPack("recipe"),
            "No pack.mcmeta in the folders above x.json (--game pack takes the releases from the "
            "data pack's)"),
    Refused("MalformedPackMeta", InPack("recipe"),
            "Invalid data pack metadata ../../../pack.mcmeta: it is not JSON (byte 12)"),
    Refused("FormatThatNeedsMinAndMax", InPack("recipe"),
            "Invalid data pack metadata ../../../pack.mcmeta: format 88 needs min_format and "
            "max_format, which releases from 1.21.9 read"),
    {.name = "EnvironmentTakesThePackToo",
     .args = {"--dir", "pack/data/ns/recipe", "--create", "shapeless_crafting", "m:x", "1",
              "minecraft:stick=1"},
     .before = Pack(MinMax),
     .stdoutBytes = "map[minecraft:stick:1]\n",
     .after = Join(Pack(MinMax), {{"pack/data/ns/recipe/x.json", File(OfStrings)}}),
     .environment = {{"MCRECIPE_GAME", "pack"}}},
    {.name = "BatchLineFindsThePackOfItsFolder",
     .args = {"--game", "pack", "--batch", "list"},
     .before = Join(Pack(Legacy),
                    {{"list", File("--dir pack/data/ns/recipes --create shapeless_crafting m:x 1 "
                                   "minecraft:stick=1\n")}}),
     .stdoutBytes = "map[minecraft:stick:1]\n",
     .after = Join(Pack(Legacy),
                   {{"list", File("--dir pack/data/ns/recipes --create shapeless_crafting m:x 1 "
                                  "minecraft:stick=1\n")},
                    {"pack/data/ns/recipes/x.json", File(OfItemObjects)}})},
};

// The rows that refuse a pack's metadata build it here: the table's rows name the text.
ToolCase WithPack(ToolCase row, const std::string& meta) {
  // Only `before` gains the pack, so this suits rows whose `after` is unset and follows it. A row
  // with its own `after` would then lack the pack's entries.
  row.before = Join(Pack(meta), row.before);
  return row;
}

// Copies the table and completes its refusing rows. The names must match the table's exactly: a
// row renamed in one place only would run without its pack.
std::vector<ToolCase> PackRows() {
  std::vector<ToolCase> rows;
  for (ToolCase row : PackCases) {
    if (row.name == "ReleasesOfOtherTexts") row = WithPack(row, Spanning);
    if (row.name == "ItemOfSomeReleasesOnly") row = WithPack(row, MinMax);
    // The text is 11 bytes long and stops inside the inner object, so the error is reported at
    // byte 12, one past the end.
    if (row.name == "MalformedPackMeta") row = WithPack(row, "{\"pack\": {\n");
    if (row.name == "FormatThatNeedsMinAndMax") {
      row = WithPack(row, R"({"pack": {"pack_format": 88, "description": "x"}})");
    }
    if (row.name == "NoPackMeta") {
      // Replaces the row's tree instead of joining to it, so the old recipe goes too. The erase is
      // needed because an empty pack.mcmeta would still be found.
      row.before = Pack("");
      row.before.erase("pack/pack.mcmeta");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Pack, ToolCaseTest, ::testing::ValuesIn(PackRows()), CaseName);

// The kinds beyond crafting in a pack whose releases differ in them: 1.19 to 1.20.1 (formats 10
// to 15) and 1.19.4 to 1.20.1 (12 to 15). A kind, a book field or the bytes of one release of the
// set refuse the recipe as the newest's would.
const std::string Of1_19To1_20_1 = Supporting(15, 10, 15);
// Starts later than the set above, leaving out 1.19 to 1.19.3, which lack smithing_trim. This is
// the set in which that kind can be written.
const std::string Of1_19_4To1_20_1 = Supporting(15, 12, 15);
// Crosses the change of the result's form between 1.20.4 and 1.20.5, so that a kind known to the
// whole range still has two texts.
const std::string Of1_20_3To1_20_6 = Supporting(41, 26, 41);

// `words` must begin with the kind, since it lands right after --create. The folder is recipes/,
// which the releases of these sets read, so no folder warning is expected.
std::vector<std::string> KindInPack(std::vector<std::string> words) {
  words.insert(words.begin(), {"--game", "pack", "--dir", "pack/data/ns/recipes", "--create"});
  return words;
}
// After the kind come the recipe's name, whose path gives t.json, then the template, the armor and
// the material. Unlike Smelt, it takes no count.
const std::vector<std::string> CoastTrim = {
    "smithing_trim", "my:t", "minecraft:coast_armor_trim_smithing_template",
    "#minecraft:trimmable_armor", "#minecraft:trim_materials"};
const std::vector<std::string> Smelt = {"smelting", "minecraft:stone", "1",
                                        "minecraft:cobblestone"};

std::vector<ToolCase> PackKindRows() {
  // Puts a refused row together from the inside out: KindInPack adds the options, Refused the
  // status and message, WithPack the pack. Its `after` stays unset, so nothing may be written.
  const auto refused = [](std::string name, const std::string& meta, std::vector<std::string> words,
                          std::string message) {
    return WithPack(Refused(std::move(name), KindInPack(std::move(words)), std::move(message)),
                    meta);
  };
  // The option goes into a copy, as Smelt itself is used again below without it.
  std::vector<std::string> categorised = Smelt;
  categorised.insert(categorised.end(), {"--category", "blocks"});
  // The first two rows fail at opposite ends of one range: smithing_trim is missing in its oldest
  // releases, smithing in its newest. A kind must exist in the whole range, not just at one end.
  std::vector<ToolCase> rows = {
      refused("KindOfTheNewerReleasesOnly", Of1_19To1_20_1, CoastTrim,
              "Crafting type smithing_trim is not in every release of ../../../pack.mcmeta (not "
              "in 1.19 to 1.19.3): the game has it from 1.19.4 on"),
      refused("KindOfTheOlderReleasesOnly", Of1_19To1_20_1,
              {"smithing", "minecraft:netherite_sword", "1", "minecraft:diamond_sword",
               "minecraft:netherite_ingot"},
              "Crafting type smithing is not in every release of ../../../pack.mcmeta (not in 1.20 "
              "to 1.20.1): the game has it in 1.16 to 1.19.4; from 1.20 on, smithing_transform"),
      refused("BookFieldOfTheNewerReleasesOnly", Of1_19To1_20_1, categorised,
              "Option --category is not for this recipe: the recipe book has categories from "
              "1.19.3 on"),
      refused("KindOfOtherTexts", Of1_20_3To1_20_6, Smelt,
              "The releases of ../../../pack.mcmeta read this recipe in different ways (1.20.3 to "
              "1.20.4 and 1.20.5 to 1.20.6): choose one with --game"),
  };
  // Built without WithPack, because a row that writes needs the pack in `after` as well. The
  // printed map is in byte order, not argument order: '#' comes before 'm', and the '_' of
  // trim_materials before the second 'm' of trimmable_armor.
  ToolCase everywhere{.name = "KindOfEveryRelease",
                      .args = KindInPack(CoastTrim),
                      .before = Pack(Of1_19_4To1_20_1),
                      .stdoutBytes =
                          "map[#minecraft:trim_materials:1 #minecraft:trimmable_armor:1 "
                          "minecraft:coast_armor_trim_smithing_template:1]\n"};
  everywhere.after =
      Join(Pack(Of1_19_4To1_20_1), {{"pack/data/ns/recipes/t.json", File(CoastTrimOfObjects)}});
  rows.push_back(std::move(everywhere));
  return rows;
}

INSTANTIATE_TEST_SUITE_P(PackKinds, ToolCaseTest, ::testing::ValuesIn(PackKindRows()), CaseName);

// A pack.mcmeta that is a FIFO is refused at once, whether or not a process writes it: no run
// waits on a writer that never comes.
TEST_F(ScratchDirTest, PackMetaThatIsAFifoIsRefusedAtOnce) {
  // Has to come first: the skip returns from the test before mkfifo is reached.
  MCRECIPE_NOT_ON_WINDOWS("Windows has no FIFO in the file system");
  Tree before = Pack("");
  before.erase("pack/pack.mcmeta");
  // Creates the pack folder that mkfifo needs. The FIFO is made by hand afterwards, since a Tree
  // has no kind for one.
  MakeTree(root_, before);
  // No process opens the other end. An ordinary blocking open for reading would wait here for a
  // writer, so the run ends only if the tool avoids that.
  ASSERT_EQ(::mkfifo((root_ + "/pack/pack.mcmeta").c_str(), 0666), 0);
  const Outcome outcome = RunTool(root_, InPack("recipe"));
  EXPECT_EQ(outcome.stdoutBytes,
            "Failed to read ../../../pack.mcmeta: open ../../../pack.mcmeta: not a regular file\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.stderrBytes, "");
  struct stat after {};
  // lstat looks at the entry itself, without following a link, so this shows that the FIFO was
  // neither removed nor replaced.
  ASSERT_EQ(::lstat((root_ + "/pack/pack.mcmeta").c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
  // Looks only below the target folder, since the whole tree holds a FIFO that a Tree cannot
  // describe.
  EXPECT_TRUE(ReadTree(root_ + "/pack/data/ns/recipe").empty());
}

}  // namespace
}  // namespace mcrecipe::testing
