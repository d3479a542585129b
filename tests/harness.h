// Runs the built tool as a separate process in a scratch directory and describes file trees, so
// that each end-to-end case is one row: arguments, files before, output, status, files after.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace mcrecipe::testing {

struct Entry {
  enum Kind { File, Directory, Symlink } kind = File;
  std::string content;           // a file's bytes, or a link's target
  std::optional<unsigned> mode;  // permission bits; when expected, compared
};

/// Relative path → entry, for everything below a directory.
using Tree = std::map<std::string, Entry>;

inline Entry File(std::string content, std::optional<unsigned> mode = {}) {
  return {Entry::File, std::move(content), mode};
}
inline Entry Dir(std::optional<unsigned> mode = {}) { return {Entry::Directory, {}, mode}; }
inline Entry Link(std::string target) { return {Entry::Symlink, std::move(target), {}}; }

/// A recipe file that a case expects to find as it was.
inline const Tree OldRecipe = {{"x.json", File("old recipe\n")}};

struct RunOptions {
  bool unprivileged = false;         // as an ordinary user; when running as root, as nobody
  unsigned umask = 0;                // so that the permission bits show what the tool asked for
  std::vector<std::string> wrapper;  // a command to run the tool under, such as strace
  enum Stdout { Captured, Closed, BrokenPipe } stdoutTo = Captured;
  // RLIMIT_FSIZE in bytes: a write past it is cut short, the next fails (the tool ignores SIGXFSZ).
  std::optional<unsigned long> fileSizeLimit;
  std::optional<std::string> stdinFrom;  // a file to read standard input from
  // RLIMIT_NOFILE as the descriptors the tool may open beside the standard three; the test's own
  // are closed first, so that they do not count.
  std::optional<unsigned> openFileLimit;
  // Variables set for the tool. The ones that choose what it writes are unset otherwise, so
  // that a developer's own setting never changes a case.
  std::map<std::string, std::string> environment;
};

/// Whether the tool runs under an emulator (MCRECIPE_TOOL_RUNNER), whose own descriptors and
/// system calls are counted with the tool's.
bool ToolRunsUnderARunner();

struct Outcome {
  std::string stdoutBytes;
  std::string stderrBytes;
  int status = -1;  // exit status, or 128 + signal
};

/// What a case gives on Windows where that differs by the platform's nature: the reason, and the
/// output and tree there; or, with no output given, why the case does not apply there at all.
struct OnWindows {
  std::string reason;
  std::optional<std::string> stdoutBytes = {};
  int status = 1;
  std::optional<Tree> after = {};
};

/// A case of the tool seen from outside. `after` unset means the tree must be as before.
struct ToolCase {
  std::string name;
  std::vector<std::string> args;  // without the invocation name
  Tree before;
  std::string stdoutBytes;
  int status = 0;
  std::optional<Tree> after;
  bool unprivileged = false;
  std::optional<OnWindows> windows = {};
  std::string stderrBytes = {};
  std::map<std::string, std::string> environment = {};
};

/// Test names show the case's name, not its bytes.
inline void PrintTo(const ToolCase& toolCase, std::ostream* os) { *os << toolCase.name; }

/// The tool under test: the native build, or the program that MCRECIPE_TOOL names, run through the
/// command in MCRECIPE_TOOL_RUNNER (such as Wine) where that is set.
std::vector<std::string> ToolCommand();

/// A file descriptor that closes itself when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  ~Descriptor();
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

/// The file at `path` opened with `flags` (and closed in the programs the test starts); -1 when
/// it cannot be opened.
Descriptor OpenFile(const std::string& path, int flags, mode_t mode = 0600);

std::string ReadFile(const std::string& path);
bool HaveStrace();

/// MCRECIPE_PLATFORM=windows: the tool under test is the Windows build.
bool TestingWindows();

/// Skips the current test on Windows, with the reason.
#define MCRECIPE_NOT_ON_WINDOWS(reason) \
  if (TestingWindows()) GTEST_SKIP() << "not on Windows: " << (reason)

bool RunningAsRoot();

/// A fresh empty directory, removed with everything in it when the test ends.
class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string root_;
};

/// The suite of tool cases: each test file instantiates it with its own table.
class ToolCaseTest : public ScratchDirTest, public ::testing::WithParamInterface<ToolCase> {};

inline std::string CaseName(const ::testing::TestParamInfo<ToolCase>& info) {
  return info.param.name;
}

void MakeTree(const std::string& root, const Tree& tree);
Tree ReadTree(const std::string& root);
/// One line per entry; modes only where `expected` fixes them, so a diff reads well.
std::string Describe(const Tree& tree, const Tree& expected);

/// Starts the tool as `options` say in `cwd`, standard output on `out` where it is captured and
/// standard error on `err` (where -1, the test's own), and returns at once. Its standard input is
/// options.stdinFrom or /dev/null. It leads a process group of its own, so that it can be killed
/// together with what it runs under.
pid_t StartTool(const std::string& cwd, const std::vector<std::string>& args, int out,
                const RunOptions& options = {}, int err = -1);

/// How long one run of the tool may take before it counts as stuck: MCRECIPE_CASE_TIMEOUT in
/// seconds, or a minute.
std::chrono::seconds CaseTimeLimit();

/// Waits for a tool that StartTool started, at most CaseTimeLimit(). One still running then is
/// killed with its process group, and the failure names `command`, followed by `more` (such as
/// its output so far). Gives the wait status.
int WaitForTool(pid_t tool, const std::vector<std::string>& command,
                const std::function<std::string()>& more = {});

/// The command that StartTool runs for `args`: the wrapper, the runner, the tool and `args`.
std::vector<std::string> ToolCommandLine(const std::vector<std::string>& args,
                                         const RunOptions& options = {});

/// Runs the tool to its end as StartTool does, and gives what it printed and its status.
Outcome RunTool(const std::string& cwd, const std::vector<std::string>& args,
                const RunOptions& options = {});

/// How many calls of `syscall` (its names on the machines the tests run on, separated by commas)
/// the tool makes up to the first system call whose strace line holds `marker`, that one included,
/// in a plain run of `args` on `before` in a directory below `root`, or in one that the strace
/// options `steering` (an injected failure) send another way. Finds a call on a file that has no
/// name by its place among the calls of its kind.
int CallsBefore(const std::string& root, const std::vector<std::string>& args, const Tree& before,
                const std::string& syscall, const std::string& marker,
                const std::vector<std::string>& steering = {});

/// Builds `before` in `root`, runs the case there and checks output, status and the tree after.
void ExpectCase(const std::string& root, const ToolCase& toolCase, const RunOptions& options = {});

}  // namespace mcrecipe::testing
