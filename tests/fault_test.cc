// Failures of the system calls themselves, injected with strace: each failure is reported with
// its true reason and exit status 1, an interrupted call is repeated and never reported, and a
// failing standard output changes nothing else.
#include <unistd.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

// clang-format off
const std::map<std::string, std::string> Reasons = {
    {"ENOENT", "no such file or directory"}, {"EACCES", "permission denied"},
    {"EPERM", "operation not permitted"},    {"ENOTDIR", "not a directory"},
    {"EISDIR", "is a directory"},            {"EEXIST", "file exists"},
    {"ENOTEMPTY", "directory not empty"},    {"EROFS", "read-only file system"},
    {"EBUSY", "resource busy"},              {"ENAMETOOLONG", "file name too long"},
    {"ELOOP", "too many levels of symbolic links"}, {"ENOSPC", "no space left on device"},
    {"EDQUOT", "disc quota exceeded"},       {"EIO", "input/output error"},
    {"EINVAL", "invalid argument"},          {"EFBIG", "file too large"},
    {"EMLINK", "too many links"},            {"EOVERFLOW", "value too large for defined data type"},
};
// clang-format on

const std::vector<std::string> CreateX = {"--create", "shapeless_crafting", "m:x", "1"};
const std::string XJson = ShapelessJson("m:x", "1", {});

std::vector<std::string> InOut(std::vector<std::string> args) {
  args.insert(args.begin(), {"--dir", "out"});
  return args;
}

// One system call on one path of the tool, and what the tool must say when it fails.
struct FaultPath {
  std::string name;
  std::vector<std::string> args;
  Tree before;
  std::string syscall;  // as strace names it
  std::string path;     // as the tool passes it, or StandardOutput, or AnyPath
  std::vector<std::string> errors;
  std::function<std::string(const std::string& error)> stdoutOnFailure;
  Tree afterFailure;  // for every injected error
  int statusOnFailure = 1;
  // Linux releases a descriptor even when close reports EINTR, so close alone is not repeated.
  bool repeatedWhenInterrupted = true;
  // For AnyPath: a text of a plain run's strace log after which the call meant is the first of
  // its kind, such as the temporary file's opening before its write.
  std::string after = "";
};

// A temporary file has no name, or one made of the process number, when it is written; such a
// call is found by its place among the calls of its kind in a plain run instead.
const std::string AnyPath = "*";
const std::string StandardOutput = "";

const Tree OldX = {{"x.json", File("old recipe\n")}};
const Tree NewX = {{"x.json", File(XJson)}};

std::string CreateFailure(const std::string& operation, const std::string& error) {
  return "map[]\nFailed to create file x.json: " + operation + " x.json: " + Reasons.at(error) +
         "\n";
}
std::string WriteFailure(const std::string& operation, const std::string& error) {
  return "map[]\nFailed to write file x.json: " + operation + " x.json: " + Reasons.at(error) +
         "\n";
}
std::string Created(const std::string&) { return "map[]\n"; }

