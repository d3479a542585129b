// Where a recipe's release and its file come from: MCRECIPE_GAME beside --game, a recipe's own
// name (--name) with its folders, and --no-clobber alone, in a batch and against other runs.
#include <fcntl.h>
#include <sys/wait.h>
#include <filesystem>
#include <set>

#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

namespace fs = std::filesystem;

// Names no release, folder or recipe name, so a case's environment or extra options decide the
// format, and the result m:a alone gives the file a.json in the run's folder.
const std::vector<std::string> ShapedA = {"--create", "shaped_crafting", "m:a", "1", "m:b[0]"};
// Expected when the release is accepted. The rows with a bad release leave it out, since the tool
// must refuse before it echoes the ingredients.
const std::string ShapedEcho = "map[m:b:[0]]\n";
// The same recipe in the tool's own format, in 1.21.4's and in 1.20.1's.
const std::string ToolText = ShapedJson("m:a", "1", {"#  ", "   ", "   "}, {{"#", "m:b"}});
// The 1.21.4 form: an ingredient is a plain string, the result is named by "id", and the pattern
// is cut down to its one used cell, unlike the three padded rows of ToolText. The raw string opens
// directly on the brace and ends in a line feed, because both belong to the expected file.
const std::string StringText = R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "#"
    ],
    "key": {
        "#": "m:b"
    },
    "result": {
        "id": "m:a",
        "count": 1
    }
}
)";
// The 1.20.1 form wraps the ingredient in an object and names the result by "item". Those
// differences let GameOptionOverTheEnvironment tell which release won: had 1.21.4 from the
// environment been used, the file would hold StringText.
const std::string ItemText = R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "#"
    ],
    "key": {
        "#": {
            "item": "m:b"
        }
    },
    "result": {
        "item": "m:a",
        "count": 1
    }
}
)";

// Joins two word lists in the order given. Both come by value, so the shared command constants
// stay as they are. The order matters to the cases: some put an option before the command and some
// after it, and MissingName needs --name to be the very last word.
std::vector<std::string> With(std::vector<std::string> before, std::vector<std::string> rest) {
  before.insert(before.end(), rest.begin(), rest.end());
  return before;
}

// Ends the refusal of a release from either source. It starts with a space and has no line feed,
// so each row adds its own. It must stay above ReleaseCases, which reads it while the constants of
// this file are initialised from top to bottom.
const std::string KnownReleases = " (known: 1.13 to 26.3, or a later number)";

