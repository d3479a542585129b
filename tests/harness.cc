#include "harness.h"

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace mcrecipe::testing {
namespace fs = std::filesystem;
namespace {

constexpr uid_t NobodyUser = 65534;
constexpr gid_t NobodyGroup = 65534;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

[[noreturn]] void ChildFails(const char* what) {
  const std::string line = std::string("harness: ") + what + ": " + std::strerror(errno) + "\n";
  (void)!::write(STDERR_FILENO, line.data(), line.size());
  ::_exit(127);
}

[[noreturn]] void Exec(std::vector<std::string> command) {
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  ChildFails("exec");
}

// Puts `file` on the child's standard stream `stream`, or ends the child.
void Redirect(int stream, int file, const char* what) {
  if (file < 0 || ::dup2(file, stream) < 0) ChildFails(what);
}

// Puts the file at `path` on the child's standard stream `stream`, and keeps no other descriptor
// of it for the tool.
void Redirect(int stream, const char* path, int flags, const char* what) {
  const int file = ::open(path, flags);
  Redirect(stream, file, what);
  if (file != stream) ::close(file);
}

// Runs in the forked child: arrange the process, then become the tool.
[[noreturn]] void ExecTool(const std::string& cwd, std::vector<std::string> command,
                           const RunOptions& options, int out, int err) {
  ::setpgid(0, 0);
  if (::chdir(cwd.c_str()) != 0) ChildFails("chdir");
  ::umask(static_cast<mode_t>(options.umask));
  switch (options.stdoutTo) {
    case RunOptions::Captured: Redirect(STDOUT_FILENO, out, "stdout"); break;
    case RunOptions::Closed: ::close(STDOUT_FILENO); break;
    case RunOptions::BrokenPipe: {
      // Every write fails, as on a full disk, without reaching a device of the machine.
      int ends[2];
      if (::pipe(ends) != 0) ChildFails("pipe");
      ::close(ends[0]);
      Redirect(STDOUT_FILENO, ends[1], "stdout");
      if (ends[1] != STDOUT_FILENO) ::close(ends[1]);
      break;
    }
  }
  if (err >= 0) Redirect(STDERR_FILENO, err, "stderr");
  // Never the test's terminal, which a process group of its own may not read.
  Redirect(STDIN_FILENO, options.stdinFrom ? options.stdinFrom->c_str() : "/dev/null", O_RDONLY,
           "stdin");
  if (options.fileSizeLimit) {
    const struct rlimit limit = {*options.fileSizeLimit, *options.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFails("file size limit");
  }
  if (options.openFileLimit) {
    ::close_range(STDERR_FILENO + 1, ~0U, 0);
    const rlim_t most = STDERR_FILENO + 1 + *options.openFileLimit;
    const struct rlimit limit = {most, most};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ChildFails("descriptor limit");
  }
  ::unsetenv("MCRECIPE_GAME");
  for (const auto& [name, value] : options.environment) ::setenv(name.c_str(), value.c_str(), 1);
  if (options.unprivileged && ::geteuid() == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyGroup) != 0 || ::setuid(NobodyUser) != 0) {
      ChildFails("dropping privileges");
    }
  }
  Exec(std::move(command));
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return ::remove(path) == 0 ? 0 : -1;
}

// A wrapper such as strace may say where it resolved a path; those lines are not the tool's.
std::string WithoutWrapperNotes(const std::string& stderrBytes, const RunOptions& options) {
  if (options.wrapper.empty()) return stderrBytes;
  const std::string note = options.wrapper.front() + ": ";
  std::istringstream lines(stderrBytes);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(note)) kept += line + "\n";
  }
  return kept;
}

}  // namespace

std::vector<std::string> ToolCommand() {
  std::vector<std::string> command;
  const char* runner = std::getenv("MCRECIPE_TOOL_RUNNER");
  if (runner != nullptr && *runner != '\0') command.emplace_back(runner);
  const char* tool = std::getenv("MCRECIPE_TOOL");
  command.emplace_back(tool != nullptr && *tool != '\0' ? tool : MCRECIPE_BINARY);
  return command;
}

bool ToolRunsUnderARunner() { return ToolCommand().size() > 1; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool HaveStrace() { return std::system("strace -V >/dev/null 2>&1") == 0; }

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  const Descriptor old(std::exchange(fd_, std::exchange(other.fd_, -1)));  // closes ours
  return *this;
}

Descriptor OpenFile(const std::string& path, int flags, mode_t mode) {
  return Descriptor(::open(path.c_str(), flags | O_CLOEXEC, mode));
}

namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    line += (line.empty() ? "" : " ") +
            (word.find_first_of(" '\"") == word.npos ? word : "'" + word + "'");
  }
  return line;
}

