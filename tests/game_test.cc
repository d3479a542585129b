// Recipes for a chosen game release: each of the three formats byte for byte as the game's own
// files have it, the grammar of tags, alternatives and repeated ingredients, the cut pattern, what
// the game would refuse, the place of the option on the line, and the folder warning.
#include <filesystem>

#include "harness.h"

namespace mcrecipe::testing {
namespace {

// Builds command lines with --game, pairs them with the output, exit status and files expected of
// them, and hands the rows to ToolCaseTest in three tables: shapeless recipes, shaped recipes, and
// the option itself. Game puts the option and --create in front of the words it is given; Torch,
// Sword and Shape build on it for one recipe each. The expected files are written out in full or
// assembled by ShapedText, and TorchFile, SwordFile and Shaped put them under the file name that
// the result gives. One set of arguments with several releases thus shows which parts of the
// format change.
std::vector<std::string> Game(std::string release, std::vector<std::string> rest) {
  rest.insert(rest.begin(), {"--game", release, "--create"});
  return rest;
}

// The same three ingredients for every release, so that the rows differ only in the release and
// the format. The coal argument is open to let a row spell the alternatives differently: "
// minecraft:coal | minecraft:charcoal =1" must still give the file of the default spelling.
std::vector<std::string> Torch(std::string release,
                               std::string coal = "minecraft:coal|minecraft:charcoal=1") {
  // The items stand in the order stick, coal, planks, which is neither sorted nor the order of the
  // echo. The file has to keep this order, so a tool that sorted the ingredients would fail these
  // rows.
  return Game(release, {"shapeless_crafting", "minecraft:torch", "4", "minecraft:stick=1", coal,
                        "#minecraft:planks=1"});
}

// The echo is sorted by item name, not in the order of the arguments: "#" comes before "m", and
// "coal" before "stick". It shows the items as typed, tags and alternatives included, and is
// therefore the same for every release. The row with blanks around the alternatives needs its own
// echo, since the blanks inside the name stay there although the file has none.
const std::string TorchEcho =
    "map[#minecraft:planks:1 minecraft:coal|minecraft:charcoal:1 minecraft:stick:1]\n";

// The torch of the game's own files up to 1.20.4: the result's item is "item".
const std::string TorchOfItemResults = R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        {
            "item": "minecraft:stick"
        },
        [
            {
                "item": "minecraft:coal"
            },
            {
                "item": "minecraft:charcoal"
            }
        ],
        {
            "tag": "minecraft:planks"
        }
    ],
    "result": {
        "item": "minecraft:torch",
        "count": 4
    }
}
)";

// The format from 1.20.5 to 1.21.1. Only the result differs from the text above, its item now
// being "id"; the ingredients are still objects with "item" or "tag".
const std::string TorchOfObjects = R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        {
            "item": "minecraft:stick"
        },
        [
            {
                "item": "minecraft:coal"
            },
            {
                "item": "minecraft:charcoal"
            }
        ],
        {
            "tag": "minecraft:planks"
        }
    ],
    "result": {
        "id": "minecraft:torch",
        "count": 4
    }
}
)";

// The format from 1.21.2 on. An ingredient is a plain string, a tag keeps its "#" inside that
// string, and alternatives are an array of strings. The result is the same as in the format
// before.
const std::string TorchOfStrings = R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        "minecraft:stick",
        [
            "minecraft:coal",
            "minecraft:charcoal"
        ],
        "#minecraft:planks"
    ],
    "result": {
        "id": "minecraft:torch",
        "count": 4
    }
}
)";

// The namespace of minecraft:torch is dropped from the file name, and the file lands in the
// directory the tool runs in.
Tree TorchFile(const std::string& text) { return Tree{{"torch.json", File(text)}}; }

// Two coal and a stick: an ingredient of count N stands N times, in the order of the items.
const std::string TwoCoalAndAStick = R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        "minecraft:coal",
        "minecraft:coal",
        "minecraft:stick"
    ],
    "result": {
        "id": "m:x",
        "count": 1
    }
}
)";