// One row a fault path, as the rows read best.
// clang-format off
const std::vector<FaultPath>& FaultPaths() {
  static const std::vector<FaultPath> paths = {
      {"StatusQuery", InOut(CreateX), {}, "newfstatat", "out",
       {"EACCES", "ELOOP", "ENAMETOOLONG", "ENOTDIR", "EIO"},
       // Only "does not exist" leads to creation; the change of directory then tells the truth.
       [](const std::string&) {
         return "Failed to change directory to out: chdir out: no such file or directory\n";
       },
       {}},
      {"MakeDirectory", InOut(CreateX), {}, "mkdir", "out",
       {"EACCES", "EDQUOT", "EEXIST", "ELOOP", "ENAMETOOLONG", "ENOENT", "ENOSPC", "ENOTDIR",
        "EPERM", "EROFS"},
       [](const std::string& e) {
         return "Failed to create directory out: mkdir out: " + Reasons.at(e) + "\n";
       },
       {}},
      // An existing parent is told apart from a failure by its status.
      {"StatusOfExistingParent", {"--dir", "a/b/"}, {{"a", Dir()}}, "newfstatat", "a", {},
       nullptr, {}},
      {"MakeNestedDirectory", {"--dir", "a/b/c"}, {}, "mkdir", "a/b", {"EACCES", "EROFS"},
       [](const std::string& e) {
         return "Failed to create directory a/b/c: mkdir a/b: " + Reasons.at(e) + "\n";
       },
       Tree{{"a", Dir()}}},
      {"ChangeDirectory", InOut(CreateX), {{"out", Dir()}}, "chdir", "out",
       {"EACCES", "EIO", "ELOOP", "ENAMETOOLONG", "ENOENT", "ENOTDIR"},
       [](const std::string& e) {
         return "Failed to change directory to out: chdir out: " + Reasons.at(e) + "\n";
       },
       Tree{{"out", Dir()}}},
      // The existing recipe file is opened first; only "does not exist" makes a new one.
      {"OpenRecipeFile", CreateX, {}, "openat", "x.json",
       {"EACCES", "EDQUOT", "EISDIR", "ELOOP", "ENAMETOOLONG", "ENOSPC", "ENOTDIR", "EPERM",
        "EROFS", "EINVAL"},
       [](const std::string& e) { return CreateFailure("open", e); }, {}},
      {"StatusOfRecipeFile", CreateX, OldX, "statx", "x.json", {"EIO", "EOVERFLOW"},
       [](const std::string& e) { return CreateFailure("open", e); }, OldX},
      {"OpenTemporaryFile", CreateX, {}, "openat", ".",
       {"EACCES", "EDQUOT", "ENOENT", "ENOSPC", "ENOTDIR", "EPERM", "EROFS"},
       [](const std::string& e) { return CreateFailure("open", e); }, {}},
      {"OpenTemporaryFileBesideOld", CreateX, OldX, "openat", ".", {"EDQUOT", "ENOSPC", "EIO"},
       [](const std::string& e) { return CreateFailure("open", e); }, OldX},
      // A folder that takes no new file, where the file itself may be written: it is written in
      // place.
      {"FolderRefusesTemporaryFile", CreateX, OldX, "openat", ".", {"EACCES", "EPERM", "EROFS"},
       Created, NewX, 0},
      // A file system without unnamed files gets a named temporary file instead.
      {"UnnamedFileUnsupported", CreateX, OldX, "openat", ".", {"EOPNOTSUPP", "EISDIR"},
       Created, NewX, 0},
      {"WriteRecipeFile", CreateX, {}, "write", AnyPath,
       {"EDQUOT", "EFBIG", "EINVAL", "EIO", "ENOSPC", "EPERM"},
       [](const std::string& e) { return WriteFailure("write", e); }, {}, 1, true, "O_TMPFILE"},
      {"WriteReplacingRecipeFile", CreateX, OldX, "write", AnyPath, {"EDQUOT", "EIO", "ENOSPC"},
       [](const std::string& e) { return WriteFailure("write", e); }, OldX, 1, true, "O_TMPFILE"},
      {"NameTemporaryFile", CreateX, OldX, "linkat", AnyPath,
       {"EDQUOT", "EIO", "ENOSPC", "EPERM", "EROFS", "EMLINK"},
       [](const std::string& e) { return WriteFailure("link", e); }, OldX, 1, true, "O_TMPFILE"},
      // Without /proc an unnamed file cannot be named, and a named one is made; a name that a
      // killed run left behind is passed over.
      {"NoProcToNameTemporaryFile", CreateX, OldX, "linkat", AnyPath, {"ENOENT", "EEXIST"},
       Created, NewX, 0, true, "O_TMPFILE"},
      // Network and quota-checking file systems may report a lost write only on close.
      {"CloseTemporaryFile", CreateX, {}, "close", AnyPath, {"EIO", "ENOSPC", "EDQUOT"},
       [](const std::string& e) { return WriteFailure("close", e); }, {}, 1, false, "linkat("},
      {"RenameTemporaryFile", CreateX, OldX, "rename", AnyPath,
       {"EACCES", "EBUSY", "EDQUOT", "EIO", "EISDIR", "ENOSPC", "EPERM", "EROFS"},
       [](const std::string& e) { return WriteFailure("rename", e); }, OldX, 1, true,
       "O_TMPFILE"},
      // Where the old owner or permission bits cannot be given to a new file, the old file is
      // written in place, as every file once was.
      {"OwnerCannotBeKept", CreateX, OldX, "fchown", AnyPath, {"EPERM", "EINVAL"}, Created, NewX,
       0, true, "O_TMPFILE"},
      {"ModeCannotBeKept", CreateX, OldX, "fchmod", AnyPath, {"EPERM"}, Created, NewX, 0, true,
       "O_TMPFILE"},
      // What cannot be read of the old file cannot be carried over: it is written in place. The
      // folder's flags unknown, its renames are tried.
      {"AttributesCannotBeListed", CreateX, OldX, "flistxattr", "x.json", {"EIO", "EPERM"},
       Created, NewX, 0},
      {"FlagsCannotBeRead", CreateX, OldX, "ioctl", "x.json", {"EIO", "EPERM"}, Created, NewX, 0},
      {"FolderStatus", CreateX, OldX, "statx", ".", {"EIO", "EACCES"}, Created, NewX, 0},
      {"UnlinkRecipeFile", {"--delete", "x"}, {{"x.json", File("{}")}}, "unlink", "x.json",
       {"EACCES", "EBUSY", "EIO", "EISDIR", "ELOOP", "ENAMETOOLONG", "ENOENT", "ENOTDIR", "EPERM",
        "EROFS"},
       // A file is no directory, so the failure of the file attempt is the one that counts.
       [](const std::string& e) -> std::string {
         if (e == "ENOENT") return "File x.json does not exist.\n";
         return "Failed to delete file x.json: remove x.json: " + Reasons.at(e) + "\n";
       },
       Tree{{"x.json", File("{}")}}},
      {"RemoveDirectory", {"--delete", "x"}, {{"x.json", Dir()}}, "rmdir", "x.json",
       {"EACCES", "EBUSY", "EINVAL", "ELOOP", "ENAMETOOLONG", "ENOENT", "ENOTDIR", "ENOTEMPTY",
        "EPERM", "EROFS"},
       // The directory attempt counts, unless it says the entry is no directory.
       [](const std::string& e) -> std::string {
         if (e == "ENOENT") return "File x.json does not exist.\n";
         const std::string reason = e == "ENOTDIR" ? Reasons.at("EISDIR") : Reasons.at(e);
         return "Failed to delete file x.json: remove x.json: " + reason + "\n";
       },
       Tree{{"x.json", Dir()}}},
      {"EchoToStandardOutput", CreateX, {}, "write", StandardOutput, {"EIO", "ENOSPC", "EINVAL"},
       [](const std::string&) { return ""; }, NewX, 0},
      {"DeletionToStandardOutput", {"--delete", "x"}, {{"x.json", File("{}")}}, "write",
       StandardOutput, {"EIO", "ENOSPC"}, [](const std::string&) { return ""; }, Tree{}, 0},
      {"FailureToStandardOutput", {"--bogus"}, {}, "write", StandardOutput, {"EIO"},
       [](const std::string&) { return ""; }, Tree{}, 1},
  };
  return paths;
}
// clang-format on