// Whether `process` ended within `limit`: a pidfd becomes readable when it does.
bool EndsWithin(pid_t process, std::chrono::milliseconds limit) {
  const Descriptor handle(static_cast<int>(::syscall(SYS_pidfd_open, process, 0)));
  if (handle.get() < 0) return true;  // no pidfd here: the plain wait must do
  struct pollfd ended = {handle.get(), POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&ended, 1, static_cast<int>(limit.count()));
    if (ready >= 0 || errno != EINTR) return ready != 0;
  }
}

}  // namespace

std::chrono::seconds CaseTimeLimit() {
  const char* limit = std::getenv("MCRECIPE_CASE_TIMEOUT");
  return std::chrono::seconds(limit != nullptr && *limit != '\0' ? std::atoi(limit) : 60);
}

std::vector<std::string> ToolCommandLine(const std::vector<std::string>& args,
                                         const RunOptions& options) {
  std::vector<std::string> command = options.wrapper;
  const std::vector<std::string> tool = ToolCommand();
  command.insert(command.end(), tool.begin(), tool.end());
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

int WaitForTool(pid_t tool, const std::vector<std::string>& command,
                const std::function<std::string()>& more) {
  const bool ended = EndsWithin(tool, CaseTimeLimit());
  if (!ended) ::kill(-tool, SIGKILL);
  int wait = 0;
  ::waitpid(tool, &wait, 0);
  if (!ended) {
    ADD_FAILURE() << "still running after " << CaseTimeLimit().count()
                  << " s, killed: " << Joined(command) << (more ? more() : "");
  }
  return wait;
}

pid_t StartTool(const std::string& cwd, const std::vector<std::string>& args, int out,
                const RunOptions& options, int err) {
  std::vector<std::string> command = ToolCommandLine(args, options);
  const pid_t child = ::fork();
  if (child == 0) ExecTool(cwd, std::move(command), options, out, err);
  ::setpgid(child, child);
  return child;
}

bool TestingWindows() {
  const char* platform = std::getenv("MCRECIPE_PLATFORM");
  return platform != nullptr && std::string_view(platform) == "windows";
}

namespace {

// A Windows program begins with "MZ".
bool IsWindowsProgram(const std::string& path) { return ReadFile(path).starts_with("MZ"); }

// The tool must be the platform's that the cases are told of: a Windows build taken for the Linux
// one would meet every case meant for Linux alone (strace's faults in Wine's own calls, a FIFO, a
// second user), where Wine may wait for ever, and the Linux build would skip those for Windows.
// So the run stops before its first case.
class ToolPlatformCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string tool = ToolCommand().back();
    if (IsWindowsProgram(tool) && !TestingWindows()) {
      FAIL() << tool << " is a Windows program: set MCRECIPE_PLATFORM=windows to test it";
    }
    if (!IsWindowsProgram(tool) && TestingWindows()) {
      FAIL() << tool << " is no Windows program, though MCRECIPE_PLATFORM=windows says so";
    }
  }
};

[[maybe_unused]] ::testing::Environment* const PlatformCheck =
    ::testing::AddGlobalTestEnvironment(new ToolPlatformCheck);

}  // namespace

bool RunningAsRoot() { return ::geteuid() == 0; }

void ScratchDirTest::SetUp() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/mcrecipe-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
  root_ = pattern;
  // The case directory must be usable by the unprivileged user of some cases.
  ASSERT_EQ(::chmod(root_.c_str(), 0777), 0);
}

void ScratchDirTest::TearDown() {
  // Give back write permission that a case took away, so that everything can be removed.
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    if (!entry.is_symlink() && entry.is_directory()) {
      ::chmod(entry.path().c_str(), 0700);
    }
  }
  ::nftw(root_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void MakeTree(const std::string& root, const Tree& tree) {
  // std::map order puts every directory before what it holds.
  for (const auto& [path, entry] : tree) {
    const std::string full = root + "/" + path;
    switch (entry.kind) {
      case Entry::Directory: fs::create_directory(full); break;
      case Entry::File: WriteFile(full, entry.content); break;
      case Entry::Symlink: fs::create_symlink(entry.content, full); break;
    }
  }
  // Modes last, so that a read-only directory can still be filled first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    if (it->second.mode) ::chmod((root + "/" + it->first).c_str(), *it->second.mode);
  }
}

Tree ReadTree(const std::string& root) {
  Tree tree;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const std::string path = item.path().string().substr(root.size() + 1);
    struct stat status {};
    ::lstat(item.path().c_str(), &status);
    Entry entry;
    entry.mode = status.st_mode & 07777;
    if (S_ISLNK(status.st_mode)) {
      entry.kind = Entry::Symlink;
      entry.content = fs::read_symlink(item.path()).string();
    } else if (S_ISDIR(status.st_mode)) {
      entry.kind = Entry::Directory;
    } else {
      entry.content = ReadFile(item.path());
    }
    tree[path] = entry;
  }
  return tree;
}

