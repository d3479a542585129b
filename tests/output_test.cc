// What a create command shows besides its file: --print in place of the write, --quiet without
// the echo line, and the options written with their value joined ("--game=1.21.4").
#include <filesystem>

#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

namespace fs = std::filesystem;

// Takes both lists by value and returns the longer copy, so the shared constants stay as they are.
// The order of the arguments is the order on the command line: With({"--print"}, ShapedA) puts the
// option before --create, With(ShapedA, {"--quiet"}) puts it after the last slot.
std::vector<std::string> With(std::vector<std::string> before, std::vector<std::string> rest) {
  before.insert(before.end(), rest.begin(), rest.end());
  return before;
}

// The plain command that most cases build on: one m:a from m:b in slot 0, with no --game and no
// --name, so the file takes its name from the result, a.json. The constants here are built at
// start-up from top to bottom, so each must stand above the case tables that copy it.
const std::vector<std::string> ShapedA = {"--create", "shaped_crafting", "m:a", "1", "m:b[0]"};
// What a successful ShapedA prints when neither --print nor --quiet is given: each item with the
// slots it fills, here m:b in slot 0.
const std::string ShapedEcho = "map[m:b:[0]]\n";
// The bytes ShapedA must write, or print under --print. Slot 0 is the first cell of the first row,
// so "#" stands there and the other eight cells are spaces.
const std::string ShapedText = ShapedJson("m:a", "1", {"#  ", "   ", "   "}, {{"#", "m:b"}});
// A data pack of format 15, which stands for 1.20 and 1.20.1. It stops at pack/data: the cases
// that use it point --dir at pack/data/ns/recipes, a folder that is not there yet, so the pack's
// metadata has to be found from above it.
const Tree Pack = {
    {"pack", Dir()},
    {"pack/pack.mcmeta", File(R"({"pack": {"pack_format": 15, "description": "x"}})")},
    {"pack/data", Dir()}};

// A command run to write and run with --print: the printed text is the file's bytes, a failure
// is the same failure, and the preview leaves the tree as it was.
struct PreviewCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters and
  // digits, without spaces or dashes.
  std::string name;
  // The command without --print; the test adds that itself for its second run.
  std::vector<std::string> args;
  // Laid out in both directories before either run. It must not hold the file that the command
  // writes, as WrittenFile looks only at new paths.
  Tree before;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PreviewCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const PreviewCase& previewCase, std::ostream* os) { *os << previewCase.name; }

// The file that a run wrote into `root`, given that it wrote exactly one.
std::string WrittenFile(const Tree& before, const Tree& after) {
  // Stays empty when no new file turned up, which the caller checks for.
  std::string written;
  for (const auto& [path, entry] : after) {
    // Folders are passed over because a command such as --dir new/sub makes them along with its
    // file, and files of `before` because the run did not create them.
    if (entry.kind == Entry::File && !before.contains(path)) {
      // An EXPECT and not an ASSERT, since a fatal assertion returns without a value and this
      // function has to return a string.
      EXPECT_TRUE(written.empty()) << "a second file: " << path;
      written = entry.content;
    }
  }
  return written;
}

// The scratch directory base supplies root_, and the parameter interface supplies GetParam().
class PreviewTest : public ScratchDirTest, public ::testing::WithParamInterface<PreviewCase> {};

