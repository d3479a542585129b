// A recipe file is replaced whole or not at all: whatever fails, and whoever else writes or reads
// it at the same moment, the file holds its old text or one whole new text, and no other file
// appears. Files whose replacement would change what others see are written in place.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

namespace fs = std::filesystem;

const std::string Old = "old recipe\n";
const std::vector<std::string> CreateX = {"--create", "shapeless_crafting", "m:x", "1"};
const std::string XJson = ShapelessJson("m:x", "1", {});
const std::string InRo = ShapelessJson("m:ro/x", "1", {});

const OnWindows NoModes{"Windows has no permission bits"};
const OnWindows NoLinks{
    "Wine shows a Unix symbolic link as what it points to, and a Windows link needs privileges to "
    "make"};

// clang-format off
const ToolCase ReplaceCases[] = {
    {.name = "NewFileGetsModeLessUmask", .args = CreateX, .stdoutBytes = "map[]\n", .status = 0,
     .after = Tree{{"x.json", File(XJson, 0666)}}, .windows = NoModes},
    {.name = "ModeIsKept", .args = CreateX, .before = {{"x.json", File(Old, 0640)}},
     .stdoutBytes = "map[]\n", .status = 0, .after = Tree{{"x.json", File(XJson, 0640)}},
     .windows = NoModes},
    {.name = "LinkStaysALinkAndItsTargetIsReplaced", .args = CreateX,
     .before = {{"real", Dir()}, {"real/x.json", File(Old, 0600)}, {"x.json", Link("real/x.json")}},
     .stdoutBytes = "map[]\n", .status = 0,
     .after = Tree{{"real", Dir()}, {"real/x.json", File(XJson, 0600)}, {"x.json", Link("real/x.json")}},
     .windows = NoLinks},
    {.name = "EachLinkIsReadFromItsOwnDirectory", .args = CreateX,
     .before = {{"a", Dir()}, {"a/t.json", File(Old)}, {"a/l.json", Link("t.json")},
      {"x.json", Link("a/l.json")}},
     .stdoutBytes = "map[]\n", .status = 0,
     .after = Tree{{"a", Dir()}, {"a/t.json", File(XJson)}, {"a/l.json", Link("t.json")},
          {"x.json", Link("a/l.json")}},
     .windows = NoLinks},
    {.name = "DanglingLinkGetsItsTargetMade", .args = CreateX,
     .before = {{"x.json", Link("made.json")}}, .stdoutBytes = "map[]\n", .status = 0,
     .after = Tree{{"made.json", File(XJson, 0666)}, {"x.json", Link("made.json")}},
     .windows = NoLinks},
    {.name = "LinkLoopIsRefused", .args = CreateX,
     .before = {{"x.json", Link("y.json")}, {"y.json", Link("x.json")}},
     .stdoutBytes = "map[]\nFailed to create file x.json: open x.json: too many levels of symbolic links\n",
     .status = 1, .windows = NoLinks},
    {.name = "FileTheUserMayNotWriteIsRefused", .args = CreateX,
     .before = {{"x.json", File(Old, 0444)}},
     .stdoutBytes = "map[]\nFailed to create file x.json: open x.json: permission denied\n",
     .status = 1, .unprivileged = true},
    {.name = "WritableFileInUnwritableDirectoryIsWrittenInPlace",
     .args = {"--create", "shapeless_crafting", "m:ro/x", "1"},
     .before = {{"ro", Dir(0555)}, {"ro/x.json", File(Old, 0666)}}, .stdoutBytes = "map[]\n",
     .status = 0, .after = Tree{{"ro", Dir(0555)}, {"ro/x.json", File(InRo, 0666)}},
     .unprivileged = true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Replace, ToolCaseTest, ::testing::ValuesIn(ReplaceCases), CaseName);

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

class ReplaceTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    cwd_ = root_ + "/case";
    ASSERT_TRUE(fs::create_directory(cwd_));
    ::chmod(cwd_.c_str(), 0777);
    null_ = OpenFile("/dev/null", O_WRONLY);
  }
  std::string Path(const std::string& name) const { return cwd_ + "/" + name; }
  std::string cwd_;
  Descriptor null_;  // where the output of a started tool goes
};

