// With a release, every id a recipe names is checked as the game's loader checks it: its
// spelling, an item of that release (with the nearest items, a rename or the releases that have
// it), and never air; ids of other namespaces and tags by their spelling alone. And --game pack:
// the releases of the data pack the file lands in, from its pack.mcmeta of any era.
#include <sys/stat.h>

#include "harness.h"

namespace mcrecipe::testing {
namespace {

std::vector<std::string> Shapeless(std::string release, std::string result,
                                   std::vector<std::string> items) {
  std::vector<std::string> args = {"--game", release, "--create", "shapeless_crafting",
                                   result,   "1"};
  args.insert(args.end(), items.begin(), items.end());
  return args;
}

ToolCase Refused(std::string name, std::vector<std::string> args, std::string message) {
  return {.name = std::move(name),
          .args = std::move(args),
          .before = OldRecipe,
          .stdoutBytes = std::move(message) + "\n",
          .status = 1};
}

std::string Written(const std::string& item, const std::string& result = "m:x") {
  return "{\n    \"type\": \"minecraft:crafting_shapeless\",\n    \"ingredients\": [\n        \"" +
         item + "\"\n    ],\n    \"result\": {\n        \"id\": \"" + result +
         "\",\n        \"count\": 1\n    }\n}\n";
}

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

INSTANTIATE_TEST_SUITE_P(Ids, ToolCaseTest, ::testing::ValuesIn(IdCases), CaseName);

// A data pack with both recipe folders and the pack.mcmeta given.
Tree Pack(const std::string& meta) {
  return {
      {"pack", Dir()},         {"pack/pack.mcmeta", File(meta)}, {"pack/data", Dir()},
      {"pack/data/ns", Dir()}, {"pack/data/ns/recipe", Dir()},   {"pack/data/ns/recipes", Dir()}};
}

Tree Join(Tree tree, const Tree& more) {
  tree.insert(more.begin(), more.end());
  return tree;
}

std::vector<std::string> InPack(std::string folder, std::string item = "minecraft:stick=1") {
  return {
      "--game", "pack", "--dir",        "pack/data/ns/" + folder, "--create", "shapeless_crafting",
      "m:x",    "1",    std::move(item)};
}

const std::string Legacy = R"({"pack": {"pack_format": 15, "description": "1.20.1"}})";
const std::string Supported =
    R"({"pack": {"pack_format": 41, "description": "x", "supported_formats": [41, 48]}})";
const std::string Spanning =
    R"({"pack": {"pack_format": 15, "description": "x", "supported_formats": [15, 48]}})";
const std::string MinMax =
    R"({"pack": {"description": "x", "min_format": [94, 1], "max_format": 101}})";
const std::string OfStrings = Written("minecraft:stick");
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
const std::string Warning =
    "Warning: the game release chosen with --game reads recipe files from data/<namespace>/";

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
  row.before = Join(Pack(meta), row.before);
  return row;
}

std::vector<ToolCase> PackRows() {
  std::vector<ToolCase> rows;
  for (ToolCase row : PackCases) {
    if (row.name == "ReleasesOfOtherTexts") row = WithPack(row, Spanning);
    if (row.name == "ItemOfSomeReleasesOnly") row = WithPack(row, MinMax);
    if (row.name == "MalformedPackMeta") row = WithPack(row, "{\"pack\": {\n");
    if (row.name == "FormatThatNeedsMinAndMax") {
      row = WithPack(row, R"({"pack": {"pack_format": 88, "description": "x"}})");
    }
    if (row.name == "NoPackMeta") {
      row.before = Pack("");
      row.before.erase("pack/pack.mcmeta");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Pack, ToolCaseTest, ::testing::ValuesIn(PackRows()), CaseName);

// A pack.mcmeta that is a FIFO is refused at once, whether or not a process writes it: no run
// waits on a writer that never comes.
TEST_F(ScratchDirTest, PackMetaThatIsAFifoIsRefusedAtOnce) {
  MCRECIPE_NOT_ON_WINDOWS("Windows has no FIFO in the file system");
  Tree before = Pack("");
  before.erase("pack/pack.mcmeta");
  MakeTree(root_, before);
  ASSERT_EQ(::mkfifo((root_ + "/pack/pack.mcmeta").c_str(), 0666), 0);
  const Outcome outcome = RunTool(root_, InPack("recipe"));
  EXPECT_EQ(outcome.stdoutBytes,
            "Failed to read ../../../pack.mcmeta: open ../../../pack.mcmeta: not a regular file\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.stderrBytes, "");
  struct stat after {};
  ASSERT_EQ(::lstat((root_ + "/pack/pack.mcmeta").c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
  EXPECT_TRUE(ReadTree(root_ + "/pack/data/ns/recipe").empty());
}

}  // namespace
}  // namespace mcrecipe::testing
