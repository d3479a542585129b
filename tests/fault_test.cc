// Failures of the system calls themselves, injected with strace: each failure is reported with
// its true reason and exit status 1, an interrupted call is repeated and never reported, and a
// failing standard output changes nothing else.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "error_reasons.h"
#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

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
  // As strace names it; where machines differ (x86-64 has mkdir, ARM only mkdirat), every name,
  // separated by commas.
  std::string syscall;
  std::string path;  // as the tool passes it, or StandardOutput, or AnyPath
  std::vector<std::string> errors;
  std::function<std::string(const std::string& error)> stdoutOnFailure;
  Tree afterFailure;  // for every injected error
  int statusOnFailure = 1;
  // How many of three interruptions in a row the calls of this kind meet: all three where the
  // call is repeated. Linux releases a descriptor even when close reports EINTR, so a close is not
  // repeated, and the next interruption falls on the next close, if one follows at once.
  int interruptedCalls = 3;
  // A text of a plain run's strace log after which the call meant is the first of
  // its kind, such as the temporary file's opening before its write.
  std::string precededBy = "";
};

// A temporary file has no name, or one made of the process number, when it is written; such a
// call is found by its place among the calls of its kind in a plain run instead.
const std::string AnyPath = "*";
const std::string StandardOutput = "";

const Tree NewX = {{"x.json", File(XJson)}};

const Tree BatchList = {{"list", File("--create shapeless_crafting m:x 1\n")}};
const Tree BatchListLeavingItsDirectory = {
    {"list", File("--dir sub --create shapeless_crafting m:x 1\n--delete x\n")},
    {"x.json", File("{}")}};

Tree Join(Tree tree, const Tree& more) {
  tree.insert(more.begin(), more.end());
  return tree;
}

std::string CreateFailure(const std::string& operation, const std::string& error) {
  return "map[]\nFailed to create file x.json: " + operation + " x.json: " + ReasonOf(error) + "\n";
}
std::string WriteFailure(const std::string& operation, const std::string& error) {
  return "map[]\nFailed to write file x.json: " + operation + " x.json: " + ReasonOf(error) + "\n";
}
std::string Created(const std::string&) { return "map[]\n"; }