// The columns are name, arguments, files before, standard output, exit status and files after. The
// releases come in neighbouring pairs, 1.20.4 with 1.20.5 and 1.21.1 with 1.21.2, so that a format
// switch moved by one release fails a row. Limits are tried from both sides: counts 4 and 5 fill
// the nine cells while 4 and 6 make ten, and a result count of 99 passes where 0 and 100 are
// refused. In HugeCountsAreTooMany the sum goes one past the largest signed 64-bit number, so the
// message says "more than" instead of giving a wrapped total.
const ToolCase ShapelessCases[] = {
    {"TorchUpTo1_20_4", Torch("1.20.4"), {}, TorchEcho, 0, TorchFile(TorchOfItemResults)},
    {"TorchOf1_13", Torch("1.13"), {}, TorchEcho, 0, TorchFile(TorchOfItemResults)},
    {"TorchFrom1_20_5", Torch("1.20.5"), {}, TorchEcho, 0, TorchFile(TorchOfObjects)},
    {"TorchOf1_21_1", Torch("1.21.1"), {}, TorchEcho, 0, TorchFile(TorchOfObjects)},
    {"TorchFrom1_21_2", Torch("1.21.2"), {}, TorchEcho, 0, TorchFile(TorchOfStrings)},
    {"TorchOf26_2", Torch("26.2"), {}, TorchEcho, 0, TorchFile(TorchOfStrings)},
    {"TorchOf26_3", Torch("26.3"), {}, TorchEcho, 0, TorchFile(TorchOfStrings)},
    {"LaterNumberGetsTheNewestFormat", Torch("27.1"), {}, TorchEcho, 0, TorchFile(TorchOfStrings)},
    {"BlanksAroundAlternativesAreRemoved",
     Torch("1.21.4", " minecraft:coal | minecraft:charcoal =1"),
     {},
     "map[#minecraft:planks:1 minecraft:coal | minecraft:charcoal:1 minecraft:stick:1]\n",
     0,
     TorchFile(TorchOfStrings)},
    {"CountsBecomeRepeatedEntries",
     Game("1.21.4", {"shapeless_crafting", "m:x", "1", "minecraft:coal=2", "minecraft:stick=1"}),
     {},
     "map[minecraft:coal:2 minecraft:stick:1]\n",
     0,
     Tree{{"x.json", File(TwoCoalAndAStick)}}},
    {"NineEntriesFill",
     Game("1.21.4", {"shapeless_crafting", "m:x", "1", "m:a=4", "m:b=5"}),
     {},
     "map[m:a:4 m:b:5]\n",
     0,
     Tree{{"x.json", File(R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        "m:a",
        "m:a",
        "m:a",
        "m:a",
        "m:b",
        "m:b",
        "m:b",
        "m:b",
        "m:b"
    ],
    "result": {
        "id": "m:x",
        "count": 1
    }
}
)")}}},
    // What the game refuses is refused before the echo line, and the old recipe stays.
    {"TenEntriesAreTooMany",
     Game("1.21.4", {"shapeless_crafting", "m:x", "1", "m:a=4", "m:b=6"}),
     OldRecipe,
     "Too many ingredients: 10 in all (the grid has nine cells)\n",
     1,
     {}},
    {"HugeCountsAreTooMany",
     Game("1.21.4", {"shapeless_crafting", "m:x", "1", "m:a=9223372036854775807", "m:b=1"}),
     OldRecipe,
     "Too many ingredients: more than 9223372036854775807 in all (the grid has nine cells)\n",
     1,
     {}},
    {"CountZero",
     Game("1.21.4", {"shapeless_crafting", "m:x", "1", "m:a=1", "m:b=0"}),
     OldRecipe,
     "Invalid count for m:b: 0 (at least 1)\n",
     1,
     {}},
    {"CountNegative",
     Game("1.20.1", {"shapeless_crafting", "m:x", "1", "m:a=-3"}),
     OldRecipe,
     "Invalid count for m:a: -3 (a count is plain decimal digits)\n",
     1,
     {}},
    {"NoIngredients",
     Game("1.21.4", {"shapeless_crafting", "m:x", "1"}),
     OldRecipe,
     "No ingredients: a shapeless recipe takes 1 to 9\n",
     1,
     {}},
    {"TagAmongAlternativesFrom1_21_2",
     Game("1.21.2", {"shapeless_crafting", "m:x", "1", "minecraft:coal|#minecraft:coals=1"}),
     OldRecipe,
     "Invalid item: minecraft:coal|#minecraft:coals (from 1.21.2 on, alternatives are item ids, "
     "not tags)\n",
     1,
     {}},
    {"EmptyAlternative",
     Game("1.21.1", {"shapeless_crafting", "m:x", "1", "m:a||m:b=1"}),
     OldRecipe,
     "Invalid item: m:a||m:b (a name is empty)\n",
     1,
     {}},
    {"TagWithoutName",
     Game("1.21.4", {"shapeless_crafting", "m:x", "1", "# =1"}),
     OldRecipe,
     "Invalid item: # (a name is empty)\n",
     1,
     {}},
    {"ResultCountZero",
     Game("1.21.4", {"shapeless_crafting", "m:x", "0", "m:a=1"}),
     OldRecipe,
     "Invalid result count: 0 (the game takes 1 to 99)\n",
     1,
     {}},
    {"ResultCountHundred",
     Game("1.20.1", {"shapeless_crafting", "m:x", "100", "m:a=1"}),
     OldRecipe,
     "Invalid result count: 100 (the game takes 1 to 99)\n",
     1,
     {}},
    {"ResultCountNinetyNine",
     Game("1.21.4", {"shapeless_crafting", "m:x", "99", "m:a=1"}),
     {},
     "map[m:a:1]\n",
     0,
     Tree{{"x.json", File(R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        "m:a"
    ],
    "result": {
        "id": "m:x",
        "count": 99
    }
}
)")}}},
};

// ToolCaseTest is instantiated once for each table of this file, and GoogleTest tells the
// instantiations apart by their prefix. A further table needs a prefix of its own.
INSTANTIATE_TEST_SUITE_P(GameShapeless, ToolCaseTest, ::testing::ValuesIn(ShapelessCases),
                         CaseName);

// Result and count are fixed, so the recipe is always r.json and a row names only what it is
// about. Shape("26.1", {"m:a[8]"}) gives --game 26.1 --create shaped_crafting m:r 1 m:a[8].
std::vector<std::string> Shape(std::string release, std::vector<std::string> items) {
  // These words have to go in before Game adds its own in front of them; the other way round,
  // --create would follow the recipe type.
  items.insert(items.begin(), {"shaped_crafting", "m:r", "1"});
  return Game(release, items);
}

// A shaped recipe of the newest format with its pattern rows and key as they stand in the file.
std::string ShapedText(const std::string& rows, const std::string& key,
                       const std::string& result = "m:r") {
  // Rows and key are pasted in unchanged. The caller supplies the quotes, the indentation of eight
  // blanks, and the commas and line breaks between entries, but no line break at the end, as one
  // is added here. A missing blank shows up as a difference in the file, because the texts are
  // compared byte for byte.
  return "{\n    \"type\": \"minecraft:crafting_shaped\",\n    \"pattern\": [\n" + rows +
         "\n    ],\n    \"key\": {\n" + key + "\n    },\n    \"result\": {\n        \"id\": \"" +
         result + "\",\n        \"count\": 1\n    }\n}\n";
}
// The file stands directly in the working directory. A row that expects it in a folder takes the
// entry out with at("r.json") and lists it under the longer path.
Tree Shaped(const std::string& rows, const std::string& key) {
  return Tree{{"r.json", File(ShapedText(rows, key))}};
}

// Diamonds in cells 1 and 4 and a stick in cell 7 all lie in the middle column, so the empty
// columns on both sides are cut and each row is one symbol wide. Symbols are given in the order of
// the items: "#" to the first, "A" to the second.
const std::string SwordOfItemResults = R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "#",
        "#",
        "A"
    ],
    "key": {
        "#": {
            "item": "minecraft:diamond"
        },
        "A": {
            "item": "minecraft:stick"
        }
    },
    "result": {
        "item": "minecraft:diamond_sword",
        "count": 1
    }
}
)";