// The first write is cut short at the limit and the next one fails: the whole text never reached
// the temporary file, so the old one stays.
TEST_F(ReplaceTest, ShortWriteThatCannotBeContinuedKeepsTheOldText) {
  MCRECIPE_NOT_ON_WINDOWS(
      "a file-size limit is Unix's, and Wine reports its failure as an I/O error");
  // The limit holds for the file that standard output goes to as well, which stays below it.
  const std::vector<std::string> args = {"--create", "shapeless_crafting", "m:x", "1", "a=1"};
  RunOptions options;
  options.fileSizeLimit = 128;
  ASSERT_GT(ShapelessJson("m:x", "1", {{"a", "1"}}).size(), *options.fileSizeLimit);
  MakeTree(cwd_, {{"x.json", File(Old)}});
  const Outcome outcome = RunTool(cwd_, args, options);
  EXPECT_EQ(outcome.stdoutBytes,
            "map[a:1]\nFailed to write file x.json: write x.json: file too large\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(Names(cwd_), std::set<std::string>{"x.json"});
  EXPECT_EQ(ReadFile(Path("x.json")), Old);
}

TEST_F(ReplaceTest, HardLinkedFileIsWrittenInPlace) {
  MakeTree(cwd_, {{"x.json", File(Old)}});
  ASSERT_EQ(::link(Path("x.json").c_str(), Path("other.json").c_str()), 0);
  struct stat before {};
  ::stat(Path("x.json").c_str(), &before);
  EXPECT_EQ(RunTool(cwd_, CreateX).status, 0);
  struct stat after {};
  ::stat(Path("x.json").c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadFile(Path("other.json")), XJson);
  EXPECT_EQ(Names(cwd_), (std::set<std::string>{"other.json", "x.json"}));
}

TEST_F(ReplaceTest, FileOfAnotherOwnerIsWrittenInPlace) {
  MCRECIPE_NOT_ON_WINDOWS("needs a second user, and Wine's prefix belongs to one");
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to run the tool on a file of another user";
  MakeTree(cwd_, {{"x.json", File(Old, 0666)}});
  RunOptions options;
  options.unprivileged = true;
  EXPECT_EQ(RunTool(cwd_, CreateX, options).status, 0);
  struct stat after {};
  ::stat(Path("x.json").c_str(), &after);
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(ReadFile(Path("x.json")), XJson);
  EXPECT_EQ(Names(cwd_), std::set<std::string>{"x.json"});
}

// A FIFO stays a FIFO: with no reader the run fails at once and says so; a reader gets the whole
// text, even one larger than the pipe holds.
TEST_F(ReplaceTest, FifoWithoutAReaderFailsAtOnce) {
  MCRECIPE_NOT_ON_WINDOWS("Windows has no FIFO in the file system");
  ASSERT_EQ(::mkfifo(Path("x.json").c_str(), 0666), 0);
  const Outcome outcome = RunTool(cwd_, CreateX);
  EXPECT_EQ(outcome.stdoutBytes,
            "map[]\nFailed to create file x.json: open x.json: no process reads the pipe\n");
  EXPECT_EQ(outcome.status, 1);
  struct stat after {};
  ::lstat(Path("x.json").c_str(), &after);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
  EXPECT_EQ(Names(cwd_), std::set<std::string>{"x.json"});
}

TEST_F(ReplaceTest, FifoReaderGetsTheWholeText) {
  MCRECIPE_NOT_ON_WINDOWS("Windows has no FIFO in the file system");
  std::vector<std::string> args = CreateX;
  std::vector<std::pair<std::string, std::string>> ingredients;
  for (int i = 0; i < 4000; ++i) {
    args.push_back("m:item_" + std::to_string(i) + "=1");
    ingredients.emplace_back("m:item_" + std::to_string(i), "1");
  }
  const std::string text = ShapelessJson("m:x", "1", ingredients);
  ASSERT_GT(text.size(), 65536u);
  ASSERT_EQ(::mkfifo(Path("x.json").c_str(), 0666), 0);
  const Descriptor reader = OpenFile(Path("x.json"), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader.get(), 0);
  ASSERT_EQ(::fcntl(reader.get(), F_SETFL, 0), 0);
  const pid_t tool = StartTool(cwd_, args, null_.get());
  // Before the tool opens the FIFO, and after it closes it, a read finds no writer.
  std::string got;
  int wait = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool ended = false;
  while (std::chrono::steady_clock::now() < deadline) {
    char buffer[65536];
    const ssize_t size = ::read(reader.get(), buffer, sizeof buffer);
    if (size > 0) {
      got.append(buffer, static_cast<std::size_t>(size));
    } else if (ended) {
      break;
    } else {
      ended = ::waitpid(tool, &wait, WNOHANG) == tool;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (!ended) {
    ::kill(-tool, SIGKILL);
    ::waitpid(tool, &wait, 0);
  }
  EXPECT_TRUE(ended) << "the tool still ran after a minute";
  EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0) << "status " << wait;
  EXPECT_EQ(got.size(), text.size());
  EXPECT_TRUE(got == text);
}

// A device is written, never replaced or cut, and its failure reported: a private node of the
// full device, so that a faulty build cannot replace the machine's own.
TEST_F(ReplaceTest, DeviceIsWrittenInPlaceAndItsFailureReported) {
  MCRECIPE_NOT_ON_WINDOWS("Windows keeps no device in a folder; its device names are refused");
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to make a device node";
  ASSERT_EQ(::mknod(Path("full.json").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  const Outcome outcome = RunTool(cwd_, {"--create", "shapeless_crafting", "m:full", "1"});
  EXPECT_EQ(outcome.stdoutBytes,
            "map[]\nFailed to write file full.json: write full.json: no space left on device\n");
  EXPECT_EQ(outcome.status, 1);
  struct stat after {};
  ::lstat(Path("full.json").c_str(), &after);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(Names(cwd_), std::set<std::string>{"full.json"});
}

// The process that strace runs, as the first field of its log line for the call with `marker`.
pid_t TracedProcess(const std::string& log, const std::string& marker) {
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find(marker) != line.npos) return static_cast<pid_t>(std::stol(line));
  }
  return 0;
}

// The tool's write of the recipe text is held by strace for a long time, and the tool is killed
// while it waits there.
TEST_F(ReplaceTest, KillDuringTheWriteLeavesTheOldTextOrNothing) {
  MCRECIPE_NOT_ON_WINDOWS("strace would hold Wine's own calls, not the tool's");
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed: the write cannot be held";
  for (const Tree& before : {Tree{{"x.json", File(Old)}}, Tree{}}) {
    SCOPED_TRACE(before.empty() ? "new file" : "existing file");
    fs::remove_all(cwd_);
    fs::create_directory(cwd_);
    MakeTree(cwd_, before);
    const int earlier = CallsBefore(root_, CreateX, before, "write", "O_TMPFILE");
    const std::string log = root_ + "/held.log";
    const std::string held =
        "inject=write:delay_enter=30000000:when=" + std::to_string(earlier + 1);
    const pid_t group = StartTool(cwd_, CreateX, null_.get(),
                                  {.wrapper = {"strace", "-qqq", "-f", "-o", log, "-e", held}});
    // Wait, a bounded time, until the tool (or the emulator that runs it) sits in the held write:
    // the kernel shows the number of the call the process is in, the build machine's own.
    bool waiting = false;
    for (int poll = 0; poll < 1000 && !waiting; ++poll) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const pid_t tool = TracedProcess(log, "O_TMPFILE");
      if (tool == 0) continue;
      waiting = ReadFile("/proc/" + std::to_string(tool) + "/syscall")
                    .starts_with(std::to_string(SYS_write) + " ");
    }
    ::kill(-group, SIGKILL);
    int wait = 0;
    ::waitpid(group, &wait, 0);
    ASSERT_TRUE(waiting) << "the tool never reached the held write";
    const Tree expected = before;
    EXPECT_EQ(Describe(ReadTree(cwd_), expected), Describe(expected, expected));
  }
}

// A signal that asks the run to end, sent while strace holds the write of the text. Written into
// a file without a name, the text is given up at once and the old one stays; written into a
// temporary file named from the start (no unnamed files here), the signal waits until that file
// has taken the recipe's place. Either way the run ends by the signal and leaves no other file.
TEST_F(ReplaceTest, EndSignalDuringAHeldWriteLeavesNoTemporary) {
  MCRECIPE_NOT_ON_WINDOWS("strace would hold Wine's own calls, not the tool's");
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed: the write cannot be held";
  const Tree before{{"x.json", File(Old)}};
  const int opens = CallsBefore(root_, CreateX, before, "openat", "O_TMPFILE");
  const std::vector<std::string> noUnnamedFiles = {
      "-e", "inject=openat:error=EOPNOTSUPP:when=" + std::to_string(opens)};
  // The first write after the temporary file is made is the text's.
  const int unnamedWrites = CallsBefore(root_, CreateX, before, "write", "O_TMPFILE");
  const int namedWrites = CallsBefore(root_, CreateX, before, "write", "O_EXCL", noUnnamedFiles);
  struct Interrupt {
    int signal;
    bool named;
    std::string after;
  };
  const Interrupt interrupts[] = {{SIGINT, false, Old},
                                  {SIGTERM, false, Old},
                                  {SIGINT, true, XJson},
                                  {SIGTERM, true, XJson},
                                  {SIGHUP, true, XJson}};
  for (const Interrupt& interrupt : interrupts) {
    SCOPED_TRACE(std::string(::strsignal(interrupt.signal)) +
                 (interrupt.named ? ", named temporary" : ", unnamed temporary"));
    fs::remove_all(cwd_);
    fs::create_directory(cwd_);
    MakeTree(cwd_, before);
    const std::string log = root_ + "/held.log";
    const int writes = interrupt.named ? namedWrites : unnamedWrites;
    const std::string held = "inject=write:delay_enter=2000000:when=" + std::to_string(writes + 1);
    std::vector<std::string> strace = {"strace", "-qqq", "-f", "-o", log, "-e", held};
    if (interrupt.named) strace.insert(strace.end(), noUnnamedFiles.begin(), noUnnamedFiles.end());
    const pid_t group = StartTool(cwd_, CreateX, null_.get(), {.wrapper = strace});
    // The look for unnamed files comes after the echo line, so a write held after it is the text's.
    pid_t tool = 0;
    bool waiting = false;
    for (int poll = 0; poll < 1000 && !waiting; ++poll) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      tool = TracedProcess(log, "O_TMPFILE");
      waiting = tool != 0 && ReadFile("/proc/" + std::to_string(tool) + "/syscall")
                                 .starts_with(std::to_string(SYS_write) + " ");
    }
    ::kill(waiting ? tool : -group, waiting ? interrupt.signal : SIGKILL);
    int wait = 0;
    ::waitpid(group, &wait, 0);
    ASSERT_TRUE(waiting) << "the tool never reached the held write";
    EXPECT_TRUE(WIFSIGNALED(wait) && WTERMSIG(wait) == interrupt.signal) << "status " << wait;
    const Tree expected{{"x.json", File(interrupt.after)}};
    EXPECT_EQ(Describe(ReadTree(cwd_), expected), Describe(expected, expected));
  }
}

