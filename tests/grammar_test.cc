// With a game release, item arguments and counts are held to the game's own grammar: every slot
// list, count and repeat that the lenient reading would quietly turn into another recipe is
// refused, naming the item and what was typed, and nothing is written.
#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

// Builds the command line for a shaped recipe, with the result m:x and its count 1 held valid so
// that a refusal can only come from the items. The cases that need no --game, or a release from
// the environment, write their arguments out instead.
std::vector<std::string> Shaped(std::vector<std::string> items) {
  std::vector<std::string> args = {"--game", "1.21.4", "--create", "shaped_crafting", "m:x", "1"};
  // Items keep the order given, and the expected messages depend on it: a[0,4] is typed before
  // b[3,4], so the clash over cell 4 names a[0,4] first.
  args.insert(args.end(), items.begin(), items.end());
  return args;
}

// The count here is the result's, not an item's. It is a string so that "+1", " 1" or a count
// ending in a line feed reaches the tool exactly as typed.
std::vector<std::string> Shapeless(std::vector<std::string> items, std::string count = "1") {
  std::vector<std::string> args = {"--game", "1.21.4", "--create", "shapeless_crafting",
                                   "m:x",    count};
  args.insert(args.end(), items.begin(), items.end());
  return args;
}

// The slots are given as the message shows them, from the bracket to the end of the argument, so
// d[0]x gives "[0]x". For text with a line feed the caller passes the quoted and escaped form,
// since nothing is escaped here. Only a repeated slot needs another reason than the default.
std::string BadSlots(const std::string& item, const std::string& slots,
                     const std::string& why = "a slot list is [N,N,...] of cells from 0 to 8") {
  // The harness compares standard output byte for byte, so the spacing, the grid legend and the
  // final newline all count.
  return "Invalid slots for " + item + ": " + slots + " (" + why +
         "; cells: 0 1 2 / 3 4 5 / 6 7 8)\n";
}

// Serves item counts only; a bad result count has no item to name, so those cases spell their
// message out. An empty count is passed as a pair of quotes, which is how "c=" is reported.
std::string BadCount(const std::string& item, const std::string& count) {
  return "Invalid count for " + item + ": " + count + " (a count is plain decimal digits)\n";
}

// Leaves the expected tree after the run unset, which makes ExpectCase compare the directory with
// the one it began with. A tool that prints the right message but still changes, adds or removes a
// file therefore fails.
ToolCase Refused(std::string name, std::vector<std::string> args, std::string message) {
  return {.name = std::move(name),
          .args = std::move(args),
          .before = OldRecipe,
          .stdoutBytes = std::move(message),
          .status = 1};
}