class FaultTest : public ScratchDirTest, public ::testing::WithParamInterface<FaultPath> {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    MCRECIPE_NOT_ON_WINDOWS("strace would inject faults into Wine's own calls, not the tool's");
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed: system-call faults not injected";
  }

  // strace on the one call of this path; the tool's own output passes through untouched.
  RunOptions Injecting(const std::string& error, const std::string& when) const {
    const FaultPath& path = GetParam();
    // A call that names a path is matched by the text it passes, one on a descriptor by the
    // absolute path of what the descriptor refers to.
    const std::string cwd = root_ + "/case";
    std::vector<std::string> strace = {"strace", "-qqq", "-f", "-o", root_ + "/strace.log"};
    if (path.path != AnyPath) {
      const std::string named = path.path.empty() ? cwd + ".stdout" : path.path;
      const std::string absolute = path.path.empty() ? named : cwd + "/" + path.path;
      strace.insert(strace.end(), {"-P", named, "-P", absolute});
    }
    strace.insert(strace.end(), {"-e", "inject=" + path.syscall + ":error=" + error +
                                           ":when=" + Shifted(when, EarlierCalls())});
    RunOptions options;
    options.wrapper = strace;
    return options;
  }

  // How many calls of the row's kind a plain run makes before the one meant.
  int EarlierCalls() const {
    const FaultPath& path = GetParam();
    return path.after.empty()
               ? 0
               : CallsBefore(root_, path.args, path.before, path.syscall, path.after);
  }

  // "1" or "1..3" counted from the call meant.
  static std::string Shifted(const std::string& when, int earlierCalls) {
    const std::size_t dots = when.find("..");
    const auto shift = [&](const std::string& n) {
      return std::to_string(std::stoi(n) + earlierCalls);
    };
    if (dots == std::string::npos) return shift(when);
    return shift(when.substr(0, dots)) + ".." + shift(when.substr(dots + 2));
  }

  // `times` is how often the call must have been made to fail, so that a filter that misses the
  // call cannot pass for a tool that ignores the failure.
  void ExpectInjected(const ToolCase& expected, const std::string& error, const std::string& when,
                      int times) {
    SCOPED_TRACE(error + " at call " + when);
    ExpectCase(root_, expected, Injecting(error, when));
    EXPECT_EQ(InjectedCalls(), times);
    std::filesystem::remove_all(root_ + "/case");
  }

  int InjectedCalls() const {
    std::ifstream log(root_ + "/strace.log");
    int count = 0;
    for (std::string line; std::getline(log, line);) count += line.find("(INJECTED)") != line.npos;
    return count;
  }
};

