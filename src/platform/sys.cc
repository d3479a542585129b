/*
 * Wraps POSIX calls so that failures come back as plain error numbers, with 0 for success, and
 * turns those numbers into message text. Most wrappers pass their call to Repeat, which restarts
 * it after a signal; WriteAll has its own loop because a write can also be partial. Console output
 * goes straight to the descriptor through WriteAll, with no stdio buffer between. Fail prints
 * through PrintLine first and then leaves through Exit.
 */
#include "platform/sys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>

#include "platform/text.h"

#ifdef MCRECIPE_EXIT_THROWS
#include "platform/exit_requested.h"
#endif

namespace mcrecipe::platform {
namespace {

// Runs `call` until it is not interrupted; returns 0 or the error number.
template <typename Call>
int Repeat(Call call) {
  // `call` must return -1 on failure and set errno, which is read only then, since a successful
  // call may leave an old value there.
  for (;;) {
    if (call() != -1) return 0;
    if (errno != EINTR) return errno;
  }
}

bool IsDirectory(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a directory counts as one. The mode is looked at
  // only after stat succeeded; any failure gives false.
  return Repeat([&] { return ::stat(path.c_str(), &status); }) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

// On an error, whatever earlier rounds wrote stays written. An empty text returns 0 without a
// system call.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing of a non-empty text would loop forever.
    if (written == 0) return EIO;
    // If the kernel takes 6 of 10 bytes, the next round offers the remaining 4.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

void PrintLine(std::initializer_list<std::string_view> parts) {
  // Starts at 1 for the line feed. Parts of 255 bytes make 256 and still fit the stack buffer; one
  // byte more goes to the heap.
  std::size_t size = 1;
  for (const std::string_view part : parts) size += part.size();
  // Most lines are short; the echo line of a long item list is not.
  char shortLine[256];
  std::unique_ptr<char[]> longLine(size > sizeof shortLine ? new char[size] : nullptr);
  char* const line = longLine ? longLine.get() : shortLine;
  char* end = line;
  for (const std::string_view part : parts) end = std::copy(part.begin(), part.end(), end);
  *end = '\n';
  // The result is dropped, so a failed write does not stop the caller.
  WriteAll(STDOUT_FILENO, std::string_view(line, size));
}

void PrintLine(TextBuffer line) {
  Append(line, '\n');
  WriteAll(STDOUT_FILENO, View(line));
}

void Exit(ExitStatus status) {
#ifdef MCRECIPE_EXIT_THROWS
  // Unwinds the stack, so destructors run, unlike with `_exit`.
  throw ExitRequested{status};
#else
  ::_exit(status);
#endif
}

void Fail(std::initializer_list<std::string_view> parts) {
  PrintLine(parts);
  Exit(ExitFailure);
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
    // A number without a text still appears in the message as itself.
    default: return "errno " + FormatInteger(error);
  }
}

std::string ErrorText(std::string_view operation, std::string_view path, int error) {
  std::string text;
  text += operation;
  text += ' ';
  text += path;
  text += ": ";
  text += ReasonText(error);
  return text;
}

// With the signal ignored, a write to a closed pipe returns EPIPE instead of killing the process.
void IgnoreBrokenPipe() { ::signal(SIGPIPE, SIG_IGN); }

int QueryStatus(const std::string& path) {
  struct stat status {};
  return Repeat([&] { return ::stat(path.c_str(), &status); });
}

// For "a//b/" this makes "a", then "a//b". Directories made before a failure remain, and
// `failedPath` is set only when a mkdir fails.
int MakeDirectories(const std::string& path, unsigned mode, std::string& failedPath) {
  if (path.empty()) {
    failedPath = path;
    return Repeat([&] { return ::mkdir(path.c_str(), static_cast<mode_t>(mode)); });
  }
  // Each prefix that ends a path component, from the outermost inwards; runs of "/" stay intact.
  std::size_t end = 0;
  while (end < path.size()) {
    while (end < path.size() && path[end] == '/') ++end;
    if (end == path.size()) break;  // a trailing "/" names no further directory
    while (end < path.size() && path[end] != '/') ++end;
    const std::string prefix = path.substr(0, end);
    const int error = Repeat([&] { return ::mkdir(prefix.c_str(), static_cast<mode_t>(mode)); });
    // Any mkdir error is forgiven if the directory is there, not just EEXIST: an existing parent
    // may answer EROFS, for example. A plain file in the way still fails.
    if (error != 0 && !IsDirectory(prefix)) {
      failedPath = prefix;
      return error;
    }
  }
  return 0;
}

int ChangeDirectory(const std::string& path) {
  return Repeat([&] { return ::chdir(path.c_str()); });
}

int OpenTruncated(const std::string& path, unsigned mode, int& fd) {
  return Repeat([&] {
    // Existing content is gone as soon as this succeeds. `mode` applies only to a newly created
    // file, less the umask; on failure `fd` is -1.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    return fd;
  });
}

int Close(int fd) {
  // Not repeated on EINTR: a second close could only fail or, in a program that opened more,
  // close the wrong file.
  if (::close(fd) == 0 || errno == EINTR) return 0;
  return errno;
}

int Unlink(const std::string& path) {
  return Repeat([&] { return ::unlink(path.c_str()); });
}

int RemoveDirectory(const std::string& path) {
  return Repeat([&] { return ::rmdir(path.c_str()); });
}

}  // namespace mcrecipe::platform