std::string Describe(const Tree& tree, const Tree& expected) {
  std::ostringstream text;
  for (const auto& [path, entry] : tree) {
    static const char* const kinds[] = {"file", "dir", "link"};
    text << path << " " << kinds[entry.kind];
    const auto wanted = expected.find(path);
    // Windows has no permission bits; what Wine shows of them is Unix's, not the tool's.
    if (wanted != expected.end() && wanted->second.mode && entry.mode && !TestingWindows()) {
      text << " mode " << std::oct << *entry.mode << std::dec;
    }
    if (entry.kind != Entry::Directory) text << " [" << entry.content << "]";
    text << "\n";
  }
  return text.str();
}

Outcome RunTool(const std::string& cwd, const std::vector<std::string>& args,
                const RunOptions& options) {
  // Output goes to files beside the case directory, so that no pipe can fill up.
  const std::string outPath = cwd + ".stdout";
  const std::string errPath = cwd + ".stderr";
  const pid_t child = StartTool(cwd, args, OpenFile(outPath, O_WRONLY | O_CREAT | O_TRUNC).get(),
                                options, OpenFile(errPath, O_WRONLY | O_CREAT | O_TRUNC).get());
  const int wait = WaitForTool(child, ToolCommandLine(args, options), [&] {
    return "\nin " + cwd + "\nits standard output so far:\n" + ReadFile(outPath) +
           "\nits standard error so far:\n" + ReadFile(errPath);
  });

  Outcome outcome;
  outcome.stdoutBytes = ReadFile(outPath);
  outcome.stderrBytes = ReadFile(errPath);
  outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  ::unlink(outPath.c_str());
  ::unlink(errPath.c_str());
  return outcome;
}

int CallsBefore(const std::string& root, const std::vector<std::string>& args, const Tree& before,
                const std::string& syscall, const std::string& marker,
                const std::vector<std::string>& steering) {
  const std::string cwd = root + "/plain";
  fs::create_directory(cwd);
  MakeTree(cwd, before);
  RunOptions options;
  options.wrapper = {"strace", "-qqq", "-f", "-o", root + "/plain.log"};
  options.wrapper.insert(options.wrapper.end(), steering.begin(), steering.end());
  RunTool(cwd, args, options);
  fs::remove_all(cwd);
  std::ifstream log(root + "/plain.log");
  int calls = 0;
  for (std::string line; std::getline(log, line);) {
    // "PID  name(arguments) = result"
    const std::size_t start = line.find_first_not_of("0123456789 ");
    const std::size_t open = line.find('(', start);
    if (start != line.npos && open != line.npos) {
      // Not "," + line.substr(…): built with -O3, GCC 12 takes that for an overlapping copy.
      std::string name = ",";
      name.append(line, start, open - start) += ',';
      calls += ("," + syscall + ",").find(name) != std::string::npos;
    }
    if (line.find(marker) != line.npos) return calls;
  }
  ADD_FAILURE() << "a plain run makes no call with " << marker;
  return 0;
}

void ExpectCase(const std::string& root, const ToolCase& given, const RunOptions& options) {
  SCOPED_TRACE(given.name);
  ToolCase toolCase = given;
  if (TestingWindows()) {
    if (toolCase.unprivileged || options.unprivileged) {
      GTEST_SKIP() << "not on Windows: needs a second user, and Wine's prefix belongs to one; "
                      "Windows access control is no Unix permission bits either";
    }
    if (toolCase.windows && !toolCase.windows->stdoutBytes) {
      GTEST_SKIP() << "not on Windows: " << toolCase.windows->reason;
    }
    if (toolCase.windows) {
      toolCase.stdoutBytes = *toolCase.windows->stdoutBytes;
      toolCase.status = toolCase.windows->status;
      toolCase.after = toolCase.windows->after;
    }
  }
  const std::string cwd = root + "/case";
  ASSERT_TRUE(fs::create_directory(cwd));
  ::chmod(cwd.c_str(), 0777);
  MakeTree(cwd, toolCase.before);

  RunOptions runOptions = options;
  runOptions.unprivileged = runOptions.unprivileged || toolCase.unprivileged;
  runOptions.environment.insert(toolCase.environment.begin(), toolCase.environment.end());
  const Outcome outcome = RunTool(cwd, toolCase.args, runOptions);

  EXPECT_EQ(outcome.stdoutBytes, toolCase.stdoutBytes);
  EXPECT_EQ(outcome.status, toolCase.status);
  EXPECT_EQ(WithoutWrapperNotes(outcome.stderrBytes, runOptions), toolCase.stderrBytes);
  const Tree& expected = toolCase.after ? *toolCase.after : toolCase.before;
  EXPECT_EQ(Describe(ReadTree(cwd), expected), Describe(expected, expected));
}

TEST_P(ToolCaseTest, Run) { ExpectCase(root_, GetParam()); }

}  // namespace mcrecipe::testing
