// Shaped recipes seen from outside: slot-number parsing, symbols, the pattern and the key.
#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

// Builds the command line of one case: Shape({"m:a[0]"}, "-3") gives --create shaped_crafting m:r
// -3 m:a[0]. The count is text, so a case can hand over just what a user would type.
std::vector<std::string> Shape(std::vector<std::string> items, std::string count = "1") {
  std::vector<std::string> args = {"--create", "shaped_crafting", "m:r", count};
  // The order of the items must be kept, because symbols are dealt out by first appearance: '#' to
  // the first item, then 'A', 'B' and so on.
  args.insert(args.end(), items.begin(), items.end());
  return args;
}

Tree Recipe(std::vector<std::string> rows, std::vector<std::pair<std::string, std::string>> key,
            std::string count = "1") {
  // The id and the file name belong together with the m:r in Shape: the part after the colon names
  // the file, and without --dir it lies at the top of the tree.
  return Tree{{"r.json", File(ShapedJson("m:r", count, rows, key))}};
}

// Written out in full instead of built by ShapedJson, so the indentation, the order of the fields
// and the closing newline are pinned independently of that helper. Slots 1, 4 and 7 are the middle
// column, hence one symbol in the centre of each row.
const std::string DiamondSword = R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        " # ",
        " # ",
        " A "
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
        "id": "minecraft:diamond_sword",
        "count": 1
    }
}
)";

// The key of items i0 … i8, one symbol each.
const std::vector<std::pair<std::string, std::string>> NineItemsKey = {
    {"#", "i0"}, {"A", "i1"}, {"B", "i2"}, {"C", "i3"}, {"D", "i4"},
    {"E", "i5"}, {"F", "i6"}, {"G", "i7"}, {"H", "i8"}};