// Two runs write the same recipe at once, again and again, while a reader polls the file: it only
// ever reads one of the two whole texts, and in the end the file holds one of them and nothing
// else is there.
TEST_F(ReplaceTest, ConcurrentWritersLeaveOneWholeText) {
  // Texts long enough that a write takes a while.
  std::vector<std::string> items;
  std::vector<std::pair<std::string, std::string>> ingredients;
  for (int i = 0; i < 2000; ++i) {
    items.push_back("m:item_" + std::to_string(i) + "=1");
    ingredients.emplace_back("m:item_" + std::to_string(i), "1");
  }
  std::vector<std::string> first = {"--create", "shapeless_crafting", "m:x", "1"};
  std::vector<std::string> second = {"--create", "shapeless_crafting", "m:x", "2"};
  first.insert(first.end(), items.begin(), items.end());
  second.insert(second.end(), items.begin(), items.end());
  const std::set<std::string> whole = {ShapelessJson("m:x", "1", ingredients),
                                       ShapelessJson("m:x", "2", ingredients)};
  ASSERT_EQ(RunTool(cwd_, first).status, 0);

  int reads = 0;
  int torn = 0;
  for (int round = 0; round < 30; ++round) {
    // What each writer printed, so that a failed one says why.
    const std::string outputs[] = {root_ + "/first.out", root_ + "/second.out"};
    const auto start = [&](const std::vector<std::string>& args, const std::string& output) {
      return StartTool(cwd_, args, OpenFile(output, O_WRONLY | O_CREAT | O_TRUNC).get());
    };
    const pid_t writers[] = {start(first, outputs[0]), start(second, outputs[1])};
    const auto deadline = std::chrono::steady_clock::now() + CaseTimeLimit();
    int running = 2;
    while (running > 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        for (const pid_t writer : writers) ::kill(-writer, SIGKILL);
        FAIL() << "round " << round << ": a writer still ran after " << CaseTimeLimit().count()
               << " s";
      }
      const std::string text = ReadFile(Path("x.json"));
      ++reads;
      torn += whole.count(text) == 0;
      for (int w = 0; w < 2; ++w) {
        int wait = 0;
        if (::waitpid(writers[w], &wait, WNOHANG) == writers[w]) {
          --running;
          const std::string said = ReadFile(outputs[w]);
          EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0)
              << "round " << round << ", status " << wait
              << ", last line: " << said.substr(said.rfind('\n', said.size() - 2) + 1);
        }
      }
    }
    EXPECT_EQ(whole.count(ReadFile(Path("x.json"))), 1u) << "after round " << round;
    EXPECT_EQ(Names(cwd_), std::set<std::string>{"x.json"}) << "after round " << round;
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

}  // namespace
}  // namespace mcrecipe::testing
