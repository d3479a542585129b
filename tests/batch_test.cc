// The batch command: a list of lines against the same lines run one by one, and its own messages.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

namespace fs = std::filesystem;

// A line of a batch file, and the arguments that a run of it alone gets: none for a line that is
// skipped.
struct BatchLine {
  // The line without its end; the test appends `lineEnd`, so the same helpers serve both kinds of
  // line end.
  std::string text;
  std::vector<std::string> words;
};

// A line of words with no blank or quote in them, written as they are.
BatchLine Line(std::vector<std::string> words) {
  std::string text;
  // One blank goes between words and none before the first: {"--delete", "torch"} gives "--delete
  // torch". A word that holds a blank would be split again by the tool, so such lines are made
  // with Written.
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return {text, std::move(words)};
}
BatchLine Written(std::string text, std::vector<std::string> words) {
  return {std::move(text), std::move(words)};
}
// The empty word list is the mark by which Reference passes over the line. The line still takes a
// number, so a failure further down names its true place in the list.
BatchLine Skipped(std::string text) { return {std::move(text), {}}; }

struct BatchCase {
  std::string name;
  std::vector<BatchLine> lines;
  Tree before = {};
  // Before "--batch": "--dir D" enters D first, "--game R" goes to every line without its own.
  std::vector<std::string> options = {};
  // The 1-based line that fails its test, so that the batch does nothing.
  std::optional<std::size_t> refusedLine = {};
  // Follows the last line as well. With "\r\n" the expected result is still that of words without
  // a carriage return, so the tool has to take that byte as part of the line end.
  std::string lineEnd = "\n";
};

void PrintTo(const BatchCase& batchCase, std::ostream* os) { *os << batchCase.name; }

std::optional<std::string> OptionValue(const std::vector<std::string>& options,
                                       const std::string& option) {
  // Written as `i + 1 < size` because `size - 1` would wrap for an empty list. An option that
  // stands last has no value and is not found; of two equal options the first wins.
  for (std::size_t i = 0; i + 1 < options.size(); ++i) {
    if (options[i] == option) return options[i + 1];
  }
  return {};
}

// The arguments of a line run alone, as the batch's options make it.
std::vector<std::string> AloneArgs(const BatchCase& batchCase, const BatchLine& line) {
  std::vector<std::string> args = line.words;
  const std::optional<std::string> game = OptionValue(batchCase.options, "--game");
  // A line's own "--game" counts wherever it stands on the line. Without one, {"--delete", "old"}
  // under a batch game of 1.21.4 becomes {"--game", "1.21.4", "--delete", "old"}.
  if (game && std::find(args.begin(), args.end(), "--game") == args.end()) {
    args.insert(args.begin(), {"--game", *game});
  }
  return args;
}

// Where the last line of a run's output begins: its failure message.
std::size_t LastLine(const std::string& output) {
  // Starting two bytes before the end passes over the final line feed. In "map[]\nerror\n", 12
  // bytes, the search starts at 10, finds the line feed at 5 and gives 6. An output of one line
  // gives 0. For an empty output the subtraction wraps, rfind limits it to the string's end, and
  // the result is 0 too.
  const std::size_t end = output.rfind('\n', output.size() - 2);
  return end == std::string::npos ? 0 : end + 1;
}