// The advice in a refusal is worked out from both arguments: slots are merged, so d[0,1] and
// d[1,3] give d[0,1,3], while counts are added, so 1 and 2 give 3. In the batch case the first
// line is valid, yet no file for m:y may appear, because the second is refused. The case without a
// release relies on the harness clearing MCRECIPE_GAME before it applies a case's own environment.
const ToolCase GrammarCases[] = {
    Refused("NineCountedFromOne", Shaped({"minecraft:diamond[1,2,3,4,5,6,7,8,9]"}),
            BadSlots("minecraft:diamond", "[1,2,3,4,5,6,7,8,9]")),
    Refused("Range", Shaped({"d[1-3]"}), BadSlots("d", "[1-3]")),
    Refused("Blank", Shaped({"d[0 1]"}), BadSlots("d", "[0 1]")),
    Refused("Fraction", Shaped({"d[1.5]"}), BadSlots("d", "[1.5]")),
    Refused("PastTheGrid", Shaped({"d[0,9]"}), BadSlots("d", "[0,9]")),
    Refused("Negative", Shaped({"d[-1,0]"}), BadSlots("d", "[-1,0]")),
    Refused("Empty", Shaped({"d[]"}), BadSlots("d", "[]")),
    Refused("LeadingZero", Shaped({"d[01]"}), BadSlots("d", "[01]")),
    Refused("TrailingComma", Shaped({"d[0,]"}), BadSlots("d", "[0,]")),
    Refused("TextAfterTheList", Shaped({"d[0]x"}), BadSlots("d", "[0]x")),
    Refused("SlotTwice", Shaped({"d[0,4,0]"}), BadSlots("d", "[0,4,0]", "slot 0 is given twice")),
    Refused("CellOfTwoItems", Shaped({"a[0,4]", "b[3,4]"}),
            "Cell 4 is given to both a[0,4] and b[3,4] (cells: 0 1 2 / 3 4 5 / 6 7 8)\n"),
    Refused("ItemPlacedTwice", Shaped({"minecraft:diamond[0,1]", "minecraft:diamond[2]"}),
            "Item named twice: minecraft:diamond[0,1] and minecraft:diamond[2] (write it once: "
            "minecraft:diamond[0,1,2])\n"),
    Refused("ItemPlacedTwiceOnOneCell", Shaped({"d[0,1]", "e[2]", "d[1,3]"}),
            "Item named twice: d[0,1] and d[1,3] (write it once: d[0,1,3])\n"),
    Refused("ItemCountedTwice", Shapeless({"minecraft:coal=1", "minecraft:coal=2"}),
            "Item named twice: minecraft:coal=1 and minecraft:coal=2 (write it once: "
            "minecraft:coal=3)\n"),
    Refused("CountFraction", Shapeless({"c=1.5"}), BadCount("c", "1.5")),
    Refused("CountHexadecimal", Shapeless({"c=0x10"}), BadCount("c", "0x10")),
    Refused("CountSigned", Shapeless({"c=+2"}), BadCount("c", "+2")),
    Refused("CountMissing", Shapeless({"c="}), BadCount("c", "\"\"")),
    Refused("ResultCountSigned", Shapeless({"c=1"}, "+1"),
            "Invalid count: +1 (a count is plain decimal digits)\n"),
    Refused("ResultCountBlank", Shapeless({"c=1"}, " 1"),
            "Invalid count: \" 1\" (a count is plain decimal digits)\n"),
    // The lenient messages still come first for what has no slot list or count at all.
    Refused("NoSlotList", Shaped({"d"}), "Invalid itemSlot format: d\n"),
    Refused("NoCount", Shapeless({"c"}), "Invalid itemCount format: c\n"),
    // What was typed is shown with its line breaks escaped, so that the message stays one line.
    Refused("SlotListWithALineFeed", Shaped({"d[0\n]"}), BadSlots("d", "\"[0\\n]\"")),
    Refused("NoSlotListWithALineFeed", Shaped({"d\n"}), "Invalid itemSlot format: \"d\\n\"\n"),
    Refused("NoCountWithACarriageReturn", Shapeless({"c\r"}),
            "Invalid itemCount format: \"c\\r\"\n"),
    Refused("CountWithALineFeed", Shapeless({"c=1\n"}), BadCount("c", "\"1\\n\"")),
    Refused("ResultCountWithALineFeed", Shapeless({"c=1"}, "1\n"),
            "Invalid count: \"1\\n\" (a count is plain decimal digits)\n"),
    Refused("ItemNamedTwiceWithALineFeed", Shaped({"d[0]", "d\n[1]"}),
            "Item named twice: d[0] and \"d\\n[1]\" (write it once: d[0,1])\n"),
    Refused("CellOfTwoItemsWithALineFeed", Shaped({"a[0]", "b\n[0]"}),
            "Cell 0 is given to both a[0] and \"b\\n[0]\" (cells: 0 1 2 / 3 4 5 / 6 7 8)\n"),
    Refused("EmptyAlternativeWithALineFeed", Shapeless({"a\n|=1"}),
            "Invalid item: \"a\\n|\" (a name is empty)\n"),
    {.name = "EveryCellOnce",
     .args = Shaped({"m:a[0,1,2]", "m:b[3,5]", "m:c[4]", "m:d[6,7,8]"}),
     .stdoutBytes = "map[m:a:[0 1 2] m:b:[3 5] m:c:[4] m:d:[6 7 8]]\n",
     .after = Tree{{"x.json", File(R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "###",
        "ABA",
        "CCC"
    ],
    "key": {
        "#": "m:a",
        "A": "m:b",
        "B": "m:c",
        "C": "m:d"
    },
    "result": {
        "id": "m:x",
        "count": 1
    }
}
)")}}},
    // Without a release, the reading stays as it was: "[1-3]" is slot 1.
    {.name = "WithoutAReleaseTheReadingStays",
     .args = {"--create", "shaped_crafting", "m:x", "1", "d[1-3]"},
     .stdoutBytes = "map[d:[1]]\n",
     .after = Tree{{"x.json", File(ShapedJson("m:x", "1", {" # ", "   ", "   "}, {{"#", "d"}}))}}},
    {.name = "ReleaseOfTheEnvironmentToo",
     .args = {"--create", "shaped_crafting", "m:x", "1", "d[1-3]"},
     .before = OldRecipe,
     .stdoutBytes = BadSlots("d", "[1-3]"),
     .status = 1,
     .environment = {{"MCRECIPE_GAME", "1.20.1"}}},
    {.name = "BatchLineRefusedBeforeAnything",
     .args = {"--game", "1.21.4", "--batch", "list"},
     .before = {{"list", File("--create shapeless_crafting m:y 1 m:c=1\n"
                              "--create shapeless_crafting m:x 1 c=1 c=1\n")}},
     .stdoutBytes = "list:2: Item named twice: c=1 and c=1 (write it once: c=2)\n",
     .status = 1},
};

// Every entry of the table becomes a test of its own, run by the shared body in harness.cc, so a
// new case needs only a new entry. CaseName supplies the test names, which googletest requires to
// be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Grammar, ToolCaseTest, ::testing::ValuesIn(GrammarCases), CaseName);

}  // namespace
}  // namespace mcrecipe::testing