// Runs the command twice from equal starting trees, once writing and once previewing, and takes
// the first run as the expectation for the second. The table therefore holds no expected text, and
// a change of the recipe format needs no change here.
TEST_P(PreviewTest, PrintsWhatTheWriteWritesAndWritesNothing) {
  const PreviewCase& previewCase = GetParam();
  // Each run has a directory of its own, so the preview cannot meet the file that the write has
  // just made.
  const std::string written = root_ + "/written";
  const std::string previewed = root_ + "/previewed";
  for (const std::string& dir : {written, previewed}) {
    fs::create_directory(dir);
    MakeTree(dir, previewCase.before);
  }
  const Outcome write = RunTool(written, previewCase.args);
  // For ShapedA this runs --print --create shaped_crafting m:a 1 m:b[0]. The option goes first,
  // ahead of the options a case brings itself.
  const Outcome preview = RunTool(previewed, With({"--print"}, previewCase.args));
  EXPECT_EQ(preview.status, write.status);
  // Warnings go to stderr, so a preview has to give the same ones and keep them out of the recipe
  // on stdout.
  EXPECT_EQ(preview.stderrBytes, write.stderrBytes);
  if (write.status == 0) {
    const std::string file = WrittenFile(previewCase.before, ReadTree(written));
    // Guards the next check: if the write made no file, an empty preview would otherwise match it.
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(preview.stdoutBytes, file);
  } else {
    // A write that fails at its file has printed its echo line, which a preview never prints.
    const std::size_t lastLine = write.stdoutBytes.rfind('\n', write.stdoutBytes.size() - 2);
    EXPECT_EQ(preview.stdoutBytes,
              write.stdoutBytes.substr(lastLine == std::string::npos ? 0 : lastLine + 1));
  }
  // Holds for failures as well as successes. Both sides are described against the same tree, so
  // only a difference in the directory itself can make the texts differ.
  EXPECT_EQ(Describe(ReadTree(previewed), previewCase.before),
            Describe(previewCase.before, previewCase.before));
}

