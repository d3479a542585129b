// The command line as a whole: the working-directory option, entering it, and the dispatch.
#include <filesystem>

#include "harness.h"

namespace mcrecipe::testing {
namespace {

// Expected with status 0 whenever the first word left after the directory option does not begin
// with two dashes, or no word is left: "create", "-h" and "" all lead here. A bare "--" does not;
// it is an unknown flag with status 1.
const std::string Help =
    "No valid flag provided. Use '--create' or '--delete' for recipe operations.\n"
    "You can also use '--dir <directory>' or '--directory <directory>' to set the working "
    "directory.\n";

// Printed for --help alone. A --create or --delete with too few arguments gets a one-line usage
// text of its own and status 1.
const std::string Usage =
    "Usage: mcrecipe [--dir DIR] [--game RELEASE] --create CRAFTING_TYPE RESULT COUNT [ITEM...]\n"
    "       mcrecipe [--dir DIR] --delete NAME\n"
    "       mcrecipe [--dir DIR] [--game RELEASE] --batch FILE\n"
    "       mcrecipe [--dir DIR] [--game RELEASE] --check PACK\n"
    "       mcrecipe --version | --help\n";

// The version comes from a macro, so the expected line follows the build and no row has to change
// with a release.
const std::string VersionLine = std::string("mcrecipe ") + MCRECIPE_VERSION + "\n";

// The whole file expected from --create shapeless_crafting m:x 1, with no items. An empty list
// stays on one line as [].
const std::string EmptyShapeless =
    "{\n"
    "    \"type\": \"minecraft:crafting_shapeless\",\n"
    "    \"ingredients\": [],\n"
    "    \"result\": {\n"
    "        \"id\": \"m:x\",\n"
    "        \"count\": 1\n"
    "    }\n"
    "}\n";

// A flag that makes the line "Unknown flag: FLAG\n" exactly `size` bytes long.
std::string FlagForLineOf(std::size_t size) {
  // The fixed part, line feed included, is 17 bytes, so a line of 255 needs 238 times x. A size
  // below 17 would wrap around to a huge unsigned count and the string constructor would throw.
  return "--" + std::string(size - std::string_view("Unknown flag: --\n").size(), 'x');
}

// The reporter builds a line of up to 256 bytes on the stack and a longer one on the heap.
ToolCase LineOfSize(std::size_t size) {
  // Called with 255, 256 and 257: the last two sizes that fit the stack buffer and the first that
  // does not.
  const std::string flag = FlagForLineOf(size);
  return {
      "LineOf" + std::to_string(size) + "Bytes", {flag}, {}, "Unknown flag: " + flag + "\n", 1, {}};
}

// The directory option is handled before the command, wherever it stands, so a folder it made
// remains even when the command then fails: "--dir a --dir b --create" creates a, and the second
// --dir is reported as an unknown flag. The strings above must stay above, since the rows copy
// them while globals are initialized in order.
const ToolCase DriverCases[] = {
    LineOfSize(255),
    LineOfSize(256),
    LineOfSize(257),
    {"NoArguments", {}, {}, Help, 0, {}},
    {"DirAloneIsCreatedAndKept", {"--dir", "out"}, {}, Help, 0, Tree{{"out", Dir(0755)}}},
    {"NestedDirMadeOutermostFirst",
     {"--dir", "a/b/c"},
     {},
     Help,
     0,
     Tree{{"a", Dir(0755)}, {"a/b", Dir(0755)}, {"a/b/c", Dir(0755)}}},
    {"ExistingParentKept",
     {"--directory", "a/b/"},
     {{"a", Dir(0700)}},
     Help,
     0,
     Tree{{"a", Dir(0700)}, {"a/b", Dir(0755)}}},
    {.name = "BackslashIsAnOrdinaryCharacter",
     .args = {"--dir", "a\\b\\c"},
     .stdoutBytes = Help,
     .status = 0,
     .after = Tree{{"a\\b\\c", Dir(0755)}},
     .windows = OnWindows{"the backslash separates path components there", Help, 0,
                          Tree{{"a", Dir()}, {"a/b", Dir()}, {"a/b/c", Dir()}}}},
    {"DirAsLastArgument",
     {"--create", "shapeless_crafting", "m:x", "1", "--dir"},
     {},
     "Missing directory after --dir\n",
     1,
     {}},
    {"DirectoryAsLastArgument",
     {"--directory"},
     {},
     "Missing directory after --directory\n",
     1,
     {}},
    {"OnlyFirstOptionIsTaken",
     {"--dir", "a", "--dir", "b", "--create"},
     {},
     "Unknown flag: --dir\n",
     1,
     Tree{{"a", Dir()}}},
    {"OptionInsideCreateArguments",
     {"--create", "shapeless_crafting", "--directory", "out", "m:x", "1"},
     {},
     "map[]\n",
     0,
     Tree{{"out", Dir()}, {"out/x.json", File(EmptyShapeless, 0666)}}},
    {"OptionValueMayLookLikeACommand",
     {"--dir", "--create"},
     {},
     Help,
     0,
     Tree{{"--create", Dir()}}},
    {"OptionIsMatchedWhole", {"--dir=out"}, {}, "Unknown flag: --dir=out\n", 1, {}},
    {"OptionIsCaseSensitive", {"--DIR", "out"}, {}, "Unknown flag: --DIR\n", 1, {}},
    {"DirIsARegularFile",
     {"--dir", "f"},
     {{"f", File("x")}},
     "Failed to change directory to f: chdir f: not a directory\n",
     1,
     {}},
    {.name = "DirBelowARegularFile",
     .args = {"--dir", "f/sub"},
     .before = {{"f", File("x")}},
     .stdoutBytes = "Failed to change directory to f/sub: chdir f/sub: not a directory\n",
     .status = 1,
     .windows =
         OnWindows{"Windows reports a path below a file as not found, so its creation is tried",
                   "Failed to create directory f/sub: mkdir f: file exists\n"}},
    {"EmptyDir",
     {"--dir", ""},
     {},
     "Failed to create directory : mkdir : no such file or directory\n",
     1,
     {}},
    {"DanglingLinkAsDir",
     {"--dir", "l"},
     {{"l", Link("missing")}},
     "Failed to create directory l: mkdir l: file exists\n",
     1,
     {}},
    {"LinkToDirectoryIsEntered",
     {"--dir", "l/new", "--create", "shapeless_crafting", "m:x", "1"},
     {{"d", Dir()}, {"l", Link("d")}},
     "map[]\n",
     0,
     Tree{{"d", Dir()},
          {"d/new", Dir(0755)},
          {"d/new/x.json", File(EmptyShapeless)},
          {"l", Link("d")}}},
    {.name = "UnwritableParentNamesTheFailingPart",
     .args = {"--dir", "ro/a/b"},
     .before = {{"ro", Dir(0555)}},
     .stdoutBytes = "Failed to create directory ro/a/b: mkdir ro/a: permission denied\n",
     .status = 1,
     .unprivileged = true},
    {.name = "UnsearchableDirIsNotCreated",
     .args = {"--dir", "locked/a"},
     .before = {{"locked", Dir(0600)}},
     .stdoutBytes = "Failed to change directory to locked/a: chdir locked/a: permission denied\n",
     .status = 1,
     .unprivileged = true},
    {"WordWithoutDashes", {"create"}, {}, Help, 0, {}},
    {"SingleDash", {"-create"}, {}, Help, 0, {}},
    {"EmptyCommand", {""}, {}, Help, 0, {}},
    {"DashesAlone", {"--"}, {}, "Unknown flag: --\n", 1, {}},
    {"CommandIsCaseSensitive", {"--Create"}, {}, "Unknown flag: --Create\n", 1, {}},
    {"CommandIsMatchedWhole", {"--delete2"}, {}, "Unknown flag: --delete2\n", 1, {}},
    {"FlagWithPercent", {"--%s%n"}, {}, "Unknown flag: --%s%n\n", 1, {}},
    {"Version", {"--version"}, {}, VersionLine, 0, {}},
    {"VersionIgnoresWhatFollows", {"--version", "--create"}, {}, VersionLine, 0, {}},
    {"VersionAfterDir", {"--dir", "out", "--version"}, {}, VersionLine, 0, Tree{{"out", Dir()}}},
    {"HelpPrintsUsage", {"--help"}, {}, Usage, 0, {}},
    {"HelpAfterDir", {"--dir", "out", "--help", "x"}, {}, Usage, 0, Tree{{"out", Dir()}}},
    {"VersionIsMatchedWhole", {"--versions"}, {}, "Unknown flag: --versions\n", 1, {}},
    {"HelpIsCaseSensitive", {"--HELP"}, {}, "Unknown flag: --HELP\n", 1, {}},
    {"ShortHelpIsNoCommand", {"-h"}, {}, Help, 0, {}},
    {"VersionAsAnItemIsAnItem",
     {"--create", "shapeless_crafting", "m:x", "1", "--version"},
     {},
     "Invalid itemCount format: --version\n",
     1,
     {}},
    {"DeleteAlone", {"--delete"}, {}, "Usage: --delete <filename>\n", 1, {}},
    {"DeleteIgnoresExtraArguments",
     {"--delete", "a", "b"},
     {{"a.json", File("{}")}, {"b.json", File("")}},
     "Deleted file: a.json\n",
     0,
     Tree{{"b.json", File("")}}},
    {"CreateAlone",
     {"--create"},
     {},
     "Usage: --create <craftingType> <result> <count> <itemSlots>\n",
     1,
     {}},
    {"CreateWithTwoArguments",
     {"--create", "shaped_crafting", "m:x"},
     OldRecipe,
     "Usage: --create <craftingType> <result> <count> <itemSlots>\n",
     1,
     {}},
};

INSTANTIATE_TEST_SUITE_P(Driver, ToolCaseTest, ::testing::ValuesIn(DriverCases), CaseName);

// The invocation name is the program's, whatever a caller sets it to (exec -a): never an option.
TEST_F(ScratchDirTest, InvocationNameIsNoOption) {
  MCRECIPE_NOT_ON_WINDOWS("Wine sets the invocation name itself");
  // Under a runner, exec -a would rename the emulator and not the tool, so the run would prove
  // nothing.
  if (ToolRunsUnderARunner()) GTEST_SKIP() << "the emulator is what exec names";
  // Both options take a value. If the invocation name were read as an argument, it would swallow
  // --create as that value, and the command would be lost.
  for (const std::string name : {"--game", "--dir"}) {
    SCOPED_TRACE(name);
    // Each name gets a folder of its own, so the x.json of the first run cannot pass for the
    // result of the second.
    const std::string cwd = root_ + "/" + name;
    std::filesystem::create_directory(cwd);
    RunOptions options;
    // Bash takes the first word after the script as $0 and the rest as "$@", so the tool's path
    // lands in $0 and its arguments pass through unsplit. The name goes into the script unquoted
    // and must therefore hold no blanks or shell characters. As exec replaces the shell, the
    // status seen is the tool's.
    options.wrapper = {"bash", "-c", "exec -a " + name + " \"$0\" \"$@\""};
    const Outcome outcome = RunTool(cwd, {"--create", "shapeless_crafting", "m:x", "1"}, options);
    EXPECT_EQ(outcome.stdoutBytes, "map[]\n");
    EXPECT_EQ(outcome.status, 0);
    // Compares the whole tree, so a stray folder such as one called --create would fail the test
    // too.
    EXPECT_EQ(Describe(ReadTree(cwd), {}), Describe({{"x.json", File(EmptyShapeless)}}, {}));
  }
}

}  // namespace
}  // namespace mcrecipe::testing
