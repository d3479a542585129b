// The create command seen from outside: argument tests, the echo line, and shapeless files.
#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

// The torch file, byte for byte as a data pack author would read it.
const std::string Torch = R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        {
            "item": "minecraft:stick",
            "count": 1
        },
        {
            "item": "minecraft:coal",
            "count": 1
        }
    ],
    "result": {
        "id": "minecraft:torch",
        "count": 4
    }
}
)";

// Lets a row list only what follows the command: {"shapeless_crafting", "m:x", "1"} becomes
// {"--create", "shapeless_crafting", "m:x", "1"}. The vector is taken by value, so the insertion
// changes this function's own copy. A row that needs an option in front of the command, as
// TorchExample does with --dir, has to spell out its whole argument list instead.
std::vector<std::string> CreateArgs(std::vector<std::string> rest) {
  // The flag goes in front and the rest keeps its order, which matters because type, result and
  // count are told apart by position alone and everything after them is an item.
  rest.insert(rest.begin(), "--create");
  return rest;
}

// An `after` of {} expects the folder to be just as `before` left it, whereas Tree{...} lists
// everything that must be there afterwards. The rows also pin the order of the checks: a bad count
// is reported ahead of a bad type, a bad item stops the run before the echo line, and only after
// the echo come a bad result identifier or a file that cannot be opened, hence "map[]\nFailed to
// create file ...". Torch must stay above this table, since the rows copy it while the file's
// globals are initialized from top to bottom.
const ToolCase CreateCases[] = {
    {"TorchExample",
     {"--dir", "out", "--create", "shapeless_crafting", "minecraft:torch", "4", "minecraft:stick=1",
      "minecraft:coal=1"},
     {},
     "map[minecraft:coal:1 minecraft:stick:1]\n",
     0,
     Tree{{"out", Dir(0755)}, {"out/torch.json", File(Torch, 0666)}}},
    {"NoItemsWritesEmptyList",
     CreateArgs({"SHAPELESS_CRAFTING", "m:x", "1"}),
     {},
     "map[]\n",
     0,
     Tree{{"x.json", File(ShapelessJson("m:x", "1", {}))}}},
    {"MixedCaseType",
     CreateArgs({"Shapeless_Crafting", "m:x", "1"}),
     {},
     "map[]\n",
     0,
     Tree{{"x.json", File(ShapelessJson("m:x", "1", {}))}}},
    {"LongSUpperCasesToS",
     CreateArgs({"\xC5\xBFhaped_crafting", "m:x", "1", "a[4]"}),
     {},
     "map[a:[4]]\n",
     0,
     Tree{{"x.json", File(R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "   ",
        " # ",
        "   "
    ],
    "key": {
        "#": {
            "item": "a"
        }
    },
    "result": {
        "id": "m:x",
        "count": 1
    }
}
)")}}},
    // A bad argument leaves the old recipe as it was.
    {"UnknownTypeIsShownUpperCased",
     CreateArgs({"shaped", "m:x", "1"}),
     OldRecipe,
     "Unknown crafting type: SHAPED\n",
     1,
     {}},
    {"TypeIsNotTrimmed",
     CreateArgs({" shaped_crafting", "m:x", "1"}),
     {},
     "Unknown crafting type:  SHAPED_CRAFTING\n",
     1,
     {}},
    {"InvalidTypeBytesBecomeReplacement",
     CreateArgs({"\xFF\xC3(", "m:x", "1"}),
     {},
     "Unknown crafting type: \xEF\xBF\xBD\xEF\xBF\xBD(\n",
     1,
     {}},
    {"BadCountIsReportedBeforeBadType",
     CreateArgs({"nonsense", "m:x", "x5"}),
     {},
     "Invalid count: x5\n",
     1,
     {}},
    {"EmptyCount", CreateArgs({"shapeless_crafting", "m:x", ""}), {}, "Invalid count: \n", 1, {}},
    {"CountWithLineFeed",
     CreateArgs({"shapeless_crafting", "m:x", "\n5"}),
     {},
     "Invalid count: \n5\n",
     1,
     {}},
    {"CountOutOfRange",
     CreateArgs({"shapeless_crafting", "m:x", "9223372036854775808"}),
     OldRecipe,
     "Invalid count: 9223372036854775808\n",
     1,
     {}},
    {"CountsAsTheScanReadsThem",
     CreateArgs({"shapeless_crafting", "m:x", " -9223372036854775808", "a= 3", "b=3kg", "c=+007",
                 "d=-2", "=1"}),
     {},
     "map[:1 a:3 b:3 c:7 d:-2]\n",
     0,
     Tree{{"x.json",
           File(ShapelessJson("m:x", "-9223372036854775808",
                              {{"a", "3"}, {"b", "3"}, {"c", "7"}, {"d", "-2"}, {"", "1"}}))}}},
    {"LaterItemReplacesEarlierInPlace",
     CreateArgs({"shapeless_crafting", "m:x", "1", "b=1", "a=3", " b =5"}),
     {},
     "map[a:3 b:5]\n",
     0,
     Tree{{"x.json", File(ShapelessJson("m:x", "1", {{"b", "5"}, {"a", "3"}}))}}},
    {"EchoSortsByBytes",
     CreateArgs({"shapeless_crafting", "m:x", "1", "ab=1", "a=2", "B=3", "\xC3\xA9=4"}),
     {},
     "map[B:3 a:2 ab:1 \xC3\xA9:4]\n",
     0,
     Tree{{"x.json", File(ShapelessJson(
                         "m:x", "1", {{"ab", "1"}, {"a", "2"}, {"B", "3"}, {"\xC3\xA9", "4"}}))}}},
    {"IdentifierIsTrimmedOfUnicodeSpace",
     CreateArgs({"shapeless_crafting", "m:x", "1", "\xE3\x80\x80\tm:a\xC2\xA0 b\xE2\x80\xA9\n=2"}),
     {},
     "map[m:a\xC2\xA0 b:2]\n",
     0,
     Tree{{"x.json", File(ShapelessJson("m:x", "1", {{"m:a\xC2\xA0 b", "2"}}))}}},
    {"ItemWithoutEquals",
     CreateArgs({"shapeless_crafting", "m:x", "1", "a=1", "a"}),
     OldRecipe,
     "Invalid itemCount format: a\n",
     1,
     {}},
    {"ItemCountAfterFirstEquals",
     CreateArgs({"shapeless_crafting", "m:x", "1", "a=b=3"}),
     OldRecipe,
     "Invalid count: b=3\n",
     1,
     {}},
    {"ItemCountEmpty",
     CreateArgs({"shapeless_crafting", "m:x", "1", "a="}),
     {},
     "Invalid count: \n",
     1,
     {}},
    {"ItemCountUntrimmedInMessage",
     CreateArgs({"shapeless_crafting", "m:x", "1", "a= x "}),
     {},
     "Invalid count:  x \n",
     1,
     {}},
    {"FirstBadItemStopsTheRest",
     CreateArgs({"shapeless_crafting", "m:x", "1", "a", "b=x"}),
     {},
     "Invalid itemCount format: a\n",
     1,
     {}},
    {"ResultNamesTheSecondPiece",
     CreateArgs({"shapeless_crafting", "a:b:c", "1"}),
     {},
     "map[]\n",
     0,
     Tree{{"b.json", File(ShapelessJson("a:b:c", "1", {}))}}},
    {"ResultInSubdirectory",
     CreateArgs({"shapeless_crafting", "a:sub/c", "1"}),
     {{"sub", Dir()}},
     "map[]\n",
     0,
     Tree{{"sub", Dir()}, {"sub/c.json", File(ShapelessJson("a:sub/c", "1", {}))}}},
    {"NonAsciiResultNamesTheFile",
     CreateArgs({"shapeless_crafting", "mëtal:blöck", "1", "mëtal:ïngot=9"}),
     {},
     "map[mëtal:ïngot:9]\n",
     0,
     Tree{{"blöck.json", File(ShapelessJson("mëtal:blöck", "1", {{"mëtal:ïngot", "9"}}))}}},
    {"ResultInMissingSubdirectory",
     CreateArgs({"shapeless_crafting", "a:sub/c", "1"}),
     {},
     "map[]\nFailed to create file sub/c.json: open sub/c.json: no such file or directory\n",
     1,
     {}},
    {"ResultWithoutColonCreatesNothing",
     CreateArgs({"shapeless_crafting", "torch", "1", "a=1"}),
     {{"torch.json", File("old")}},
     "map[a:1]\nInvalid result identifier: torch\n",
     1,
     {}},
    {"ResultIsADirectory",
     CreateArgs({"shapeless_crafting", "m:d", "1"}),
     {{"d.json", Dir()}},
     "map[]\nFailed to create file d.json: open d.json: is a directory\n",
     1,
     {}},
    {"ExistingFileIsReplacedWhole",
     CreateArgs({"shapeless_crafting", "m:x", "2"}),
     {{"x.json", File(std::string(1000, 'z'), 0600)}},
     "map[]\n",
     0,
     Tree{{"x.json", File(ShapelessJson("m:x", "2", {}), 0600)}}},
    // Plain names on Linux; devices on Windows, where nothing may be written to them.
    {.name = "DeviceNames",
     .args = CreateArgs({"shapeless_crafting", "m:com1", "1"}),
     .stdoutBytes = "map[]\n",
     .status = 0,
     .after = Tree{{"com1.json", File(ShapelessJson("m:com1", "1", {}))}},
     .windows =
         OnWindows{
             "a device name",
             "map[]\nFailed to create file com1.json: open com1.json: reserved device name\n"}},
    {.name = "DeviceNameWithBlanksInAFolder",
     .args = CreateArgs({"shapeless_crafting", "m:sub/CONOUT$ ", "1"}),
     .before = {{"sub", Dir()}},
     .stdoutBytes = "map[]\n",
     .status = 0,
     .after = Tree{{"sub", Dir()},
                   {"sub/CONOUT$ .json", File(ShapelessJson("m:sub/CONOUT$ ", "1", {}))}},
     .windows = OnWindows{"a device name",
                          "map[]\nFailed to create file sub/CONOUT$ .json: open sub/CONOUT$ "
                          ".json: reserved device name\n"}},
    {.name = "UnwritableDirectory",
     .args = CreateArgs({"shapeless_crafting", "m:ro/x", "1"}),
     .before = {{"ro", Dir(0555)}},
     .stdoutBytes = "map[]\nFailed to create file ro/x.json: open ro/x.json: permission denied\n",
     .status = 1,
     .unprivileged = true},
    {.name = "EscapingInTexts",
     .args = CreateArgs(
         {"shapeless_crafting", "m:<\"\\&>", "1",
          "a\tb\x01\x1b\x7f/\xE2\x80\xA8\xE2\x80\xA9\xED\xA0\x80\xF0\x9F\x8E\x82\xC3=1"}),
     .stdoutBytes =
         "map[a\tb\x01\x1b\x7f/\xE2\x80\xA8\xE2\x80\xA9\xED\xA0\x80\xF0\x9F\x8E\x82\xC3:1]\n",
     .status = 0,
     .after =
         Tree{{"<\"\\&>.json",
               File(ShapelessJson("m:\\u003c\\\"\\\\\\u0026\\u003e", "1",
                                  {{"a\\tb\\u0001\\u001b\x7f/\\u2028\\u2029\\ufffd\\ufffd\\ufffd"
                                    "\xF0\x9F\x8E\x82\\ufffd",
                                    "1"}}))}},
     .windows =
         OnWindows{
             "arguments are UTF-16 there, so bytes that are not UTF-8 arrive as U+FFFD, and "
             "Windows forbids <, >, \", \\ in file names",
             "map[a\tb\x01\x1b\x7f/\xE2\x80\xA8\xE2\x80\xA9\xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x8E\x82"
             "\xEF\xBF\xBD:1]\nFailed to create file <\"\\&>.json: open <\"\\&>.json: invalid "
             "argument\n"}},
};

// Runs ToolCaseTest once for each row, so a new row needs no further registration. When adding
// one, keep two orders apart: the echo is sorted by bytes, while the file keeps the order in which
// items first appeared. With b=1, a=3 and " b =5" the echo is map[a:3 b:5], but the file lists b
// with 5 first and then a. Counts are signed 64-bit: -9223372036854775808 is accepted and
// 9223372036854775808, one above the maximum, is refused. Digits may be followed by other text, so
// 3kg counts as 3, but x5 is invalid.
INSTANTIATE_TEST_SUITE_P(Create, ToolCaseTest, ::testing::ValuesIn(CreateCases), CaseName);

}  // namespace
}  // namespace mcrecipe::testing