void PrintTo(const FaultPath& path, std::ostream* os) { *os << path.name; }

TEST_P(FaultTest, EveryErrorIsReportedWithItsReason) {
  const FaultPath& path = GetParam();
  for (const std::string& error : path.errors) {
    const ToolCase expected{path.name, path.args, path.before, path.stdoutOnFailure(error),
                            path.statusOnFailure, path.afterFailure};
    ExpectInjected(expected, error, "1", 1);
  }
}

TEST_P(FaultTest, InterruptedCallsAreRepeatedUnseen) {
  const FaultPath& path = GetParam();
  const std::string cwd = root_ + "/case";
  std::filesystem::create_directory(cwd);
  MakeTree(cwd, path.before);
  const Outcome plain = RunTool(cwd, path.args);
  const Tree after = ReadTree(cwd);
  std::filesystem::remove_all(cwd);

  const ToolCase expected{path.name, path.args, path.before, plain.stdoutBytes, plain.status,
                          after};
  ExpectInjected(expected, "EINTR", "1", 1);
  ExpectInjected(expected, "EINTR", "1..3", path.repeatedWhenInterrupted ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(Calls, FaultTest, ::testing::ValuesIn(FaultPaths()),
                         [](const auto& info) { return info.param.name; });

// A bad argument never touches a recipe file: the old one stays byte for byte, nothing appears.
const Tree OldRecipe = {{"x.json", File("old recipe\n")}};

const ToolCase ArgumentErrorCases[] = {
    {"Usage", {"--create", "shaped_crafting", "m:x"}, OldRecipe,
     "Usage: --create <craftingType> <result> <count> <itemSlots>\n", 1, {}},
    {"RecipeCount", {"--create", "shaped_crafting", "m:x", "many", "a[0]"}, OldRecipe,
     "Invalid count: many\n", 1, {}},
    {"CraftingType", {"--create", "smelting", "m:x", "1", "a[0]"}, OldRecipe,
     "Unknown crafting type: SMELTING\n", 1, {}},
    {"SlotFormat", {"--create", "shaped_crafting", "m:x", "1", "a[0]", "b"}, OldRecipe,
     "Invalid itemSlot format: b\n", 1, {}},
    {"SlotNumber", {"--create", "shaped_crafting", "m:x", "1", "a[0]", "b[one]"}, OldRecipe,
     "Invalid slot number: one\n", 1, {}},
    {"CountFormat", {"--create", "shapeless_crafting", "m:x", "1", "a=1", "b"}, OldRecipe,
     "Invalid itemCount format: b\n", 1, {}},
    {"ItemCount", {"--create", "shapeless_crafting", "m:x", "1", "a=1", "b=two"}, OldRecipe,
     "Invalid count: two\n", 1, {}},
};

INSTANTIATE_TEST_SUITE_P(ArgumentErrorKeepsFiles, ToolCaseTest,
                         ::testing::ValuesIn(ArgumentErrorCases), CaseName);

// Standard output closed or full: the files and the exit status are those of a normal run.
TEST_F(ScratchDirTest, FailingStandardOutputChangesNothingElse) {
  for (const auto stdoutTo : {RunOptions::Closed, RunOptions::Full}) {
    SCOPED_TRACE(stdoutTo == RunOptions::Closed ? "closed" : "full");
    std::filesystem::remove_all(root_ + "/case");
    RunOptions options;
    options.stdoutTo = stdoutTo;
    ExpectCase(root_, {"Create", {"--dir", "out", "--create", "shapeless_crafting", "m:x", "1"}, {},
                       "", 0, Tree{{"out", Dir()}, {"out/x.json", File(XJson)}}},
               options);
    std::filesystem::remove_all(root_ + "/case");
    ExpectCase(root_, {"Failure", {"--create", "shapeless_crafting", "x", "1"}, {}, "", 1, {}},
               options);
  }
}

// A reader that has gone away must not kill the tool before it writes the file.
TEST_F(ScratchDirTest, BrokenPipeChangesNothingElse) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);
  const pid_t child = StartTool(root_, CreateX, pipeEnds[1]);
  ::close(pipeEnds[1]);
  int wait = 0;
  ::waitpid(child, &wait, 0);
  ASSERT_TRUE(WIFEXITED(wait)) << "ended by signal " << WTERMSIG(wait);
  EXPECT_EQ(WEXITSTATUS(wait), 0);
  EXPECT_EQ(ReadTree(root_).at("x.json").content, XJson);
}

}  // namespace
}  // namespace mcrecipe::testing