// What the batch must give: the lines run alone one after the other, from the batch's folder,
// up to the first that fails; or the refused line's message alone, without an echo line before
// it.
Outcome Reference(const std::string& cwd, const BatchCase& batchCase, const std::string& list) {
  Outcome expected{"", "", 0};
  std::string from = cwd;
  if (const std::optional<std::string> dir = OptionValue(batchCase.options, "--dir")) {
    RunTool(cwd, {"--dir", *dir});  // makes the folder as the batch does
    // Lines start from this folder, so after "--dir out" a line's own "--dir sub" leads to
    // out/sub.
    from = cwd + "/" + *dir;
  }
  // Counts skipped lines too, since the prefix of a failure names the line's place in the list: a
  // line after one comment and one empty line is number 3.
  for (std::size_t number = 1; number <= batchCase.lines.size(); ++number) {
    const BatchLine& line = batchCase.lines[number - 1];
    if (line.words.empty()) continue;
    const bool refused = batchCase.refusedLine == number;
    // A refused line keeps the whole batch from running, so the other lines must not run here
    // either; their files would otherwise appear in the tree that the batch's is compared with.
    if (batchCase.refusedLine && !refused) continue;
    const Outcome alone = RunTool(from, AloneArgs(batchCase, line));
    const std::string prefix = list + ":" + std::to_string(number) + ": ";
    if (refused) {
      EXPECT_EQ(alone.status, 1) << "the refused line succeeds alone";
      // Alone, the tool may print an echo line before it fails. Only the last line, the failure
      // itself, is expected from the batch, which tests the line before anything runs.
      return {prefix + alone.stdoutBytes.substr(LastLine(alone.stdoutBytes)), "", 1};
    }
    if (alone.status != 0) {
      const std::size_t failure = LastLine(alone.stdoutBytes);
      expected.stdoutBytes +=
          alone.stdoutBytes.substr(0, failure) + prefix + alone.stdoutBytes.substr(failure);
      // Returning here leaves the later lines unrun, while the files of the earlier ones stay, as
      // the batch must leave them.
      return {expected.stdoutBytes, expected.stderrBytes, 1};
    }
    expected.stdoutBytes += alone.stdoutBytes;
    expected.stderrBytes += alone.stderrBytes;
  }
  return expected;
}

// The parameter comes through WithParamInterface because ScratchDirTest already brings in the test
// base class; TestWithParam would bring in a second one.
class BatchTest : public ScratchDirTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, EqualsTheLinesRunAlone) {
  const BatchCase& batchCase = GetParam();
  // The list lies beside the two folders and not in them, so it appears in neither tree. Its full
  // path is the prefix in both the expected and the actual messages.
  const std::string list = root_ + "/list";
  // The stream is a temporary that closes at the end of this statement, so the list is complete
  // before a run reads it. Binary mode keeps "\r\n" and "\n" as the row gives them.
  std::ofstream(list, std::ios::binary) << [&] {
    std::string text;
    for (const BatchLine& line : batchCase.lines) text += line.text + batchCase.lineEnd;
    return text;
  }();
  const std::string alone = root_ + "/alone";
  const std::string batch = root_ + "/batch";
  for (const std::string& dir : {alone, batch}) {
    fs::create_directory(dir);
    MakeTree(dir, batchCase.before);
  }
  const Outcome expected = Reference(alone, batchCase, list);

  std::vector<std::string> args = batchCase.options;
  // The options have to come first, since arguments after the list's name are ignored.
  args.insert(args.end(), {"--batch", list});
  const Outcome outcome = RunTool(batch, args);
  EXPECT_EQ(outcome.stdoutBytes, expected.stdoutBytes);
  EXPECT_EQ(outcome.stderrBytes, expected.stderrBytes);
  EXPECT_EQ(outcome.status, expected.status);
  const Tree after = ReadTree(alone);
  // Both texts are made against the tree of the lines run alone, so they agree when the trees do,
  // and a mismatch is shown as text instead of a bare false.
  EXPECT_EQ(Describe(ReadTree(batch), after), Describe(after, after));
}

// The recipe goes to torch.json, the name that other rows delete or write in advance. BatchCases
// copies this list, so it has to be defined above that table.
const std::vector<std::string> Torch = {"--create", "shapeless_crafting", "minecraft:torch",
                                        "4",        "minecraft:stick=1",  "minecraft:coal=1"};
const std::vector<std::string> Sword = {
    "--create", "shaped_crafting",        "minecraft:diamond_sword",
    "1",        "minecraft:diamond[1,4]", "minecraft:stick[7]"};