// Slot n lies in row n / 3, column n % 3, so 5 is the right end of the middle row. The echoed map
// is sorted by name and shows skipped numbers too, while symbols follow the order of writing.
// Writing an item again replaces its slots but keeps its symbol: a[0], b[1], a [5, 6] leaves cell
// 0 blank and '#' in 5 and 6. A tenth item has no symbol, yet still overwrites: i9[0,4] blanks two
// filled cells. DiamondSword and NineItemsKey must stay defined above, since this table reads them
// during its own initialization.
const ToolCase ShapedCases[] = {
    {"DiamondSwordExample",
     {"--dir", "out", "--create", "shaped_crafting", "minecraft:diamond_sword", "1",
      "minecraft:diamond[1,4]", "minecraft:stick[7]"},
     {},
     "map[minecraft:diamond:[1 4] minecraft:stick:[7]]\n",
     0,
     Tree{{"out", Dir(0755)}, {"out/diamond_sword.json", File(DiamondSword, 0666)}}},
    {"NoItems", Shape({}), {}, "map[]\n", 0, Recipe({"   ", "   ", "   "}, {})},
    {"Diagonal",
     Shape({"m:a[0, 4 ,8]"}),
     {},
     "map[m:a:[0 4 8]]\n",
     0,
     Recipe({"#  ", " # ", "  #"}, {{"#", "m:a"}})},
    {"FourCorners",
     Shape({"m:a[0]", "m:b[2]", "m:c[6]", "m:d[8]"}),
     {},
     "map[m:a:[0] m:b:[2] m:c:[6] m:d:[8]]\n",
     0,
     Recipe({"# A", "   ", "B C"}, {{"#", "m:a"}, {"A", "m:b"}, {"B", "m:c"}, {"C", "m:d"}})},
    {"OutOfRangeNumbersAreSkipped",
     Shape({"m:a[-1,9,3,100,-9223372036854775808,5]"}),
     {},
     "map[m:a:[-1 9 3 100 -9223372036854775808 5]]\n",
     0,
     Recipe({"   ", "# #", "   "}, {{"#", "m:a"}})},
    {"ItemWithoutCellsKeepsItsSymbol",
     Shape({"m:a[]", "m:b[9,-1]", "m:c[4]"}),
     {},
     "map[m:a:[] m:b:[9 -1] m:c:[4]]\n",
     0,
     Recipe({"   ", " B ", "   "}, {{"#", "m:a"}, {"A", "m:b"}, {"B", "m:c"}})},
    {"RepeatedNumber",
     Shape({"m:a[1,1]"}),
     {},
     "map[m:a:[1 1]]\n",
     0,
     Recipe({" # ", "   ", "   "}, {{"#", "m:a"}})},
    {"LaterItemWinsACell",
     Shape({"m:a[4]", "m:b[4,0]"}),
     {},
     "map[m:a:[4] m:b:[4 0]]\n",
     0,
     Recipe({"A  ", " A ", "   "}, {{"#", "m:a"}, {"A", "m:b"}})},
    {"SymbolsFollowFirstWrittenOrder",
     Shape({"z[1]", "a[4,7]"}),
     {},
     "map[a:[4 7] z:[1]]\n",
     0,
     Recipe({" # ", " A ", " A "}, {{"#", "z"}, {"A", "a"}})},
    {"RewrittenItemKeepsItsPlace",
     Shape({"a[0]", "b[1]", "a [5, 6]"}),
     {},
     "map[a:[5 6] b:[1]]\n",
     0,
     Recipe({" A ", "  #", "#  "}, {{"#", "a"}, {"A", "b"}})},
    {"NineItemsFillTheGrid",
     Shape({"i0[0]", "i1[1]", "i2[2]", "i3[3]", "i4[4]", "i5[5]", "i6[6]", "i7[7]", "i8[8]"}),
     {},
     "map[i0:[0] i1:[1] i2:[2] i3:[3] i4:[4] i5:[5] i6:[6] i7:[7] i8:[8]]\n",
     0,
     Recipe({"#AB", "CDE", "FGH"}, NineItemsKey)},
    {"TenthItemHasNoSymbolAndBlanksItsCells",
     Shape({"i0[0]", "i1[1]", "i2[2]", "i3[3]", "i4[4]", "i5[5]", "i6[6]", "i7[7]", "i8[8]",
            "i9[0,4]", "i10[4]"}),
     {},
     "map[i0:[0] i1:[1] i10:[4] i2:[2] i3:[3] i4:[4] i5:[5] i6:[6] i7:[7] i8:[8] i9:[0 4]]\n",
     0,
     Recipe({" AB", "C E", "FGH"}, NineItemsKey)},
    {"EmptyIdentifier",
     Shape({"[0]"}),
     {},
     "map[:[0]]\n",
     0,
     Recipe({"#  ", "   ", "   "}, {{"#", ""}})},
    {"ZeroAndNegativeCounts",
     Shape({"m:a[0]"}, "-3"),
     {},
     "map[m:a:[0]]\n",
     0,
     Recipe({"#  ", "   ", "   "}, {{"#", "m:a"}}, "-3")},
    {"EscapingInIdentifiers",
     Shape({"a<b>&\"c\\[0]"}),
     {},
     "map[a<b>&\"c\\:[0]]\n",
     0,
     Recipe({"#  ", "   ", "   "}, {{"#", "a\\u003cb\\u003e\\u0026\\\"c\\\\"}})},
    {"SlotGrammar",
     Shape({"a[,, 3 ,]", "b[ 2,3 ]x", "c[1][2]", "d[\t7\n]"}),
     {},
     "map[a:[3] b:[2 3] c:[1] d:[7]]\n",
     0,
     Recipe({" BA", "A  ", " C "}, {{"#", "a"}, {"A", "b"}, {"B", "c"}, {"C", "d"}})},
    // Slot numbers are 64-bit everywhere: none is cut to a cell where size_t has 32 bits.
    {"SlotsPastThirtyTwoBitsAreSkipped",
     Shape({"a[4294967296, 4294967300, -4294967292]", "b[4]"}),
     {},
     "map[a:[4294967296 4294967300 -4294967292] b:[4]]\n",
     0,
     Recipe({"   ", " A ", "   "}, {{"#", "a"}, {"A", "b"}})},
    {"CloseBeforeOpen", Shape({"a]0["}), {}, "Invalid itemSlot format: a]0[\n", 1, {}},
    {"NoOpeningBracket", Shape({"a0]"}), {}, "Invalid itemSlot format: a0]\n", 1, {}},
    // A bad argument leaves the old recipe as it was.
    {"NoClosingBracket", Shape({"a[0"}), OldRecipe, "Invalid itemSlot format: a[0\n", 1, {}},
    {"BadSlotIsShownTrimmed", Shape({"a[1, x ]"}), OldRecipe, "Invalid slot number: x\n", 1, {}},
    {"SlotOutOfRange",
     Shape({"a[99999999999999999999]"}),
     {},
     "Invalid slot number: 99999999999999999999\n",
     1,
     {}},
};

// Runs each row as a test of its own under ToolCaseTest. GoogleTest requires the names that
// CaseName returns to be unique and made of letters, digits and underscores, so a new row needs
// such a name.
INSTANTIATE_TEST_SUITE_P(Shaped, ToolCaseTest, ::testing::ValuesIn(ShapedCases), CaseName);

}  // namespace
}  // namespace mcrecipe::testing