// One row a fault path.
const std::vector<FaultPath>& FaultPaths() {
  static const std::vector<FaultPath> paths = {
      {.name = "StatusQuery",
       .args = InOut(CreateX),
       .syscall = "newfstatat,statx",
       .path = "out",
       .errors = {"EACCES", "ELOOP", "ENAMETOOLONG", "ENOTDIR", "EIO"},
       // Only "does not exist" leads to creation; the change of directory then tells the truth.
       .stdoutOnFailure =
           [](const std::string&) {
             return "Failed to change directory to out: chdir out: no such file or directory\n";
           }},
      {.name = "MakeDirectory",
       .args = InOut(CreateX),
       .syscall = "mkdir,mkdirat",
       .path = "out",
       .errors = {"EACCES", "EDQUOT", "EEXIST", "ELOOP", "ENAMETOOLONG", "ENOENT", "ENOSPC",
                  "ENOTDIR", "EPERM", "EROFS"},
       .stdoutOnFailure =
           [](const std::string& e) {
             return "Failed to create directory out: mkdir out: " + ReasonOf(e) + "\n";
           }},
      // An existing parent is told apart from a failure by its status: unknown, the parent's
      // failed creation is reported.
      {.name = "StatusOfExistingParent",
       .args = {"--dir", "a/b/"},
       .before = {{"a", Dir()}},
       .syscall = "newfstatat,statx",
       .path = "a",
       .errors = {"EACCES", "EIO"},
       .stdoutOnFailure =
           [](const std::string&) {
             return std::string("Failed to create directory a/b/: mkdir a: file exists\n");
           },
       .afterFailure = Tree{{"a", Dir()}}},
      {.name = "MakeNestedDirectory",
       .args = {"--dir", "a/b/c"},
       .syscall = "mkdir,mkdirat",
       .path = "a/b",
       .errors = {"EACCES", "EROFS"},
       .stdoutOnFailure =
           [](const std::string& e) {
             return "Failed to create directory a/b/c: mkdir a/b: " + ReasonOf(e) + "\n";
           },
       .afterFailure = Tree{{"a", Dir()}}},
      {.name = "ChangeDirectory",
       .args = InOut(CreateX),
       .before = {{"out", Dir()}},
       .syscall = "chdir",
       .path = "out",
       .errors = {"EACCES", "EIO", "ELOOP", "ENAMETOOLONG", "ENOENT", "ENOTDIR"},
       .stdoutOnFailure =
           [](const std::string& e) {
             return "Failed to change directory to out: chdir out: " + ReasonOf(e) + "\n";
           },
       .afterFailure = Tree{{"out", Dir()}}},
      // The existing recipe file is opened first; only "does not exist" makes a new one.
      {.name = "OpenRecipeFile",
       .args = CreateX,
       .syscall = "openat",
       .path = "x.json",
       .errors = {"EACCES", "EDQUOT", "EISDIR", "ELOOP", "ENAMETOOLONG", "ENOSPC", "ENOTDIR",
                  "EPERM", "EROFS", "EINVAL"},
       .stdoutOnFailure = [](const std::string& e) { return CreateFailure("open", e); }},
      {.name = "StatusOfRecipeFile",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "statx",
       .path = "x.json",
       .errors = {"EIO", "EOVERFLOW"},
       .stdoutOnFailure = [](const std::string& e) { return CreateFailure("open", e); },
       .afterFailure = OldRecipe},
      {.name = "OpenTemporaryFile",
       .args = CreateX,
       .syscall = "openat",
       .path = ".",
       .errors = {"EACCES", "EDQUOT", "ENOENT", "ENOSPC", "ENOTDIR", "EPERM", "EROFS"},
       .stdoutOnFailure = [](const std::string& e) { return CreateFailure("open", e); }},
      {.name = "OpenTemporaryFileBesideOld",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "openat",
       .path = ".",
       .errors = {"EDQUOT", "ENOSPC", "EIO"},
       .stdoutOnFailure = [](const std::string& e) { return CreateFailure("open", e); },
       .afterFailure = OldRecipe},
      // A folder that takes no new file, where the file itself may be written: it is written in
      // place.
      {.name = "FolderRefusesTemporaryFile",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "openat",
       .path = ".",
       .errors = {"EACCES", "EPERM", "EROFS"},
       .stdoutOnFailure = Created,
       .afterFailure = NewX,
       .statusOnFailure = 0},
      // A file system without unnamed files gets a named temporary file instead.
      {.name = "UnnamedFileUnsupported",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "openat",
       .path = ".",
       .errors = {"EOPNOTSUPP", "EISDIR"},
       .stdoutOnFailure = Created,
       .afterFailure = NewX,
       .statusOnFailure = 0},
      {.name = "WriteRecipeFile",
       .args = CreateX,
       .syscall = "write",
       .path = AnyPath,
       .errors = {"EDQUOT", "EFBIG", "EINVAL", "EIO", "ENOSPC", "EPERM"},
       .stdoutOnFailure = [](const std::string& e) { return WriteFailure("write", e); },
       .precededBy = "O_TMPFILE"},
      {.name = "WriteReplacingRecipeFile",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "write",
       .path = AnyPath,
       .errors = {"EDQUOT", "EIO", "ENOSPC"},
       .stdoutOnFailure = [](const std::string& e) { return WriteFailure("write", e); },
       .afterFailure = OldRecipe,
       .precededBy = "O_TMPFILE"},
      {.name = "NameTemporaryFile",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "linkat",
       .path = AnyPath,
       .errors = {"EDQUOT", "EIO", "ENOSPC", "EPERM", "EROFS", "EMLINK"},
       .stdoutOnFailure = [](const std::string& e) { return WriteFailure("link", e); },
       .afterFailure = OldRecipe,
       .precededBy = "O_TMPFILE"},
      // Without /proc an unnamed file cannot be named, and a named one is made; a name that a
      // killed run left behind is passed over.
      {.name = "NoProcToNameTemporaryFile",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "linkat",
       .path = AnyPath,
       .errors = {"ENOENT", "EEXIST"},
       .stdoutOnFailure = Created,
       .afterFailure = NewX,
       .statusOnFailure = 0,
       .precededBy = "O_TMPFILE"},
      // Network and quota-checking file systems may report a lost write only on close.
      {.name = "CloseTemporaryFile",
       .args = CreateX,
       .syscall = "close",
       .path = AnyPath,
       .errors = {"EIO", "ENOSPC", "EDQUOT"},
       .stdoutOnFailure = [](const std::string& e) { return WriteFailure("close", e); },
       .interruptedCalls = 1,
       .precededBy = "linkat("},
      // The same for the temporary file that is to replace a recipe: the old text stays.
      {.name = "CloseReplacingTemporaryFile",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "close",
       .path = AnyPath,
       .errors = {"EIO", "ENOSPC"},
       .stdoutOnFailure = [](const std::string& e) { return WriteFailure("close", e); },
       .afterFailure = OldRecipe,
       .interruptedCalls = 2,  // and the close of the recipe file
       .precededBy = "linkat("},
      {.name = "RenameTemporaryFile",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "rename,renameat,renameat2",
       .path = AnyPath,
       .errors = {"EACCES", "EBUSY", "EDQUOT", "EIO", "EISDIR", "ENOSPC", "EPERM", "EROFS"},
       .stdoutOnFailure = [](const std::string& e) { return WriteFailure("rename", e); },
       .afterFailure = OldRecipe,
       .precededBy = "O_TMPFILE"},
      // Where the old owner or permission bits cannot be given to a new file, the old file is
      // written in place.
      {.name = "OwnerCannotBeKept",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "fchown",
       .path = AnyPath,
       .errors = {"EPERM", "EINVAL"},
       .stdoutOnFailure = Created,
       .afterFailure = NewX,
       .statusOnFailure = 0,
       .precededBy = "O_TMPFILE"},
      {.name = "ModeCannotBeKept",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "fchmod",
       .path = AnyPath,
       .errors = {"EPERM"},
       .stdoutOnFailure = Created,
       .afterFailure = NewX,
       .statusOnFailure = 0,
       .precededBy = "O_TMPFILE"},
      // Any other failure while the metadata is carried is the file system's, and keeps the old
      // text: written in place, a full disk would empty it.
      {.name = "OwnerFails",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "fchown",
       .path = AnyPath,
       .errors = {"EIO", "ENOMEM"},
       .stdoutOnFailure = [](const std::string& e) { return CreateFailure("copy metadata", e); },
       .afterFailure = OldRecipe,
       .precededBy = "O_TMPFILE"},
      {.name = "ModeFails",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "fchmod",
       .path = AnyPath,
       .errors = {"EIO", "EDQUOT"},
       .stdoutOnFailure = [](const std::string& e) { return CreateFailure("copy metadata", e); },
       .afterFailure = OldRecipe,
       .precededBy = "O_TMPFILE"},
      {.name = "AttributesListFails",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "flistxattr",
       .path = "x.json",
       .errors = {"EIO", "ENOMEM"},
       .stdoutOnFailure = [](const std::string& e) { return CreateFailure("copy metadata", e); },
       .afterFailure = OldRecipe},
      {.name = "FlagsReadFails",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "ioctl",
       .path = "x.json",
       .errors = {"EIO", "ENOSPC"},
       .stdoutOnFailure = [](const std::string& e) { return CreateFailure("copy metadata", e); },
       .afterFailure = OldRecipe},
      // What cannot be read of the old file cannot be carried over: it is written in place. The
      // folder's flags unknown, its renames are tried.
      {.name = "AttributesCannotBeListed",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "flistxattr",
       .path = "x.json",
       .errors = {"EPERM"},
       .stdoutOnFailure = Created,
       .afterFailure = NewX,
       .statusOnFailure = 0},
      {.name = "FlagsCannotBeRead",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "ioctl",
       .path = "x.json",
       .errors = {"EPERM"},
       .stdoutOnFailure = Created,
       .afterFailure = NewX,
       .statusOnFailure = 0},
      {.name = "FolderStatus",
       .args = CreateX,
       .before = OldRecipe,
       .syscall = "statx",
       .path = ".",
       .errors = {"EIO", "EACCES"},
       .stdoutOnFailure = Created,
       .afterFailure = NewX,
       .statusOnFailure = 0},
      {.name = "UnlinkRecipeFile",
       .args = {"--delete", "x"},
       .before = {{"x.json", File("{}")}},
       .syscall = "unlink,unlinkat",
       .path = "x.json",
       .errors = {"EACCES", "EBUSY", "EIO", "EISDIR", "ELOOP", "ENAMETOOLONG", "ENOENT", "ENOTDIR",
                  "EPERM", "EROFS"},
       // A file is no directory, so the failure of the file attempt is the one that counts.
       .stdoutOnFailure = [](const std::string& e) -> std::string {
         if (e == "ENOENT") return "File x.json does not exist.\n";
         return "Failed to delete file x.json: remove x.json: " + ReasonOf(e) + "\n";
       },
       .afterFailure = Tree{{"x.json", File("{}")}}},
      {.name = "RemoveDirectory",
       .args = {"--delete", "x"},
       .before = {{"x.json", Dir()}},
       .syscall = "rmdir,unlinkat",
       .path = "x.json",
       .errors = {"EACCES", "EBUSY", "EINVAL", "ELOOP", "ENAMETOOLONG", "ENOENT", "ENOTDIR",
                  "ENOTEMPTY", "EPERM", "EROFS"},
       // The directory attempt counts, unless it says the entry is no directory.
       .stdoutOnFailure = [](const std::string& e) -> std::string {
         if (e == "ENOENT") return "File x.json does not exist.\n";
         const std::string reason = e == "ENOTDIR" ? ReasonOf("EISDIR") : ReasonOf(e);
         return "Failed to delete file x.json: remove x.json: " + reason + "\n";
       },
       .afterFailure = Tree{{"x.json", Dir()}},
       // Where both are unlinkat, the directory attempt follows the failed file attempt.
       .precededBy = "EISDIR"},
      // A batch: its list, the directory it holds, and the way back to it.
      {.name = "OpenBatchFile",
       .args = {"--batch", "list"},
       .before = BatchList,
       .syscall = "openat",
       .path = "list",
       .errors = {"EACCES", "EIO", "ELOOP", "EMFILE", "ENOENT"},
       .stdoutOnFailure =
           [](const std::string& e) {
             return "Failed to read batch file list: open list: " + ReasonOf(e) + "\n";
           },
       .afterFailure = BatchList},
      {.name = "ReadBatchFile",
       .args = {"--batch", "list"},
       .before = BatchList,
       .syscall = "read",
       .path = "list",
       .errors = {"EIO", "EISDIR", "ENOMEM"},
       .stdoutOnFailure =
           [](const std::string& e) {
             return "Failed to read batch file list: read list: " + ReasonOf(e) + "\n";
           },
       .afterFailure = BatchList},
      {.name = "HoldBatchDirectory",
       .args = {"--batch", "list"},
       .before = BatchListLeavingItsDirectory,
       .syscall = "openat",
       .path = ".",
       .errors = {"EACCES", "EMFILE", "ENOENT"},
       .stdoutOnFailure =
           [](const std::string& e) {
             return "Failed to open working directory: open .: " + ReasonOf(e) + "\n";
           },
       .afterFailure = BatchListLeavingItsDirectory},
      {.name = "ReturnToBatchDirectory",
       .args = {"--batch", "list"},
       .before = BatchListLeavingItsDirectory,
       .syscall = "fchdir",
       .path = AnyPath,
       .errors = {"EACCES", "EIO"},
       .stdoutOnFailure =
           [](const std::string& e) {
             return "map[]\nlist:2: Failed to change directory to .: chdir .: " + ReasonOf(e) +
                    "\n";
           },
       .afterFailure =
           Join(BatchListLeavingItsDirectory, {{"sub", Dir()}, {"sub/x.json", File(XJson)}})},
      {.name = "EchoToStandardOutput",
       .args = CreateX,
       .syscall = "write",
       .path = StandardOutput,
       .errors = {"EIO", "ENOSPC", "EINVAL"},
       .stdoutOnFailure = [](const std::string&) { return std::string(); },
       .afterFailure = NewX,
       .statusOnFailure = 0},
      {.name = "DeletionToStandardOutput",
       .args = {"--delete", "x"},
       .before = {{"x.json", File("{}")}},
       .syscall = "write",
       .path = StandardOutput,
       .errors = {"EIO", "ENOSPC"},
       .stdoutOnFailure = [](const std::string&) { return std::string(); },
       .afterFailure = Tree{},
       .statusOnFailure = 0},
      {.name = "FailureToStandardOutput",
       .args = {"--bogus"},
       .syscall = "write",
       .path = StandardOutput,
       .errors = {"EIO"},
       .stdoutOnFailure = [](const std::string&) { return std::string(); },
       .afterFailure = Tree{}},
  };
  return paths;
}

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
    return path.precededBy.empty()
               ? 0
               : CallsBefore(root_, path.args, path.before, path.syscall, path.precededBy);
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
    const ToolCase expected{
        path.name,        path.args, path.before, path.stdoutOnFailure(error), path.statusOnFailure,
        path.afterFailure};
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

  const ToolCase expected{path.name,         path.args,    path.before,
                          plain.stdoutBytes, plain.status, after};
  ExpectInjected(expected, "EINTR", "1", 1);
  ExpectInjected(expected, "EINTR", "1..3", path.interruptedCalls);
}