std::vector<std::string> Join(std::vector<std::string> first,
                              const std::vector<std::string>& then) {
  // `first` is a copy, so Torch and Sword stay unchanged. The order decides where an option
  // stands: Join({"--dir", "a/b"}, Torch) puts it before the command, Join(Sword, {"--dir", "a"})
  // at the end of the line.
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

const BatchCase BatchCases[] = {
    {"EmptyList", {}},
    {"OnlyCommentsAndEmptyLines",
     {Skipped("# recipes"), Skipped(""), Skipped("  \t"), Skipped("#")}},
    {"GoodList", {Line(Torch), Line(Sword), Line({"--create", "shapeless_crafting", "m:x", "1"})}},
    {"ReplacesExistingRecipes",
     {Line(Torch), Line(Sword)},
     {{"torch.json", File("old\n")}, {"diamond_sword.json", File("old\n")}}},
    {"SameRecipeTwiceLastWins",
     {Line(Torch), Line({"--create", "shapeless_crafting", "minecraft:torch", "8", "m:a=2"})}},
    {"DeletesBetweenCreates",
     {Line(Torch), Line({"--delete", "torch"}), Line(Sword), Line({"--delete", "old"}),
      Line(Torch)},
     {{"old.json", File("{}")}}},
    {"CommentsBetweenLines",
     {Skipped("# the torch"), Line(Torch), Skipped(""), Skipped("  # the sword"), Line(Sword)}},
    {"QuotedWords",
     {Written("--create shaped_crafting 'm:a b' 1 \"m:x y[0, 4]\" 'm:q[8]'",
              {"--create", "shaped_crafting", "m:a b", "1", "m:x y[0, 4]", "m:q[8]"}),
      Written("--dir 'two words' --create shapeless_crafting m:it\"'\"s 1 \"m:say \"'\"hi\"'=1",
              {"--dir", "two words", "--create", "shapeless_crafting", "m:it's", "1",
               "m:say \"hi\"=1"}),
      Written("\t--delete\t\t'a  b'  ", {"--delete", "a  b"})},
     {{"a  b.json", File("{}")}}},
    {"TagsAndSlotsNeedNoQuotes",
     {Line({"--game", "1.21.4", "--create", "shapeless_crafting", "m:x", "1", "#minecraft:planks=1",
            "minecraft:stick=2"}),
      Line({"--create", "shaped_crafting", "m:y", "1", "m:a[0,1,2]"})}},
    {"DirPerLineFromTheBatchFolder",
     {Line(Join({"--dir", "a/b"}, Torch)), Line(Join(Sword, {"--dir", "a"})), Line(Torch),
      Line({"--directory", "a/b", "--delete", "torch"}), Line(Join({"--dir", "a/b/../c"}, Torch))},
     {{"a", Dir(0700)}}},
    {"BatchDirIsWhereLinesStart",
     {Line(Torch), Line(Join({"--dir", "sub"}, Sword)), Line({"--delete", "torch"})},
     {},
     {"--dir", "out"}},
    {"BatchGameForLinesWithoutTheirOwn",
     {Line(Torch), Line(Join({"--game", "1.20.1"}, Sword)), Line({"--delete", "old"})},
     {{"old.json", File("{}")}},
     {"--game", "1.21.4"}},
    {"RefusedFirstLine",
     {Line({"--create", "shapeless_crafting", "m:x"}), Line(Torch)},
     OldRecipe,
     {},
     1},
    {"RefusedMiddleLineCreatesNoFolder",
     {Line(Join({"--dir", "made"}, Torch)),
      Line({"--create", "shaped_crafting", "m:x", "1", "m:y"}), Line(Sword)},
     {},
     {},
     2},
    {"RefusedLastLine", {Line(Torch), Line(Sword), Line({"--bogus"})}, OldRecipe, {}, 3},
    {"RefusedInvalidResultPrintsNoEchoLine",
     {Line(Torch), Line({"--create", "shapeless_crafting", "noColon", "1"})},
     {},
     {},
     2},
    {"RefusedUnknownRelease", {Line(Torch), Line(Join({"--game", "1.12"}, Sword))}, {}, {}, 2},
    {"RefusedWhatTheReleaseRejects",
     {Line(Torch), Line({"--create", "shapeless_crafting", "m:x", "100", "m:a=1"})},
     {},
     {"--game", "26.1"},
     2},
    {"RefusedMissingDirectoryValue", {Line(Torch), Line({"--delete", "x", "--dir"})}, {}, {}, 2},
    {"RefusedDeleteWithoutName", {Line(Torch), Line({"--delete"})}, {}, {}, 2},
    {"FailsOnFirstLineRun", {Line({"--delete", "missing"}), Line(Torch)}},
    {"FailsOnMiddleLineRun", {Line(Torch), Line({"--delete", "missing"}), Line(Sword)}},
    {"FailsOnLastLineRun", {Line(Torch), Line(Sword), Line({"--delete", "missing"})}},
    {"FailedWriteAfterItsEchoLine",
     {Line(Torch), Line({"--create", "shapeless_crafting", "m:sub/x", "1"}), Line(Sword)}},
    {"FailedDirectoryStopsTheBatch",
     {Line(Torch), Line(Join({"--dir", "notes/sub"}, Sword)), Line(Torch)},
     {{"notes", File("x")}}},
    {"WindowsLineEnds",
     {Line(Torch), Line({"--delete", "torch"}), Line(Sword)},
     {},
     {},
     {},
     "\r\n"},
};

// googletest takes only letters, digits and underscores in these names and wants each of them
// once, which limits what a row may be called.
std::string BatchCaseName(const ::testing::TestParamInfo<BatchCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchTest, ::testing::ValuesIn(BatchCases), BatchCaseName);

// Stands above the table that copies it, because objects of one source file are initialised from
// top to bottom.
const std::string BatchUsage = "Usage: --batch <file>\n";

// The batch's own messages, and what a line may not hold.
const ToolCase BatchMessageCases[] = {
    {"MissingFile", {"--batch"}, {}, BatchUsage, 1, {}},
    {"MissingFileAfterDir", {"--dir", "out", "--batch"}, {}, BatchUsage, 1, Tree{{"out", Dir()}}},
    {"FileDoesNotExist",
     {"--batch", "none"},
     {},
     "Failed to read batch file none: open none: no such file or directory\n",
     1,
     {}},
    {.name = "FileIsADirectory",
     .args = {"--batch", "d"},
     .before = {{"d", Dir()}},
     .stdoutBytes = "Failed to read batch file d: read d: is a directory\n",
     .status = 1,
     .windows = OnWindows{"Windows refuses to open a folder as a file",
                          "Failed to read batch file d: open d: permission denied\n"}},
    {.name = "FileNotReadable",
     .args = {"--batch", "list"},
     .before = {{"list", File("--delete x\n", 0200)}, {"x.json", File("{}")}},
     .stdoutBytes = "Failed to read batch file list: open list: permission denied\n",
     .status = 1,
     .unprivileged = true},
    // The file is named from where the command was started; its lines work in the batch's dir.
    {"FileIsReadFromWhereTheCommandStarted",
     {"--dir", "out", "--batch", "list"},
     {{"list", File("--delete x\n")}, {"out", Dir()}, {"out/x.json", File("{}")}},
     "Deleted file: x.json\n",
     0,
     Tree{{"list", File("--delete x\n")}, {"out", Dir()}}},
    {"FileInTheBatchDirIsNotLookedFor",
     {"--dir", "out", "--batch", "list"},
     {{"out", Dir()}, {"out/list", File("--delete x\n")}, {"out/x.json", File("{}")}},
     "Failed to read batch file list: open list: no such file or directory\n",
     1,
     {}},
    {"BatchDirIsMadeBeforeTheFileIsRead",
     {"--dir", "new", "--batch", "none"},
     {},
     "Failed to read batch file none: open none: no such file or directory\n",
     1,
     Tree{{"new", Dir()}}},
    {"ArgumentsAfterTheFileAreIgnored",
     {"--batch", "list", "extra"},
     {{"list", File("--delete x\n")}, {"x.json", File("{}")}},
     "Deleted file: x.json\n",
     0,
     Tree{{"list", File("--delete x\n")}}},
    {"LineWithoutACommand",
     {"--batch", "list"},
     {{"list", File("--delete x\n--dir out\n")}, {"x.json", File("{}")}},
     "list:2: No command on the line. Use '--create' or '--delete'.\n",
     1,
     {}},
    {"WordThatIsNoCommand",
     {"--batch", "list"},
     {{"list", File("create x\n")}},
     "list:1: No command on the line. Use '--create' or '--delete'.\n",
     1,
     {}},
    {"TagAsFirstWord",
     {"--batch", "list"},
     {{"list", File("#minecraft:planks\n")}},
     "list:1: No command on the line. Use '--create' or '--delete'.\n",
     1,
     {}},
    // They tell how to use the tool; a batch line says what to write or delete.
    {"VersionOrHelpIsNoCommand",
     {"--batch", "list"},
     {{"list", File("--delete x\n--version\n--help\n")}, {"x.json", File("{}")}},
     "list:2: No command on the line. Use '--create' or '--delete'.\n",
     1,
     {}},
    {"NestedBatch",
     {"--batch", "list"},
     {{"list", File("--delete x\n--dir a --batch list\n")}, {"x.json", File("{}")}},
     "list:2: --batch cannot stand on a batch line\n",
     1,
     {}},
    {"OpenQuote",
     {"--batch", "list"},
     {{"list", File("# it's fine here\n--delete x\n--delete 'x\n")}, {"x.json", File("{}")}},
     "list:3: Missing closing quote\n",
     1,
     {}},
    {"NulByte",
     {"--batch", "list"},
     {{"list", File(std::string("--delete x\n--delete y\0z\n", 24))}, {"x.json", File("{}")}},
     "list:2: Line holds a NUL byte\n",
     1,
     {}},
    {"LastLineWithoutLineFeed",
     {"--batch", "list"},
     {{"list", File("--delete x\n--delete y")}, {"x.json", File("{}")}, {"y.json", File("{}")}},
     "Deleted file: x.json\nDeleted file: y.json\n",
     0,
     Tree{{"list", File("--delete x\n--delete y")}}},
    {"BatchDirStaysWhenALineIsRefused",
     {"--dir", "out", "--batch", "list"},
     {{"list", File("--dir sub --delete x\n--create\n")}},
     "list:2: Usage: --create <craftingType> <result> <count> <itemSlots>\n",
     1,
     Tree{{"list", File("--dir sub --delete x\n--create\n")}, {"out", Dir()}}},
};

INSTANTIATE_TEST_SUITE_P(BatchMessages, ToolCaseTest, ::testing::ValuesIn(BatchMessageCases),
                         CaseName);

class BatchInputTest : public ScratchDirTest {};

TEST_F(BatchInputTest, StandardInputIsNamedByADash) {
  const std::string list = root_ + "/list";
  // The second line fails only when it runs, so one list shows both that the first line took
  // effect and that the prefix for standard input is "-".
  std::ofstream(list) << "--create shapeless_crafting m:x 1\n--delete missing\n";
  const std::string cwd = root_ + "/case";
  fs::create_directory(cwd);
  RunOptions options;
  options.stdinFrom = list;
  const Outcome outcome = RunTool(cwd, {"--batch", "-"}, options);
  EXPECT_EQ(outcome.stdoutBytes, "map[]\n-:2: File missing.json does not exist.\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(ReadFile(cwd + "/x.json"), ShapelessJson("m:x", "1", {}));
}

// Standard input may be a pipe, and longer than a first read takes: a list of more than 64 KiB
// from a FIFO is read whole, and where the pipe ends, the list ends, with no failure.
TEST_F(BatchInputTest, LongListThroughAPipeIsReadWhole) {
  // Keeps the order of the line, which is the order that the recipe file is compared with; the
  // sorted map serves the echo line alone.
  std::vector<std::pair<std::string, std::string>> ingredients;
  std::map<std::string, std::string> echoed;  // the echo line sorts them
  std::string line = "--create shapeless_crafting m:x 1";
  for (int i = 0; i < 6000; ++i) {
    const std::string item = "m:item_" + std::to_string(i);
    ingredients.emplace_back(item, "1");
    echoed.try_emplace(item, "1");
    line += " " + item + "=1";
  }
  line += "\n";
  // Makes sure the list really outgrows 64 KiB. The command takes 33 bytes, the 6000 items 82890
  // with their blanks and counts, and the line feed one, 82924 in all.
  ASSERT_GT(line.size(), 65536u);
  std::string echo = "map[";
  // While `echo` is just the four bytes "map[", no blank is added. The map compares names as text,
  // so m:item_10 comes before m:item_2.
  for (const auto& [item, count] : echoed)
    echo += (echo.size() > 4 ? " " : "") + item + ":" + count;
  const std::string list = root_ + "/list";
  ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
  // A tool that stops reading early must not end the test with SIGPIPE.
  const auto oldPipeAction = std::signal(SIGPIPE, SIG_IGN);
  // Needs a thread of its own: opening a FIFO for writing waits for a reader, and a write larger
  // than the pipe's room waits until the tool has read some. This thread is meanwhile held in
  // RunTool.
  std::thread writer([&] {
    const Descriptor fifo = OpenFile(list, O_WRONLY);
    (void)!::write(fifo.get(), line.data(), line.size());
  });
  RunOptions options;
  options.stdinFrom = list;
  const Outcome outcome = RunTool(root_, {"--batch", "-"}, options);
  // Has to come before the signal action is put back, since the write can raise SIGPIPE until the
  // thread is done. A thread destroyed without a join would also end the whole test program.
  writer.join();
  std::signal(SIGPIPE, oldPipeAction);
  EXPECT_EQ(outcome.stdoutBytes, echo + "]\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(ReadFile(root_ + "/x.json"), ShapelessJson("m:x", "1", ingredients));
}

// A list that never leaves its directory needs no descriptor beyond those of its lines: where
// they run alone, it runs.
TEST_F(BatchInputTest, NeedsNoMoreDescriptorsThanItsLinesAlone) {
  MCRECIPE_NOT_ON_WINDOWS("Windows has no limit of open descriptors to set");
  if (ToolRunsUnderARunner()) GTEST_SKIP() << "the emulator's own descriptors count too";
  const std::string line = "--create shapeless_crafting m:x 1";
  std::ofstream(root_ + "/list") << line << "\n" << line << "\n";
  // The fewest descriptors with which the line, run alone twice, writes and then replaces its
  // recipe.
  const std::vector<std::string> words = {"--create", "shapeless_crafting", "m:x", "1"};
  RunOptions options;
  const std::string alone = root_ + "/alone";
  // Tries limits from 0 upwards and leaves at the first that is enough. The limit stays in
  // `options`, so the batch below runs under exactly that number.
  for (options.openFileLimit = 0; *options.openFileLimit < 8; ++*options.openFileLimit) {
    // Each round starts with an empty folder, since a round that failed halfway may have left a
    // recipe, and then the first run would replace a file instead of making one.
    fs::remove_all(alone);
    fs::create_directory(alone);
    if (RunTool(alone, words, options).status == 0 && RunTool(alone, words, options).status == 0) {
      break;
    }
  }
  // A loop that never breaks ends with the limit at 8, so this tells a found limit, 0 to 7, from
  // none.
  ASSERT_LT(*options.openFileLimit, 8u) << "the line alone needs more descriptors than tried";
  // At this limit there is no descriptor to spare, so one kept open for the list while a line runs
  // would make the batch fail.
  const Outcome outcome = RunTool(root_, {"--batch", "list"}, options);
  EXPECT_EQ(outcome.stdoutBytes, "map[]\nmap[]\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(ReadFile(root_ + "/x.json"), ReadFile(alone + "/x.json"));
}

}  // namespace
}  // namespace mcrecipe::testing