// clang-format off
const PreviewCase PreviewCases[] = {
    {"Shaped", ShapedA, {}},
    {"ShapelessOfARelease",
     {"--game", "1.20.1", "--create", "shapeless_crafting", "minecraft:torch", "4",
      "minecraft:coal=1", "minecraft:stick=1"}, {}},
    {"OtherKindWithItsOptions",
     {"--game", "1.21.4", "--experience", "0.35", "--cooking-time", "100", "--group", "ores",
      "--create", "smelting", "minecraft:iron_ingot", "1", "minecraft:raw_iron"}, {}},
    {"OwnNameWithFolders", With({"--name", "ns:tools/a"}, ShapedA), {}},
    {"IntoAMissingWorkingDirectory", With({"--dir", "new/sub"}, ShapedA), {}},
    {"PackReleasesAboveAMissingFolder",
     {"--game", "pack", "--dir", "pack/data/ns/recipes", "--create", "shapeless_crafting",
      "m:x", "1", "minecraft:stick=1"}, Pack},
    {"FolderWarning",
     {"--game", "1.21.4", "--dir", "pack/data/ns/recipes", "--create", "shapeless_crafting",
      "m:x", "1", "minecraft:stick=1"}, Pack},
    {"BadSlot", {"--create", "shaped_crafting", "m:a", "1", "m:b[x]"}, {}},
    {"UnknownItemOfTheRelease",
     {"--game", "1.21.4", "--create", "shapeless_crafting", "minecraft:torch", "1",
      "minecraft:no_such_item=1"}, {}},
    {"SlotOutsideTheGridOfTheRelease", With({"--game", "1.21.4"}, With(ShapedA, {"m:c[9]"})), {}},
    {"ResultThatNamesNoFile", {"--create", "shaped_crafting", "nocolon", "1"}, {}},
    {"BadRecipeName", With({"--name", "a/../b"}, ShapedA), {}},
    {"NoPackMeta", With({"--game", "pack"}, ShapedA), {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Preview, PreviewTest, ::testing::ValuesIn(PreviewCases),
                         [](const auto& param) { return param.param.name; });

// Stands at the very path ShapedA would write. Its content is no recipe, so the cases can tell
// whether the file was kept, replaced or deleted.
const Tree OldA = {{"a.json", File("old\n")}};

// A command with its options spaced and the same with them joined: the same run.
struct JoinedCase {
  std::string name;
  // The reference form, with option and value as two words. It must be a command that succeeds.
  std::vector<std::string> spaced;
  // The same command with each option and its value in one word, joined by "=".
  std::vector<std::string> joined;
};

void PrintTo(const JoinedCase& joinedCase, std::ostream* os) { *os << joinedCase.name; }

class JoinedTest : public ScratchDirTest, public ::testing::WithParamInterface<JoinedCase> {};

// Compares everything a run leaves behind: both streams, the status and the tree. Separate
// directories keep the second run from finding the first one's file.
TEST_P(JoinedTest, EqualsTheSpacedForm) {
  const std::string spaced = root_ + "/spaced";
  const std::string joined = root_ + "/joined";
  for (const std::string& dir : {spaced, joined}) fs::create_directory(dir);
  const Outcome expected = RunTool(spaced, GetParam().spaced);
  const Outcome outcome = RunTool(joined, GetParam().joined);
  // Without this, two runs that fail alike would count as equal and prove nothing about the
  // options. The message shows stdout because the tool prints its faults there.
  EXPECT_EQ(expected.status, 0) << expected.stdoutBytes;
  EXPECT_EQ(outcome.stdoutBytes, expected.stdoutBytes);
  EXPECT_EQ(outcome.stderrBytes, expected.stderrBytes);
  EXPECT_EQ(outcome.status, expected.status);
  // The spaced run's tree serves as the expectation, so the files need not be spelled out in the
  // table.
  const Tree after = ReadTree(spaced);
  EXPECT_EQ(Describe(ReadTree(joined), after), Describe(after, after));
}

// The base for the cooking options, which need a recipe kind that takes an experience and a
// cooking time; ShapedA would not do.
const std::vector<std::string> Smelting = {"--create", "smelting", "minecraft:iron_ingot", "1",
                                           "minecraft:raw_iron"};
// The item minecraft:potion appears twice and does not say which potion is meant. The case adds
// that through --input-potion and --components.
const std::vector<std::string> Brewing = {"--create", "brewing",          "minecraft:potion",
                                          "1",        "minecraft:potion", "minecraft:redstone"};
// A value full of quotes, braces and colons, passed as one word. It has to come through unchanged
// whether it stands alone or after "--components=".
const std::string Components =
    R"({"minecraft:potion_contents":{"potion":"minecraft:long_fire_resistance"}})";

// clang-format off
const JoinedCase JoinedCases[] = {
    {"Release", With({"--game", "1.20.1"}, ShapedA), With({"--game=1.20.1"}, ShapedA)},
    {"NameAndGroup", With({"--name", "ns:sub/x", "--group", "g"}, ShapedA),
     With({"--name=ns:sub/x", "--group=g"}, ShapedA)},
    {"CookingOptions",
     With({"--game", "1.21.4", "--experience", "0.7", "--cooking-time", "100", "--category",
           "misc"}, Smelting),
     With({"--game=1.21.4", "--experience=0.7", "--cooking-time=100", "--category=misc"},
          Smelting)},
    {"BrewingOptions",
     With({"--game", "26.3", "--input-potion", "minecraft:fire_resistance", "--components",
           Components}, Brewing),
     With({"--game=26.3", "--input-potion=minecraft:fire_resistance", "--components=" + Components},
          Brewing)},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Joined, JoinedTest, ::testing::ValuesIn(JoinedCases),
                         [](const auto& param) { return param.param.name; });

// clang-format off
const ToolCase OutputCases[] = {
    // A preview writes nothing, so a file it would not replace is no fault.
    {.name = "PrintWithNoClobberOverAFile", .args = With({"--print", "--no-clobber"}, ShapedA),
     .before = OldA, .stdoutBytes = ShapedText},
    {.name = "PrintIsNoDelete", .args = {"--print", "--delete", "a"}, .before = OldA,
     .stdoutBytes = "--print shows the recipe of --create; it cannot stand with --delete\n",
     .status = 1},
    {.name = "PrintIsNoBatch", .args = {"--print", "--batch", "list"},
     .before = {{"list", File("--delete a\n")}, {"a.json", File("old\n")}},
     .stdoutBytes = "--print shows the recipe of --create; it cannot stand with --batch\n",
     .status = 1},
    {.name = "PrintOnABatchLine", .args = {"--batch", "list"},
     .before = {{"list", File("--delete a\n--print --create shaped_crafting m:a 1 m:b[0]\n")},
                {"a.json", File("old\n")}},
     .stdoutBytes = "list:2: --print cannot stand on a batch line\n", .status = 1},
    {.name = "QuietWritesWithoutTheEchoLine", .args = With(ShapedA, {"--quiet"}),
     .stdoutBytes = "", .after = Tree{{"a.json", File(ShapedText)}}},
    {.name = "QuietStillReportsAFailure",
     .args = {"--quiet", "--create", "shaped_crafting", "m:a", "1", "m:b"},
     .stdoutBytes = "Invalid itemSlot format: m:b\n", .status = 1},
    {.name = "QuietLeavesTheOutcomeOfADelete", .args = {"--quiet", "--delete", "a"},
     .before = OldA, .stdoutBytes = "Deleted file: a.json\n", .after = Tree{}},
    {.name = "QuietBatchAndQuietLine", .args = {"--batch", "list"},
     .before = {{"list", File("--quiet --create shaped_crafting m:a 1 m:b[0]\n"
                              "--create shaped_crafting m:c 1 m:b[0]\n")}},
     .stdoutBytes = ShapedEcho,
     .after = Tree{{"list", File("--quiet --create shaped_crafting m:a 1 m:b[0]\n"
                                 "--create shaped_crafting m:c 1 m:b[0]\n")},
                   {"a.json", File(ShapedText)},
                   {"c.json", File(ShapedJson("m:c", "1", {"#  ", "   ", "   "}, {{"#", "m:b"}}))}}},
    {.name = "QuietBeforeTheBatch", .args = {"--quiet", "--batch", "list"},
     .before = {{"list", File("--create shaped_crafting m:a 1 m:b[0]\n")}},
     .stdoutBytes = "",
     .after = Tree{{"list", File("--create shaped_crafting m:a 1 m:b[0]\n")},
                   {"a.json", File(ShapedText)}}},
    // The joined form: the value is all that follows the first "=", an empty one included.
    {.name = "JoinedValueWithAnEqualsSign", .args = With({"--group=a=b"}, ShapedA),
     .stdoutBytes = ShapedEcho,
     .after = Tree{{"a.json", File(R"({
    "type": "minecraft:crafting_shaped",
    "group": "a=b",
    "pattern": [
        "#  ",
        "   ",
        "   "
    ],
    "key": {
        "#": {
            "item": "m:b"
        }
    },
    "result": {
        "id": "m:a",
        "count": 1
    }
}
)")}}},
    {.name = "JoinedEmptyRelease", .args = With({"--game="}, ShapedA),
     .stdoutBytes = "Unknown game release: \"\" (known: 1.13 to 26.3, or a later number)\n",
     .status = 1},
    {.name = "JoinedNameMakesItsFolder", .args = With({"--name=ns:sub/x"}, ShapedA),
     .stdoutBytes = ShapedEcho,
     .after = Tree{{"sub", Dir()}, {"sub/x.json", File(ShapedText)}}},
    // --dir keeps its one form: joined, it is no option, and so the command's first word here.
    {.name = "JoinedDirIsNoOption", .args = With({"--dir=out"}, ShapedA),
     .stdoutBytes = "Unknown flag: --dir=out\n", .status = 1},
    // A longer word that begins with an option's name is not that option, but an item here.
    {.name = "LongerWordIsNoOption", .args = With(ShapedA, {"--gamex=1.20.1"}),
     .stdoutBytes = "Invalid itemSlot format: --gamex=1.20.1\n", .status = 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Output, ToolCaseTest, ::testing::ValuesIn(OutputCases), CaseName);

}  // namespace
}  // namespace mcrecipe::testing