// clang-format off
const ToolCase ReleaseCases[] = {
    {.name = "EnvironmentChoosesTheRelease", .args = ShapedA, .stdoutBytes = ShapedEcho,
     .after = Tree{{"a.json", File(StringText)}}, .environment = {{"MCRECIPE_GAME", "1.21.4"}}},
    {.name = "GameOptionOverTheEnvironment", .args = With({"--game", "1.20.1"}, ShapedA),
     .stdoutBytes = ShapedEcho, .after = Tree{{"a.json", File(ItemText)}},
     .environment = {{"MCRECIPE_GAME", "1.21.4"}}},
    {.name = "EmptyEnvironmentIsUnset", .args = ShapedA, .stdoutBytes = ShapedEcho,
     .after = Tree{{"a.json", File(ToolText)}}, .environment = {{"MCRECIPE_GAME", ""}}},
    {.name = "BadEnvironmentIsRefusedNamingIt", .args = ShapedA,
     .stdoutBytes = "Unknown game release in MCRECIPE_GAME: 1.21.x" + KnownReleases + "\n",
     .status = 1, .environment = {{"MCRECIPE_GAME", "1.21.x"}}},
    {.name = "BadEnvironmentMakesNoDirectory", .args = With({"--dir", "out"}, ShapedA),
     .stdoutBytes = "Unknown game release in MCRECIPE_GAME: latest" + KnownReleases + "\n",
     .status = 1, .environment = {{"MCRECIPE_GAME", "latest"}}},
    {.name = "ReleaseWithALineFeedIsShownOnOneLine", .args = With({"--game", "1.21\n"}, ShapedA),
     .stdoutBytes = "Unknown game release: \"1.21\\n\"" + KnownReleases + "\n", .status = 1},
    {.name = "EnvironmentWithACarriageReturnIsShownOnOneLine", .args = ShapedA,
     .stdoutBytes = "Unknown game release in MCRECIPE_GAME: \"1.21\\r\"" + KnownReleases + "\n",
     .status = 1, .environment = {{"MCRECIPE_GAME", "1.21\r"}}},
    {.name = "BatchLinesTakeTheEnvironment", .args = {"--batch", "list"},
     .before = {{"list", File("--create shaped_crafting m:a 1 m:b[0]\n")}},
     .stdoutBytes = ShapedEcho,
     .after = Tree{{"list", File("--create shaped_crafting m:a 1 m:b[0]\n")},
                   {"a.json", File(StringText)}},
     .environment = {{"MCRECIPE_GAME", "1.21.4"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Release, ToolCaseTest, ::testing::ValuesIn(ReleaseCases), CaseName);

// The same text is expected under every recipe name in NameCases, since --name changes where the
// file goes and not what it holds.
const std::string Sticks = ShapelessJson("minecraft:stick", "4", {{"minecraft:bamboo", "2"}});
// Without --name this would write stick.json, after the result. NameBesideTheResultsFile puts
// other text in that file and expects it untouched.
const std::vector<std::string> SticksFromBamboo = {"--create", "shapeless_crafting",
                                                   "minecraft:stick", "4", "minecraft:bamboo=2"};
const std::string SticksEcho = "map[minecraft:bamboo:2]\n";

// clang-format off
const ToolCase NameCases[] = {
    {.name = "NameWithFoldersMakesThem", .args = With(SticksFromBamboo, {"--name", "my:sticks/from_bamboo"}),
     .stdoutBytes = SticksEcho,
     .after = Tree{{"sticks", Dir()}, {"sticks/from_bamboo.json", File(Sticks)}}},
    {.name = "NameBesideTheResultsFile", .args = With({"--name", "my:sticks_from_bamboo"}, SticksFromBamboo),
     .before = {{"stick.json", File("planks\n")}}, .stdoutBytes = SticksEcho,
     .after = Tree{{"stick.json", File("planks\n")}, {"sticks_from_bamboo.json", File(Sticks)}}},
    {.name = "NameWithoutNamespace", .args = With(SticksFromBamboo, {"--name", "from_bamboo"}),
     .stdoutBytes = SticksEcho, .after = Tree{{"from_bamboo.json", File(Sticks)}}},
    {.name = "NameInsideDir", .args = With({"--dir", "out", "--name", "my:a/b"}, SticksFromBamboo),
     .stdoutBytes = SticksEcho,
     .after = Tree{{"out", Dir()}, {"out/a", Dir()}, {"out/a/b.json", File(Sticks)}}},
    {.name = "NameWithoutPathIsRefusedBeforeTheEcho", .args = With(SticksFromBamboo, {"--name", "my:"}),
     .stdoutBytes = "Invalid recipe name: my: (a name is NAMESPACE:PATH or PATH)\n", .status = 1},
    {.name = "NameWithASecondColonIsRefused", .args = With(SticksFromBamboo, {"--name", "a:b:c"}),
     .stdoutBytes = "Invalid recipe name: a:b:c (a name is NAMESPACE:PATH or PATH)\n", .status = 1},
    {.name = "NameWithALineFeedIsShownOnOneLine", .args = With(SticksFromBamboo, {"--name", "a\n:"}),
     .stdoutBytes = "Invalid recipe name: \"a\\n:\" (a name is NAMESPACE:PATH or PATH)\n", .status = 1},
    {.name = "MissingName", .args = With(SticksFromBamboo, {"--name"}),
     .stdoutBytes = "Missing recipe name after --name\n", .status = 1},
    {.name = "FileInTheWayOfItsFolder", .args = With(SticksFromBamboo, {"--name", "my:a/b"}),
     .before = {{"a", File("x\n")}},
     .stdoutBytes = SticksEcho + "Failed to create file a/b.json: open a/b.json: not a directory\n",
     .status = 1,
     .windows = OnWindows{.reason = "Windows finds no folder where a file stands",
                          .stdoutBytes = SticksEcho + "Failed to create directory a/: mkdir a: file exists\n"}},
    {.name = "BatchLineWithItsOwnName", .args = {"--batch", "list"},
     .before = {{"list", File("--name my:s/b --create shapeless_crafting minecraft:stick 4 minecraft:bamboo=2\n")}},
     .stdoutBytes = SticksEcho,
     .after = Tree{{"list", File("--name my:s/b --create shapeless_crafting minecraft:stick 4 minecraft:bamboo=2\n")},
                   {"s", Dir()}, {"s/b.json", File(Sticks)}}},
    {.name = "BatchRefusesABadNameBeforeAnything", .args = {"--batch", "list"},
     .before = {{"list", File("--create shapeless_crafting m:x 1 a=1\n--name my: --delete x\n"
                              "--name : --create shapeless_crafting m:x 1 a=1\n")}},
     .stdoutBytes = "list:3: Invalid recipe name: : (a name is NAMESPACE:PATH or PATH)\n", .status = 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Name, ToolCaseTest, ::testing::ValuesIn(NameCases), CaseName);

// A name whose path would put the file outside the folder, or has a part without a name, is
// refused before the echo line, and nothing is made: the first line writes in sub/, none above it.
std::vector<ToolCase> NameOutsideCases() {
  // Pairs of case name and recipe name. Each path has a part that is empty, "." or "..", and that
  // alone is enough for refusal, even where the path would end up inside: a/./b is just a/b.
  // StepsBackOut shows why looking at the first part is not enough: from sub, a/../../x enters
  // sub/a, returns to sub, then leaves it for x.json above.
  const std::pair<std::string, std::string> names[] = {
      {"StepsOut", "my:../x"},          {"IsTheFolderAbove", ".."},      {"IsTheFolder", "my:."},
      {"EmptyFolderName", "my:a//b"},   {"EndsInASeparator", "a/"},      {"DotFolder", "a/./b"},
      {"StepsBackOut", "my:a/../../x"}, {"EndsInTheFolderAbove", "x/.."}};
  std::vector<ToolCase> rows;
  for (const auto& [name, recipeName] : names) {
    // The folder sub exists beforehand, so a missing folder can't be the cause of the refusal, and
    // a name that steps up one level would land in the case's own folder. The name is expected
    // bare in the message, as none of these holds a control character to be quoted.
    rows.push_back({.name = name,
                    .args = With({"--dir", "sub", "--name", recipeName}, SticksFromBamboo),
                    .before = {{"sub", Dir()}},
                    .stdoutBytes = "Invalid recipe name: " + recipeName +
                                   " (a name is NAMESPACE:PATH or PATH)\n",
                    .status = 1});
  }
  return rows;
}

// ValuesIn copies the rows, so the temporary vector may go away. The prefix has to differ from the
// other suites' prefixes, because case names repeat between them, such as DotFolder.
INSTANTIATE_TEST_SUITE_P(NameOutside, ToolCaseTest, ::testing::ValuesIn(NameOutsideCases()),
                         CaseName);

// Not recipe text, so a run that overwrote the file would leave visibly different content.
const std::string Old = "old recipe\n";
// Makes x.json. Cases append --dir or --name to it, which leaves --no-clobber in front of the
// command.
const std::vector<std::string> CreateX = {"--no-clobber", "--create", "shapeless_crafting",
                                          "m:x",          "1",        "a=1"};
const std::string XText = ShapelessJson("m:x", "1", {{"a", "1"}});

// clang-format off
const ToolCase NoClobberCases[] = {
    {.name = "NewFileIsWritten", .args = CreateX, .stdoutBytes = "map[a:1]\n",
     .after = Tree{{"x.json", File(XText)}}},
    {.name = "ExistingFileIsKept", .args = CreateX, .before = OldRecipe,
     .stdoutBytes = "map[a:1]\nRecipe file x.json already exists\n", .status = 1},
    {.name = "DanglingLinkIsKept", .args = CreateX, .before = {{"x.json", Link("nowhere")}},
     .stdoutBytes = "map[a:1]\nRecipe file x.json already exists\n", .status = 1,
     .windows = OnWindows{.reason = "the tests make no links on Windows"}},
    {.name = "FolderOfTheNameIsKept", .args = CreateX, .before = {{"x.json", Dir()}},
     .stdoutBytes = "map[a:1]\nRecipe file x.json already exists\n", .status = 1},
    // The folder takes no new file: that the file stands is what refuses the run, and said so.
    {.name = "ExistingFileInAFolderThatTakesNone", .args = With(CreateX, {"--dir", "ro"}),
     .before = {{"ro", Dir(0555)}, {"ro/x.json", File(Old)}},
     .stdoutBytes = "map[a:1]\nRecipe file x.json already exists\n", .status = 1,
     .unprivileged = true},
    {.name = "NewFileInAFolderThatTakesNone", .args = With(CreateX, {"--dir", "ro"}),
     .before = {{"ro", Dir(0555)}},
     .stdoutBytes = "map[a:1]\nFailed to create file x.json: open x.json: permission denied\n",
     .status = 1, .unprivileged = true},
    {.name = "WithANameOfItsOwn", .args = With(CreateX, {"--name", "my:x"}), .before = OldRecipe,
     .stdoutBytes = "map[a:1]\nRecipe file x.json already exists\n", .status = 1},
    {.name = "BatchChecksEveryLineFirst", .args = {"--no-clobber", "--batch", "list"},
     .before = {{"list", File("--create shapeless_crafting m:y 1 a=1\n--create shapeless_crafting m:x 1 a=1\n")},
                {"x.json", File(Old)}},
     .stdoutBytes = "list:2: Recipe file x.json already exists\n", .status = 1},
    {.name = "BatchRefusesTwoLinesOfOneFile", .args = {"--no-clobber", "--batch", "list"},
     .before = {{"list", File("--create shapeless_crafting m:y 1 a=1\n--delete z\n"
                              "--name n:y --create shapeless_crafting m:w 1 a=1\n")}},
     .stdoutBytes = "list:3: Recipe file y.json is also written by line 1\n", .status = 1},
    {.name = "BatchJoinsTheLinesFolder", .args = {"--batch", "list"},
     .before = {{"list", File("--dir sub --no-clobber --create shapeless_crafting m:x 1 a=1\n")},
                {"sub", Dir()}, {"sub/x.json", File(Old)}},
     .stdoutBytes = "list:1: Recipe file sub/x.json already exists\n", .status = 1},
    {.name = "BatchWritesWhereNothingStands", .args = {"--no-clobber", "--batch", "list"},
     .before = {{"list", File("--create shapeless_crafting m:x 1 a=1\n")}},
     .stdoutBytes = "map[a:1]\n",
     .after = Tree{{"list", File("--create shapeless_crafting m:x 1 a=1\n")},
                   {"x.json", File(XText)}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(NoClobber, ToolCaseTest, ::testing::ValuesIn(NoClobberCases), CaseName);

// Two lines of a batch that keeps existing files write one file however its path is spelt: the
// first line writes sub/x.json, the second the same file by another path.
struct Spelling {
  // Used in both the OneFile and the StandingFile suites, where only the suite prefix tells the
  // tests apart.
  std::string name;
  std::string line;  // the second line's own words before its command
  // Keeps the folder as typed and joins it with a slash, without tidying: --dir sub/ is reported
  // as sub//x.json.
  std::string path;  // as the message names it
  // Set where the row needs a link named link that leads to sub.
  bool link = false;
};

// Each row leads to sub/x.json, and no single way of comparing finds them all. ThroughALink looks
// like another folder until the link is followed on disk, while ThroughAFolderStillToMake passes
// through gone, which isn't on disk yet, so gone/.. has to be cancelled in the path itself.
const Spelling OneFileSpellings[] = {
    {"DotFirst", "--dir ./sub", "./sub/x.json"},
    {"DoubledSeparator", "--dir .//sub", ".//sub/x.json"},
    {"DotFolder", "--dir . --name sub/x", "./sub/x.json"},
    {"FolderWithItsSeparator", "--dir sub/", "sub//x.json"},
    {"StepOutAndBack", "--dir sub/../sub", "sub/../sub/x.json"},
    {"ThroughALink", "--dir link", "link/x.json", true},
    {"ThroughAFolderStillToMake", "--dir gone/../sub", "gone/../sub/x.json"},
    {"ThroughAFolderToMakeTwice", "--dir gone//.././sub", "gone//.././sub/x.json"},
};

// A batch that keeps existing files, whose second line makes m:x as `spelling` says after
// `first`, refused with the message that ends in `why` before anything is written.
ToolCase RefusedSpelling(const Spelling& spelling, const std::string& first, Tree before,
                         const std::string& why) {
  const std::string list = first + spelling.line + " --create shapeless_crafting m:x 1 a=1\n";
  before.emplace("list", File(list));
  // Added here for all rows, so callers pass only what stands inside it, such as sub/x.json.
  before.emplace("sub", Dir());
  ToolCase row{.name = spelling.name,
               .args = {"--no-clobber", "--batch", "list"},
               .before = std::move(before),
               .stdoutBytes = "list:2: Recipe file " + spelling.path + why + "\n",
               .status = 1};
  // `before` has been moved into the row by now, so the link goes into row.before.
  if (spelling.link) {
    // The target is relative to the link's own folder, which makes link/x.json the same file as
    // sub/x.json.
    row.before.emplace("link", Link("sub"));
    row.windows = OnWindows{.reason = "the tests make no links on Windows"};
  }
  return row;
}

std::vector<ToolCase> OneFileCases() {
  // Writes sub/x.json, the file that all the spellings lead back to.
  const std::string first = "--dir sub --create shapeless_crafting m:x 1 a=1\n";
  std::vector<ToolCase> rows;
  for (const Spelling& spelling : OneFileSpellings) {
    rows.push_back(RefusedSpelling(spelling, first, {}, " is also written by line 1"));
  }
  // The same name in two folders is two files.
  const std::string two = first + "--create shapeless_crafting m:x 1 a=1\n";
  // Guards the other side: a check that compared file names without their folders would refuse
  // this batch. Both lines run, hence two echoes and two files with the same text.
  rows.push_back({.name = "SameNameInTwoFolders",
                  .args = {"--no-clobber", "--batch", "list"},
                  .before = {{"list", File(two)}, {"sub", Dir()}},
                  .stdoutBytes = "map[a:1]\nmap[a:1]\n",
                  .after = Tree{{"list", File(two)},
                                {"sub", Dir()},
                                {"sub/x.json", File(XText)},
                                {"x.json", File(XText)}}});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(OneFile, ToolCaseTest, ::testing::ValuesIn(OneFileCases()), CaseName);

// A file that stands already is found however a later line spells its path, before the first
// line writes anything.
std::vector<ToolCase> StandingFileCases() {
  const std::string first = "--create shapeless_crafting m:y 1 a=1\n";
  std::vector<ToolCase> rows;
  for (const Spelling& spelling : OneFileSpellings) {
    rows.push_back(
        RefusedSpelling(spelling, first, {{"sub/x.json", File(Old)}}, " already exists"));
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(StandingFile, ToolCaseTest, ::testing::ValuesIn(StandingFileCases()),
                         CaseName);

// Runs that all make the same new recipe at once: one wins, each other one says the file exists,
// and the file holds the winner's whole text, with nothing else left behind.
TEST_F(ScratchDirTest, NoClobberRunsAtOnceLeaveOneWinner) {
  constexpr std::size_t Runs = 4;
  // The output files go beside this folder, not in it, so the final comparison of its tree sees
  // only what the runs made.
  const std::string cwd = root_ + "/race";
  // Whether the runs really overlap depends on timing, so one round could pass by chance.
  for (int round = 0; round < 10; ++round) {
    // An x.json left from the round before would make every run lose. In the first round there is
    // nothing to remove, which remove_all accepts.
    fs::remove_all(cwd);
    fs::create_directory(cwd);
    std::vector<pid_t> runs;
    std::vector<std::string> outputs;
    for (std::size_t run = 0; run < Runs; ++run) {
      outputs.push_back(root_ + "/out" + std::to_string(run));
      // Starts the run without waiting for it, so that all four can overlap. The result count is
      // run + 1, from 1 to 4, which gives each run a different recipe text and lets the file show
      // who wrote it. The opened output is a temporary that lives until this statement ends, so
      // its descriptor is valid during the call.
      runs.push_back(StartTool(
          cwd,
          {"--no-clobber", "--create", "shapeless_crafting", "m:x", std::to_string(run + 1), "a=1"},
          OpenFile(outputs.back(), O_WRONLY | O_CREAT | O_TRUNC).get()));
    }
    int winners = 0;
    std::string winnersText;
    for (std::size_t run = 0; run < Runs; ++run) {
      int wait = 0;
      // A run's output is complete only once it has ended, so the wait comes before the read.
      // Waiting in starting order is fine, as a child that ended earlier keeps its status until
      // asked.
      ASSERT_EQ(::waitpid(runs[run], &wait, 0), runs[run]);
      const std::string said = ReadFile(outputs[run]);
      // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first.
      if (WIFEXITED(wait) && WEXITSTATUS(wait) == 0) {
        ++winners;
        // Rebuilt from the winner's own count: if run 2 wins, the file must hold the recipe for 3.
        winnersText = ShapelessJson("m:x", std::to_string(run + 1), {{"a", "1"}});
        EXPECT_EQ(said, "map[a:1]\n");
      } else {
        // A loser has already echoed its ingredients, as in ExistingFileIsKept, and then must
        // report the existing file rather than some other failure to create it.
        EXPECT_EQ(said, "map[a:1]\nRecipe file x.json already exists\n") << "round " << round;
      }
    }
    // Catches both no winner and several. It doesn't stop the test, so the tree is still compared
    // and shown.
    EXPECT_EQ(winners, 1) << "round " << round;
    const Tree expected = {{"x.json", File(winnersText)}};
    // Compares the whole folder, so a leftover partial or temporary file fails the round just as
    // mixed text in x.json does.
    EXPECT_EQ(Describe(ReadTree(cwd), expected), Describe(expected, expected));
  }
}

}  // namespace
}  // namespace mcrecipe::testing
