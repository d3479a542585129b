#include "platform/sys.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/text.h"

#ifdef MCRECIPE_EXIT_THROWS
#include "platform/exit_requested.h"
#endif

namespace mcrecipe::platform {
namespace {

// Runs `call` until it is not interrupted; returns 0 or the error number.
template <typename Call>
int Repeat(Call call) {
  for (;;) {
    if (call() != -1) return 0;
    if (errno != EINTR) return errno;
  }
}

// Hands the whole text to `fd`, continuing while the kernel takes less than all of it.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing of a non-empty text would loop forever.
    if (written == 0) return EIO;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Not repeated on EINTR: Linux has released the descriptor by then, and a second close could only
// fail or, in a program that opened more, close the wrong file. Some file systems report a failed
// write only here.
int Close(int fd) {
  if (::close(fd) == 0 || errno == EINTR) return 0;
  return errno;
}

}  // namespace

std::span<char*> Arguments(int argc, char** argv) { return {argv, static_cast<std::size_t>(argc)}; }

void WriteStandardOutput(std::string_view text) { WriteAll(STDOUT_FILENO, text); }

void Exit(ExitStatus status) {
#ifdef MCRECIPE_EXIT_THROWS
  throw ExitRequested{status};
#else
  ::_exit(status);
#endif
}

std::string ReasonText(int error) {
  switch (error) {
    case ENOENT: return "no such file or directory";
    case EACCES: return "permission denied";
    case EPERM: return "operation not permitted";
    case ENOTDIR: return "not a directory";
    case EISDIR: return "is a directory";
    case EEXIST: return "file exists";
    case ENOTEMPTY: return "directory not empty";
    case EROFS: return "read-only file system";
    case EBUSY: return "resource busy";
    case ENAMETOOLONG: return "file name too long";
    case ELOOP: return "too many levels of symbolic links";
    case ENOSPC: return "no space left on device";
    case EDQUOT: return "disc quota exceeded";
    case EIO: return "input/output error";
    case EINVAL: return "invalid argument";
    case EBADF: return "bad file descriptor";
    case EFAULT: return "bad address";
    case EFBIG: return "file too large";
    case EMFILE: return "too many open files";
    case ENFILE: return "too many open files in system";
    case ENOMEM: return "cannot allocate memory";
    case ETXTBSY: return "text file busy";
    case EMLINK: return "too many links";
    case ENXIO: return "no such device or address";
    case ENODEV: return "no such device";
    case EAGAIN: return "resource temporarily unavailable";
    case EOVERFLOW: return "value too large for defined data type";
    case EOPNOTSUPP: return "operation not supported";
    case EPIPE: return "broken pipe";
    case ESTALE: return "stale file handle";
    default: return "errno " + FormatInteger(error);
  }
}

bool IsMissing(int error) { return error == ENOENT; }

bool IsNotADirectory(int error) { return error == ENOTDIR; }

void IgnoreBrokenPipe() { ::signal(SIGPIPE, SIG_IGN); }

int QueryStatus(const std::string& path) {
  struct stat status {};
  return Repeat([&] { return ::stat(path.c_str(), &status); });
}

int MakeDirectory(const std::string& path, unsigned mode) {
  return Repeat([&] { return ::mkdir(path.c_str(), static_cast<mode_t>(mode)); });
}

bool IsDirectory(const std::string& path) {
  struct stat status {};
  return Repeat([&] { return ::stat(path.c_str(), &status); }) == 0 && S_ISDIR(status.st_mode);
}

bool IsSeparator(char c) { return c == '/'; }

std::int64_t ProcessNumber() { return ::getpid(); }

int ChangeDirectory(const std::string& path) {
  return Repeat([&] { return ::chdir(path.c_str()); });
}

// Replacing a recipe file whole: one unit owns the temporary file's life, so that no way out of
// it leaves one behind or shows its name to the user.
namespace {

constexpr int MaxLinkHops = 40;  // the kernel's own limit
constexpr int MaxTemporaryNames = 100;

FileFailure Opening(std::string_view operation, int error) {
  return {FileFailure::Opening, operation, error};
}
FileFailure Writing(std::string_view operation, int error) {
  return {FileFailure::Writing, operation, error};
}

// The file that `path` names, opened for reading and writing as the tool has always opened it,
// which also tests that the user may write it. Symbolic links are followed by hand, so that
// `path` ends as the file's own path and its directory is where the temporary file belongs. A
// file that does not exist leaves `fd` at -1 and is no failure.
int OpenExisting(std::string& path, int& fd) {
  for (int hop = 0;; ++hop) {
    const int error = Repeat([&] {
      fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
      return fd;
    });
    if (error == ENOENT) return 0;
    if (error != ELOOP || hop == MaxLinkHops) return error;
    char target[PATH_MAX];
    ssize_t size = 0;
    const int linkError = Repeat([&] {
      size = ::readlink(path.c_str(), target, sizeof target);
      return static_cast<int>(size);
    });
    if (linkError != 0 || static_cast<std::size_t>(size) == sizeof target) return error;
    const std::string_view link(target, static_cast<std::size_t>(size));
    path = link.starts_with('/') ? std::string(link) : DirectoryPrefix(path).append(link);
  }
}

// Replacing these would change what their other names, or the device behind them, see.
bool IsReplaceable(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

// What the tool did before files were replaced whole: the text goes into the file itself.
FileFailure WriteInPlace(int fd, const struct stat& status, std::string_view text) {
  // A device or a pipe has no length to cut.
  if (S_ISREG(status.st_mode)) {
    if (const int error = Repeat([&] { return ::ftruncate(fd, 0); })) {
      ::close(fd);
      return Opening("truncate", error);
    }
  }
  const int writeError = WriteAll(fd, text);
  const int closeError = Close(fd);
  if (writeError != 0) return Writing("write", writeError);
  if (closeError != 0) return Writing("close", closeError);
  return {};
}

struct Temporary {
  int fd = -1;
  std::string name;  // empty while the file has none
};

void Discard(Temporary& temp) {
  if (temp.fd >= 0) ::close(temp.fd);
  if (!temp.name.empty()) Repeat([&] { return ::unlink(temp.name.c_str()); });
}

// Gives `temp` the first name of this process that `make` can take; `make` fails with EEXIST
// where a run that was killed left a file of that name.
template <typename Make>
int TakeName(const std::string& prefix, Temporary& temp, Make make) {
  for (int attempt = 0; attempt < MaxTemporaryNames; ++attempt) {
    std::string name = TemporaryName(prefix, attempt);
    const int error = Repeat([&] { return make(name.c_str()); });
    if (error == 0) {
      temp.name = std::move(name);
      return 0;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// A file without a name vanishes with a run that is killed before it is whole.
int OpenUnnamed(const std::string& prefix, unsigned mode, Temporary& temp) {
  const std::string directory = prefix.empty() ? "." : prefix;
  return Repeat([&] {
    temp.fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(mode));
    return temp.fd;
  });
}

int NameUnnamed(const std::string& prefix, Temporary& temp) {
  const std::string self = "/proc/self/fd/" + FormatInteger(temp.fd);
  return TakeName(prefix, temp, [&](const char* name) {
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW);
  });
}

int OpenNamed(const std::string& prefix, unsigned mode, Temporary& temp) {
  return TakeName(prefix, temp, [&](const char* name) {
    temp.fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    return temp.fd;
  });
}

// The owner and permission bits of the file that the temporary file replaces.
bool TakeOver(int fd, const struct stat& old) {
  return Repeat([&] { return ::fchown(fd, old.st_uid, old.st_gid); }) == 0 &&
         Repeat([&] { return ::fchmod(fd, old.st_mode & 07777); }) == 0;
}

enum class Kind { Unnamed, Named };

// One attempt with one kind of temporary file. `ownerLost` is set where the old file's owner
// cannot be given to the new one.
FileFailure WriteAndRename(Kind kind, const std::string& target, const struct stat* old,
                           std::string_view text, unsigned mode, bool& ownerLost) {
  const std::string prefix = DirectoryPrefix(target);
  Temporary temp;
  int error =
      kind == Kind::Unnamed ? OpenUnnamed(prefix, mode, temp) : OpenNamed(prefix, mode, temp);
  if (error != 0) return Opening("open", error);
  if (old != nullptr && !TakeOver(temp.fd, *old)) {
    Discard(temp);
    ownerLost = true;
    return {};
  }
  if ((error = WriteAll(temp.fd, text)) != 0) {
    Discard(temp);
    return Writing("write", error);
  }
  if (kind == Kind::Unnamed && (error = NameUnnamed(prefix, temp)) != 0) {
    Discard(temp);
    return Writing("link", error);
  }
  error = Close(temp.fd);
  temp.fd = -1;
  if (error != 0) {
    Discard(temp);
    return Writing("close", error);
  }
  if ((error = Repeat([&] { return ::rename(temp.name.c_str(), target.c_str()); })) != 0) {
    Discard(temp);
    return Writing("rename", error);
  }
  return {};
}

// The file system has no unnamed files, or there is no /proc to name one by: a named one serves.
bool WantsNamedFile(const FileFailure& failure) {
  return (failure.operation == "open" &&
          (failure.error == EOPNOTSUPP || failure.error == EISDIR)) ||
         (failure.operation == "link" && failure.error == ENOENT);
}

}  // namespace

FileFailure ReplaceFile(const std::string& path, std::string_view text, unsigned mode) {
  std::string target = path;
  int existing = -1;
  if (const int error = OpenExisting(target, existing)) return Opening("open", error);
  struct stat status {};
  if (existing >= 0) {
    if (const int error = Repeat([&] { return ::fstat(existing, &status); })) {
      ::close(existing);
      return Opening("open", error);
    }
    if (!IsReplaceable(status)) return WriteInPlace(existing, status, text);
  }
  const struct stat* const old = existing >= 0 ? &status : nullptr;
  bool ownerLost = false;
  FileFailure failure = WriteAndRename(Kind::Unnamed, target, old, text, mode, ownerLost);
  if (WantsNamedFile(failure)) {
    failure = WriteAndRename(Kind::Named, target, old, text, mode, ownerLost);
  }
  if (existing < 0) return failure;
  // A file the user may write, in a directory where no temporary file can be made, or whose
  // owner the user cannot give to a new file, is written as it always was.
  const bool directoryClosed =
      failure.step == FileFailure::Opening && (failure.error == EACCES || failure.error == EPERM);
  if (ownerLost || directoryClosed) return WriteInPlace(existing, status, text);
  ::close(existing);
  return failure;
}

int Unlink(const std::string& path) {
  return Repeat([&] { return ::unlink(path.c_str()); });
}

int RemoveDirectory(const std::string& path) {
  return Repeat([&] { return ::rmdir(path.c_str()); });
}

}  // namespace mcrecipe::platform