// Pattern and symbols are those of the text above. The key's values are now plain strings and the
// result's item is "id".
const std::string SwordOfStrings = R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "#",
        "#",
        "A"
    ],
    "key": {
        "#": "minecraft:diamond",
        "A": "minecraft:stick"
    },
    "result": {
        "id": "minecraft:diamond_sword",
        "count": 1
    }
}
)";

// Cells are counted from 0 along the rows, so a cell's row is its number divided by 3 and its
// column the remainder: 1, 4 and 7 are column 1 of rows 0, 1 and 2.
std::vector<std::string> Sword(std::string release) {
  return Game(release, {"shaped_crafting", "minecraft:diamond_sword", "1", "minecraft:diamond[1,4]",
                        "minecraft:stick[7]"});
}

// A slot list is echoed with blanks where the argument has commas: [1,4] becomes [1 4].
const std::string SwordEcho = "map[minecraft:diamond:[1 4] minecraft:stick:[7]]\n";
Tree SwordFile(const std::string& text) { return Tree{{"diamond_sword.json", File(text)}}; }

// Most successful rows are about the cut to the smallest rectangle that holds every used cell. In
// UpperRowReachesFurtherRight cell 2 is row 0, column 2 and cell 4 is row 1, column 1; rows 0 to 1
// and columns 1 to 2 remain, giving " #" and "A ". Cells 0 and 8 span the whole grid, so the blank
// middle row stays. Symbols run from "#" through "A" to "H" for the ninth item. A tenth item must
// clash, there being nine cells. Where several cells clash, the first clash in argument order is
// reported: cell 1, not cell 0.
const ToolCase ShapedCases[] = {
    {"SwordUpTo1_20_4", Sword("1.20.1"), {}, SwordEcho, 0, SwordFile(SwordOfItemResults)},
    {"SwordFrom1_21_2", Sword("1.21.4"), {}, SwordEcho, 0, SwordFile(SwordOfStrings)},
    {"CornerCellAlone",
     Shape("26.1", {"m:a[8]"}),
     {},
     "map[m:a:[8]]\n",
     0,
     Shaped("        \"#\"", "        \"#\": \"m:a\"")},
    {"BlanksBetweenSymbolsStay",
     Shape("26.1", {"m:a[0]", "m:b[8]"}),
     {},
     "map[m:a:[0] m:b:[8]]\n",
     0,
     Shaped("        \"#  \",\n        \"   \",\n        \"  A\"",
            "        \"#\": \"m:a\",\n        \"A\": \"m:b\"")},
    {"RowCutToItsColumns",
     Shape("26.1", {"m:a[3,5]"}),
     {},
     "map[m:a:[3 5]]\n",
     0,
     Shaped("        \"# #\"", "        \"#\": \"m:a\"")},
    // The cut's right edge is the furthest of every row's, not the last row's.
    {"UpperRowReachesFurtherRight",
     Shape("26.1", {"m:a[2]", "m:b[4]"}),
     {},
     "map[m:a:[2] m:b:[4]]\n",
     0,
     Shaped("        \" #\",\n        \"A \"", "        \"#\": \"m:a\",\n        \"A\": \"m:b\"")},
    {"TwoByTwoInTheLowerRight",
     Shape("26.1", {"m:a[4]", "m:b[8]", "m:c[5,7]"}),
     {},
     "map[m:a:[4] m:b:[8] m:c:[5 7]]\n",
     0,
     Shaped("        \"#B\",\n        \"BA\"",
            "        \"#\": \"m:a\",\n        \"A\": \"m:b\",\n        \"B\": \"m:c\"")},
    {"TagAndAlternativesInTheKey",
     Shape("26.1", {"#minecraft:planks[0]", "minecraft:coal|minecraft:charcoal[1]"}),
     {},
     "map[#minecraft:planks:[0] minecraft:coal|minecraft:charcoal:[1]]\n",
     0,
     Shaped("        \"#A\"",
            "        \"#\": \"#minecraft:planks\",\n        \"A\": [\n"
            "            \"minecraft:coal\",\n            \"minecraft:charcoal\"\n        ]")},
    {"TagAmongObjectAlternatives",
     Shape("1.20.6", {"m:a|#m:b[4]"}),
     {},
     "map[m:a|#m:b:[4]]\n",
     0,
     Tree{{"r.json", File(R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "#"
    ],
    "key": {
        "#": [
            {
                "item": "m:a"
            },
            {
                "tag": "m:b"
            }
        ]
    },
    "result": {
        "id": "m:r",
        "count": 1
    }
}
)")}}},
    {"EmptyPattern",
     Shape("1.21.4", {}),
     OldRecipe,
     "Empty pattern: no item has a slot from 0 to 8\n",
     1,
     {}},
    {"OnlySlotsOutsideTheGrid",
     Shape("1.21.4", {"m:a[9,-1]"}),
     OldRecipe,
     "Invalid slots for m:a: [9,-1] (a slot list is [N,N,...] of cells from 0 to 8; cells: 0 1 2 "
     "/ 3 4 5 / 6 7 8)\n",
     1,
     {}},
    {"ItemOutsideTheGrid",
     Shape("1.21.4", {"m:a[0]", "m:b[9]"}),
     OldRecipe,
     "Invalid slots for m:b: [9] (a slot list is [N,N,...] of cells from 0 to 8; cells: 0 1 2 / 3 "
     "4 5 / 6 7 8)\n",
     1,
     {}},
    {"ItemWhoseCellsLaterItemsTake",
     Shape("1.21.4", {"m:a[0,1]", "m:b[1]", "m:c[0]"}),
     OldRecipe,
     "Cell 1 is given to both m:a[0,1] and m:b[1] (cells: 0 1 2 / 3 4 5 / 6 7 8)\n",
     1,
     {}},
    {"TenthItem",
     Shape("1.21.4", {"m:a[0]", "m:b[1]", "m:c[2]", "m:d[3]", "m:e[4]", "m:f[5]", "m:g[6]",
                      "m:h[7]", "m:i[8]", "m:j[8]"}),
     OldRecipe,
     "Cell 8 is given to both m:i[8] and m:j[8] (cells: 0 1 2 / 3 4 5 / 6 7 8)\n",
     1,
     {}},
    {"NineItemsFill",
     Shape("1.21.4", {"m:a[0]", "m:b[1]", "m:c[2]", "m:d[3]", "m:e[4]", "m:f[5]", "m:g[6]",
                      "m:h[7]", "m:i[8]"}),
     {},
     "map[m:a:[0] m:b:[1] m:c:[2] m:d:[3] m:e:[4] m:f:[5] m:g:[6] m:h:[7] m:i:[8]]\n",
     0,
     Shaped("        \"#AB\",\n        \"CDE\",\n        \"FGH\"",
            "        \"#\": \"m:a\",\n        \"A\": \"m:b\",\n        \"B\": \"m:c\",\n"
            "        \"C\": \"m:d\",\n        \"D\": \"m:e\",\n        \"E\": \"m:f\",\n"
            "        \"F\": \"m:g\",\n        \"G\": \"m:h\",\n        \"H\": \"m:i\"")},
    {"TagAmongAlternativesInTheKey",
     Shape("26.2", {"m:a|#m:b[4]"}),
     OldRecipe,
     "Invalid item: m:a|#m:b (from 1.21.2 on, alternatives are item ids, not tags)\n",
     1,
     {}},
};

// These rows run through the same ToolCaseTest as the shapeless ones, so echo, exit status and
// files are judged in the same way for both kinds of recipe.
INSTANTIATE_TEST_SUITE_P(GameShaped, ToolCaseTest, ::testing::ValuesIn(ShapedCases), CaseName);

// The common end of the messages for a missing and for an unknown release, with its leading blank
// and the line break. "A later number" is what lets 27.1 through in the first table, whereas
// 1.21.12 is refused because it is below the newest known release and not among the known ones.
const std::string Known = " (known: 1.13 to 26.3, or a later number)\n";

// Stops after the namespace because the rest depends on the release: from 1.21 on a row adds
// "recipe/, not from recipes/", before that the reverse. The rows expect it in stderrBytes, so
// standard output still holds nothing but the echo.
const std::string FolderWarning =
    "Warning: the game release chosen with --game reads recipe files from data/<namespace>/";

// A data pack with both recipe folders.
const Tree PackFolders = {
    {"data", Dir()}, {"data/ns", Dir()}, {"data/ns/recipe", Dir()}, {"data/ns/recipes", Dir()}};

// Takes the first tree by value, so a shared constant such as PackFolders stays as it is for the
// other rows.
Tree Join(Tree tree, const Tree& more) {
  // Inserting does not overwrite: if a path is in both trees, the entry of the first one stays. A
  // row can add files and folders this way but cannot change one.
  tree.insert(more.begin(), more.end());
  return tree;
}

// Where the option stands, what a second one is, which releases are refused, and the folder.
const ToolCase OptionCases[] = {
    {"AtTheEnd",
     {"--create", "shaped_crafting", "m:r", "1", "m:a[0]", "--game", "1.21.4"},
     {},
     "map[m:a:[0]]\n",
     0,
     Shaped("        \"#\"", "        \"#\": \"m:a\"")},
    {"AmongTheItemsAndBeforeDir",
     {"--create", "shaped_crafting", "m:r", "1", "--game", "1.21.4", "m:a[0]", "--dir", "out"},
     {},
     "map[m:a:[0]]\n",
     0,
     Tree{{"out", Dir()},
          {"out/r.json", Shaped("        \"#\"", "        \"#\": \"m:a\"").at("r.json")}}},
    {"TakenBeforeDirSoDirTakesTheNextWord",
     {"--dir", "--game", "1.21.4", "--create"},
     {},
     "No valid flag provided. Use '--create' or '--delete' for recipe operations.\n"
     "You can also use '--dir <directory>' or '--directory <directory>' to set the working "
     "directory.\n",
     0,
     Tree{{"--create", Dir()}}},
    {"SecondIsTheCommand",
     {"--game", "1.21.4", "--game", "1.20.1", "--create"},
     {},
     "Unknown flag: --game\n",
     1,
     {}},
    {"SecondIsACount",
     {"--game", "1.21.4", "--create", "shaped_crafting", "m:r", "--game", "1.20.1"},
     OldRecipe,
     "Invalid count: --game (a count is plain decimal digits)\n",
     1,
     {}},
    {"SecondIsAnItem",
     Shape("1.21.4", {"m:a[0]", "--game", "1.20.1"}),
     OldRecipe,
     "Invalid itemSlot format: --game\n",
     1,
     {}},
    {"MissingValue",
     {"--dir", "out", "--create", "shaped_crafting", "m:r", "1", "--game"},
     {},
     "Missing release after --game" + Known,
     1,
     {}},
    {"ReleaseBeforeTheFirst",
     {"--dir", "out", "--game", "1.12", "--create"},
     {},
     "Unknown game release: 1.12" + Known,
     1,
     {}},
    {"PatchZeroIsNotTheGamesSpelling",
     {"--game", "1.21.0", "--create"},
     {},
     "Unknown game release: 1.21.0" + Known,
     1,
     {}},
    {"NumberBetweenReleases",
     {"--game", "1.21.12", "--create"},
     {},
     "Unknown game release: 1.21.12" + Known,
     1,
     {}},
    {"Wildcard",
     {"--game", "1.21.x", "--create"},
     {},
     "Unknown game release: 1.21.x" + Known,
     1,
     {}},
    {"Word", {"--game", "latest", "--create"}, {}, "Unknown game release: latest" + Known, 1, {}},
    {"EmptyWord", {"--game", "", "--create"}, {}, "Unknown game release: \"\"" + Known, 1, {}},
    {"LeadingZero",
     {"--game", "26.02", "--create"},
     {},
     "Unknown game release: 26.02" + Known,
     1,
     {}},
    {"DeleteIgnoresIt",
     {"--game", "1.21.4", "--delete", "x"},
     OldRecipe,
     "Deleted file: x.json\n",
     0,
     Tree{}},
    {"HelpWithIt",
     {"--game", "1.20.1"},
     {},
     "No valid flag provided. Use '--create' or '--delete' for recipe operations.\n"
     "You can also use '--dir <directory>' or '--directory <directory>' to set the working "
     "directory.\n",
     0,
     {}},
    {.name = "RecipesFolderFrom1_21",
     .args = {"--dir", "pack/data/ns/recipes", "--game", "1.21", "--create", "shaped_crafting",
              "m:r", "1", "m:a[0]"},
     .stdoutBytes = "map[m:a:[0]]\n",
     .after = Tree{{"pack", Dir()},
                   {"pack/data", Dir()},
                   {"pack/data/ns", Dir()},
                   {"pack/data/ns/recipes", Dir()},
                   {"pack/data/ns/recipes/r.json", File(R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "#"
    ],
    "key": {
        "#": {
            "item": "m:a"
        }
    },
    "result": {
        "id": "m:r",
        "count": 1
    }
}
)")}},
     .stderrBytes = FolderWarning + "recipe/, not from recipes/\n"},
    {.name = "RecipeFolderBefore1_21_InASubfolder",
     .args = {"--dir", "data/ns/recipe", "--game", "1.20.6", "--create", "shaped_crafting",
              "m:sub/r", "1", "m:a[0]"},
     .before = {{"data", Dir()},
                {"data/ns", Dir()},
                {"data/ns/recipe", Dir()},
                {"data/ns/recipe/sub", Dir()}},
     .stdoutBytes = "map[m:a:[0]]\n",
     .after = Tree{{"data", Dir()},
                   {"data/ns", Dir()},
                   {"data/ns/recipe", Dir()},
                   {"data/ns/recipe/sub", Dir()},
                   {"data/ns/recipe/sub/r.json", File(R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "#"
    ],
    "key": {
        "#": {
            "item": "m:a"
        }
    },
    "result": {
        "id": "m:sub/r",
        "count": 1
    }
}
)")}},
     .stderrBytes = FolderWarning + "recipes/, not from recipe/\n"},
    {"RightFolderNoWarning",
     {"--dir", "data/ns/recipe", "--game", "1.21.4", "--create", "shaped_crafting", "m:r", "1",
      "m:a[0]"},
     {},
     "map[m:a:[0]]\n",
     0,
     Tree{{"data", Dir()},
          {"data/ns", Dir()},
          {"data/ns/recipe", Dir()},
          {"data/ns/recipe/r.json",
           Shaped("        \"#\"", "        \"#\": \"m:a\"").at("r.json")}}},
    {"NoWarningWithoutTheOption",
     {"--dir", "data/ns/recipes", "--create", "shapeless_crafting", "m:r", "1"},
     {},
     "map[]\n",
     0,
     Tree{{"data", Dir()},
          {"data/ns", Dir()},
          {"data/ns/recipes", Dir()},
          {"data/ns/recipes/r.json", File(R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [],
    "result": {
        "id": "m:r",
        "count": 1
    }
}
)")}}},
    // The folder the file lands in counts, not the one its path passes through.
    {.name = "ResultStepsOutIntoTheOtherFolder",
     .args = {"--dir", "data/ns/recipe", "--game", "1.21.4", "--create", "shaped_crafting",
              "m:../recipes/r", "1", "m:a[0]"},
     .before = PackFolders,
     .stdoutBytes = "map[m:a:[0]]\n",
     .after =
         Join(PackFolders,
              {{"data/ns/recipes/r.json",
                File(ShapedText("        \"#\"", "        \"#\": \"m:a\"", "m:../recipes/r"))}}),
     .stderrBytes = FolderWarning + "recipe/, not from recipes/\n"},
    {"ResultStepsBackIntoTheRightFolder",
     {"--dir", "data/ns/recipes/old", "--game", "1.21.4", "--create", "shaped_crafting",
      "m:./../../recipe/r", "1", "m:a[0]"},
     Join(PackFolders, {{"data/ns/recipes/old", Dir()}}),
     "map[m:a:[0]]\n",
     0,
     Join(PackFolders,
          {{"data/ns/recipes/old", Dir()},
           {"data/ns/recipe/r.json",
            File(ShapedText("        \"#\"", "        \"#\": \"m:a\"", "m:./../../recipe/r"))}})},
    {"NoWarningWhenTheWriteFails",
     {"--dir", "data/ns/recipes", "--game", "1.21.4", "--create", "shaped_crafting", "m:no/r", "1",
      "m:a[0]"},
     {},
     "map[m:a:[0]]\nFailed to create file no/r.json: open no/r.json: no such file or directory\n",
     1,
     Tree{{"data", Dir()}, {"data/ns", Dir()}, {"data/ns/recipes", Dir()}}},
};

// The option rows show that the first --game is taken out with its value before the other words
// are read, wherever it stands. A second one is an ordinary word and fails by its place: as the
// command, as a count or as an item. The folder changes at 1.21 but the ingredient format only at
// 1.21.2, so RecipesFolderFrom1_21 expects object ingredients together with the warning. The
// folder is judged after its steps are resolved: data/ns/recipes/old with ./../../recipe/r ends in
// data/ns/recipe, which is right for 1.21.4 and gives no warning. A failed write gives none
// either.
INSTANTIATE_TEST_SUITE_P(GameOption, ToolCaseTest, ::testing::ValuesIn(OptionCases), CaseName);

}  // namespace
}  // namespace mcrecipe::testing