INSTANTIATE_TEST_SUITE_P(Calls, FaultTest, ::testing::ValuesIn(FaultPaths()),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// --no-clobber where the file system has neither unnamed files nor a rename that keeps an
// existing file: the new file is linked in and its temporary name removed. Where that removal
// fails, the run fails, and no recipe file is left behind it, nor the temporary one.
TEST_F(ScratchDirTest, KeptFileWhoseTemporaryNameStaysIsTakenBack) {
  MCRECIPE_NOT_ON_WINDOWS("strace would inject faults into Wine's own calls, not the tool's");
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed: system-call faults not injected";
  const std::vector<std::string> args = {"--no-clobber", "--create", "shapeless_crafting", "m:x",
                                         "1"};
  const int opens = CallsBefore(root_, args, {}, "openat", "O_TMPFILE");
  const std::string log = root_ + "/strace.log";
  const ToolCase expected{
      .name = "TemporaryNameStays",
      .args = args,
      .stdoutBytes = "map[]\nFailed to write file x.json: rename x.json: " + ReasonOf("EIO") + "\n",
      .status = 1};
  ExpectCase(root_, expected,
             {.wrapper = {"strace", "-qqq", "-f", "-o", log, "-e",
                          "inject=openat:error=EOPNOTSUPP:when=" + std::to_string(opens), "-e",
                          "inject=renameat2:error=EINVAL", "-e",
                          "inject=unlink,unlinkat:error=EIO:when=1"}});
  // The failed removal was the temporary file's, after its link as the recipe file.
  std::ifstream traced(log);
  bool linked = false;
  bool removalFailed = false;
  for (std::string line; std::getline(traced, line);) {
    const bool temporary = line.find("\".mcrecipe-") != std::string::npos;
    if (temporary && line.find("\"x.json\"") != std::string::npos && line.ends_with("= 0")) {
      linked = true;
    }
    if (temporary && linked && line.find("unlink") != std::string::npos &&
        line.ends_with("(INJECTED)")) {
      removalFailed = true;
    }
  }
  EXPECT_TRUE(linked && removalFailed) << ReadFile(log);
}

// Standard output closed or failing every write: the files and the exit status are those of a
// normal run.
TEST_F(ScratchDirTest, FailingStandardOutputChangesNothingElse) {
  for (const auto stdoutTo : {RunOptions::Closed, RunOptions::BrokenPipe}) {
    SCOPED_TRACE(stdoutTo == RunOptions::Closed ? "closed" : "broken pipe");
    std::filesystem::remove_all(root_ + "/case");
    RunOptions options;
    options.stdoutTo = stdoutTo;
    ExpectCase(root_,
               {"Create",
                {"--dir", "out", "--create", "shapeless_crafting", "m:x", "1"},
                {},
                "",
                0,
                Tree{{"out", Dir()}, {"out/x.json", File(XJson)}}},
               options);
    std::filesystem::remove_all(root_ + "/case");
    ExpectCase(root_, {"Failure", {"--create", "shapeless_crafting", "x", "1"}, {}, "", 1, {}},
               options);
  }
}

// --print and --list write nothing but their text: where standard output takes none of it, the
// run has failed.
TEST_F(ScratchDirTest, TextLostToAClosedStandardOutputFails) {
  RunOptions options;
  options.stdoutTo = RunOptions::Closed;
  const ToolCase cases[] = {
      {"Print", {"--print", "--create", "shapeless_crafting", "m:x", "1"}, {}, "", 1, Tree{}},
      {"List", {"--list", "releases"}, {}, "", 1, Tree{}},
  };
  for (const ToolCase& toolCase : cases) {
    SCOPED_TRACE(toolCase.name);
    std::filesystem::remove_all(root_ + "/case");
    ExpectCase(root_, toolCase, options);
  }
}

// A reader that has gone away must not kill the tool before it writes the file.
TEST_F(ScratchDirTest, BrokenPipeChangesNothingElse) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  Descriptor reader(ends[0]);
  Descriptor writer(ends[1]);
  reader = {};  // gone before the tool starts
  const pid_t child = StartTool(root_, CreateX, writer.get());
  writer = {};  // the tool's standard output is the only writer left
  const int wait = WaitForTool(child, ToolCommandLine(CreateX));
  ASSERT_TRUE(WIFEXITED(wait)) << "ended by signal " << WTERMSIG(wait);
  EXPECT_EQ(WEXITSTATUS(wait), 0);
  EXPECT_EQ(ReadTree(root_).at("x.json").content, XJson);
}

}  // namespace
}  // namespace mcrecipe::testing
