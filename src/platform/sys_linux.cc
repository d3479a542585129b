#include "platform/sys_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "text/text.h"

namespace mcrecipe::platform {
namespace {

// A FIFO that no process has open for reading: the text would reach no one. Below every error
// number of the kernel.
constexpr int NoPipeReader = -2;
constexpr int NotRegular = -3;

// Runs `call` until it is not interrupted; returns 0 or the error number.
template <typename Call>
int RetryInterrupted(Call call) {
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

// The errors that a look at the recipe file meets most first: a new one's open meets ENOENT.
constexpr ErrorMeaning ErrorTable[] = {
    {ENOENT, ErrorKind::Missing, "no such file or directory"},
    {EEXIST, ErrorKind::Exists, "file exists"},
    {EOPNOTSUPP, ErrorKind::Unsupported, "operation not supported"},
    {EACCES, ErrorKind::Refused, "permission denied"},
    {EPERM, ErrorKind::Refused, "operation not permitted"},
    {ENOTDIR, ErrorKind::NotADirectory, "not a directory"},
    {EISDIR, ErrorKind::Other, "is a directory"},
    {ENOTEMPTY, ErrorKind::Other, "directory not empty"},
    {EROFS, ErrorKind::Refused, "read-only file system"},
    {EBUSY, ErrorKind::Other, "resource busy"},
    {ENAMETOOLONG, ErrorKind::Other, "file name too long"},
    {ELOOP, ErrorKind::Other, "too many levels of symbolic links"},
    {ENOSPC, ErrorKind::Other, "no space left on device"},
    {EDQUOT, ErrorKind::Other, "disc quota exceeded"},
    {EIO, ErrorKind::Other, "input/output error"},
    {EINVAL, ErrorKind::Other, "invalid argument"},
    {EBADF, ErrorKind::Other, "bad file descriptor"},
    {EFAULT, ErrorKind::Other, "bad address"},
    {EFBIG, ErrorKind::Other, "file too large"},
    {EMFILE, ErrorKind::Other, "too many open files"},
    {ENFILE, ErrorKind::Other, "too many open files in system"},
    {ENOMEM, ErrorKind::Other, "cannot allocate memory"},
    {ETXTBSY, ErrorKind::Other, "text file busy"},
    {EMLINK, ErrorKind::Other, "too many links"},
    {ENXIO, ErrorKind::Other, "no such device or address"},
    {ENODEV, ErrorKind::Other, "no such device"},
    {EAGAIN, ErrorKind::Other, "resource temporarily unavailable"},
    {EOVERFLOW, ErrorKind::Other, "value too large for defined data type"},
    {EPIPE, ErrorKind::Other, "broken pipe"},
    {ESTALE, ErrorKind::Other, "stale file handle"},
    {NoPipeReader, ErrorKind::Other, "no process reads the pipe"},
    {NotRegular, ErrorKind::Other, "not a regular file"},
};

}  // namespace

const std::span<const ErrorMeaning> ErrorMeanings = ErrorTable;
const std::string_view UnnamedError = "errno ";

std::span<char*> Arguments(int argc, char** argv) { return {argv, static_cast<std::size_t>(argc)}; }

int WriteStandardOutput(std::string_view text) { return WriteAll(STDOUT_FILENO, text); }

void WriteStandardError(std::string_view text) { WriteAll(STDERR_FILENO, text); }

void IgnoreWriteSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

int QueryStatus(const std::string& path) {
  struct stat status {};
  return RetryInterrupted([&] { return ::stat(path.c_str(), &status); });
}

int MakeDirectory(const std::string& path, unsigned mode) {
  return RetryInterrupted([&] { return ::mkdir(path.c_str(), static_cast<mode_t>(mode)); });
}

bool IsDirectory(const std::string& path) {
  struct stat status {};
  return RetryInterrupted([&] { return ::stat(path.c_str(), &status); }) == 0 &&
         S_ISDIR(status.st_mode);
}

namespace {

// The 64-bit listing and statx, as everywhere in this file: a 32-bit build's plain readdir and
// stat fail with EOVERFLOW on a file system of 64-bit inode numbers.
EntryType TypeOf(int folder, const dirent64& entry) {
  unsigned char type = entry.d_type;
  if (type == DT_UNKNOWN) {
    // Some file systems leave the type to a status of the name itself.
    struct statx status {};
    if (::statx(folder, entry.d_name, AT_SYMLINK_NOFOLLOW, STATX_TYPE, &status) == 0) {
      type = S_ISLNK(status.stx_mode)   ? DT_LNK
             : S_ISDIR(status.stx_mode) ? DT_DIR
             : S_ISREG(status.stx_mode) ? DT_REG
                                        : DT_UNKNOWN;
    }
  }
  switch (type) {
    case DT_REG: return EntryType::File;
    case DT_DIR: return EntryType::Directory;
    case DT_LNK: return EntryType::Link;
    default: return EntryType::Other;
  }
}

}  // namespace

int ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
  int fd = -1;
  if (const int error = RetryInterrupted(
          [&] { return fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); })) {
    return error;
  }
  DIR* const folder = ::fdopendir(fd);
  if (folder == nullptr) {
    const int error = errno;
    Close(fd);
    return error;
  }
  for (;;) {
    errno = 0;
    const dirent64* const entry = ::readdir64(folder);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({std::string(name), TypeOf(fd, *entry)});
  }
  const int error = errno;
  ::closedir(folder);
  return error;
}

int ResolvePath(const std::string& path, std::string& resolved) {
  char* const real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return errno;
  resolved = real;
  std::free(real);  // NOLINT: realpath's buffer is the C library's own
  return 0;
}

std::string EnvironmentVariable(const char* name) {
  const char* const value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string_view PathSeparators() { return "/"; }
bool IsSeparator(char c) { return c == '/'; }

std::int64_t ProcessNumber() { return ::getpid(); }

int ChangeDirectory(const std::string& path) {
  return RetryInterrupted([&] { return ::chdir(path.c_str()); });
}

std::string CurrentDirectory() {
  char path[PATH_MAX];
  return ::getcwd(path, sizeof path) != nullptr ? path : "";
}

// O_PATH: coming back needs only search permission, not the right to list the directory.
int HoldDirectory(DirectoryHandle& held) {
  int fd = -1;
  const int error =
      RetryInterrupted([&] { return fd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC); });
  held = fd;
  return error;
}

int ReturnToDirectory(DirectoryHandle held) {
  return RetryInterrupted([&] { return ::fchdir(static_cast<int>(held)); });
}

void ReleaseDirectory(DirectoryHandle held) { Close(static_cast<int>(held)); }

namespace {

// Reads until the end, growing `bytes` by doubling from a first guess of the whole size: the size
// of a regular file and one byte to see its end, or 64 KiB where nothing tells the size. A pack's
// thousands of small recipe files are not each read into a zeroed 64 KiB.
int ReadAll(int fd, std::string& bytes, std::size_t expected) {
  std::size_t used = 0;
  bytes.resize(expected > 0 ? expected + 1 : std::size_t{64} * 1024);
  for (;;) {
    if (used == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      bytes.resize(used);
      return got < 0 ? errno : 0;
    }
    used += static_cast<std::size_t>(got);
  }
}

}  // namespace

ReadFailure ReadWholeFile(const std::string& path, std::string& bytes) {
  int fd = -1;
  if (const int error =
          RetryInterrupted([&] { return fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); })) {
    return {"open", error};
  }
  struct stat status {};
  const bool sized = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const int error = ReadAll(fd, bytes, sized ? static_cast<std::size_t>(status.st_size) : 0);
  Close(fd);
  return {"read", error};
}

// Opened without waiting for a FIFO's writer; a directory is left to the read, which names it.
ReadFailure ReadRegularFile(const std::string& path, std::string& bytes) {
  int fd = -1;
  if (const int error = RetryInterrupted(
          [&] { return fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); })) {
    return {"open", error};
  }
  struct stat status {};
  if (::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    Close(fd);
    return {"open", NotRegular};
  }
  const int error = ReadAll(fd, bytes, static_cast<std::size_t>(status.st_size));
  Close(fd);
  return {"read", error};
}

ReadFailure ReadStandardInput(std::string& bytes) {
  return {"read", ReadAll(STDIN_FILENO, bytes, 0)};
}

// The primitives of a replacement, on Linux.
namespace {

constexpr int MaxLinkHops = 40;  // the kernel's own limit

bool IsFifo(const std::string& path) {
  struct stat status {};
  return RetryInterrupted([&] { return ::lstat(path.c_str(), &status); }) == 0 &&
         S_ISFIFO(status.st_mode);
}

int Descriptor(FileHandle file) { return static_cast<int>(file); }

std::uint64_t DeviceOf(const struct statx& status) {
  return (std::uint64_t{status.stx_dev_major} << 32) | status.stx_dev_minor;
}

// Reads a text of unknown length with `get(buffer, size)`, which gives the length when asked with
// no buffer; asks again where the text grew, or the attribute vanished, in between, so that the
// second answer is the one that counts.
template <typename Get>
int ReadSized(std::string& text, Get get) {
  for (;;) {
    ssize_t size = 0;
    if (const int error = RetryInterrupted([&] { return size = get(nullptr, 0); })) return error;
    text.resize(static_cast<std::size_t>(size));
    if (size == 0) return 0;
    const int error = RetryInterrupted([&] { return size = get(text.data(), text.size()); });
    if (error == ERANGE || error == ENODATA) continue;
    if (error != 0) return error;
    text.resize(static_cast<std::size_t>(size));
    return 0;
  }
}

// The names of a file's extended attributes, each ended by a NUL; none where the file system
// keeps none.
int ListAttributes(int fd, std::string& names) {
  const int error = ReadSized(
      names, [&](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); });
  return error == EOPNOTSUPP ? 0 : error;
}

// The value of one extended attribute; ENODATA where the file has none of that name.
int ReadAttribute(int fd, const char* name, std::string& value) {
  return ReadSized(
      value, [&](char* buffer, std::size_t size) { return ::fgetxattr(fd, name, buffer, size); });
}

template <typename Visit>
void ForEachName(const std::string& names, Visit visit) {
  for (std::size_t start = 0; start < names.size();) {
    const std::size_t end = names.find('\0', start);
    visit(names.c_str() + start);
    start = end == std::string::npos ? names.size() : end + 1;
  }
}

// Extended attributes, the access control list among them: those of `from` are set on `to`,
// and those that `to` got from its folder (a default ACL) but `from` lacks are removed.
int CarryAttributes(int from, int to) {
  std::string theirs;
  std::string ours;
  if (const int error = ListAttributes(from, theirs)) return error;
  if (const int error = ListAttributes(to, ours)) return error;
  int failure = 0;
  std::string value;
  std::string present;
  ForEachName(theirs, [&](const char* name) {
    if (failure != 0) return;
    // Removed since the list was read: there is nothing of it to carry.
    if (const int error = ReadAttribute(from, name, value)) {
      if (error != ENODATA) failure = error;
      return;
    }
    // A label the file system gave the new file already may be one we may not set.
    if (ReadAttribute(to, name, present) == 0 && present == value) return;
    failure =
        RetryInterrupted([&] { return ::fsetxattr(to, name, value.data(), value.size(), 0); });
  });
  ForEachName(ours, [&](const char* name) {
    if (failure != 0 || ReadAttribute(from, name, value) != ENODATA) return;
    const int error = RetryInterrupted([&] { return ::fremovexattr(to, name); });
    if (error != ENODATA) failure = error;
  });
  return failure;
}

// The flags that say how a file is kept (no dump, no access times, synchronous, …). Append-only
// and immutable files are never replaced: they cannot be opened for writing.
constexpr int CarriedFlags = FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL | FS_COMPR_FL |
                             FS_NOCOMP_FL | FS_NOCOW_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL |
                             FS_PROJINHERIT_FL;

bool HasNoFlags(int error) {
  return error == ENOTTY || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

int GetFlags(int fd, int& flags) {
  return RetryInterrupted([&] { return ::ioctl(fd, FS_IOC_GETFLAGS, &flags); });
}

// Read back after they are set: a file system may drop a flag it cannot honour without a word.
int CarryFileFlags(int from, int to) {
  int theirs = 0;
  if (const int error = GetFlags(from, theirs)) return HasNoFlags(error) ? 0 : error;
  int ours = 0;
  if (const int error = GetFlags(to, ours)) return HasNoFlags(error) ? EOPNOTSUPP : error;
  const int wanted = (ours & ~CarriedFlags) | (theirs & CarriedFlags);
  if (wanted == ours) return 0;
  if (const int error = RetryInterrupted([&] { return ::ioctl(to, FS_IOC_SETFLAGS, &wanted); })) {
    return HasNoFlags(error) ? EOPNOTSUPP : error;
  }
  if (const int error = GetFlags(to, ours)) return error;
  return (ours & CarriedFlags) == (wanted & CarriedFlags) ? 0 : EOPNOTSUPP;
}

// What a file system or a user namespace answers when it has no room for a value or no mapping
// for an owner: it cannot be carried here, as EOPNOTSUPP says.
int CannotCarryHere(int error) {
  return error == EINVAL || error == E2BIG || error == ENOTTY || error == ENOSYS ? EOPNOTSUPP
                                                                                 : error;
}

// Where the kernel's protection of sticky world-writable folders would refuse to follow the link
// at `path`: one that neither this user nor the folder's owner made. Applied whatever the
// machine's setting, since the tool follows links itself.
bool ProtectedLink(const std::string& path) {
  struct stat link {};
  struct stat folder {};
  const std::string prefix = DirectoryPrefix(path);
  if (RetryInterrupted([&] { return ::lstat(path.c_str(), &link); }) != 0 ||
      RetryInterrupted([&] { return ::stat(prefix.empty() ? "." : prefix.c_str(), &folder); }) !=
          0) {
    return false;  // the open that follows meets the failure
  }
  const bool sticky = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return sticky && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

class LinuxFileSystem final : public PlatformFileSystem {
 public:
  ReadFailure ReadRegularFile(const std::string& path, std::string& bytes) override {
    return platform::ReadRegularFile(path, bytes);
  }
  int BusyError() const override { return EBUSY; }

  // Write-only and without waiting, so that a FIFO with no reader fails at once instead of taking
  // a text that no one reads; Inspect makes other kinds of file wait again.
  int OpenExisting(std::string& path, FileHandle& file) override {
    for (int hop = 0;; ++hop) {
      int fd = -1;
      const int error = RetryInterrupted([&] {
        return fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
      });
      file = fd;
      if (error == ENXIO && IsFifo(path)) return NoPipeReader;
      if (error != ELOOP || hop == MaxLinkHops) return error;
      if (ProtectedLink(path)) return EACCES;
      char target[PATH_MAX];
      ssize_t size = 0;
      const int linkError =
          RetryInterrupted([&] { return size = ::readlink(path.c_str(), target, sizeof target); });
      if (linkError != 0 || static_cast<std::size_t>(size) == sizeof target) return error;
      const std::string_view link(target, static_cast<std::size_t>(size));
      path = link.starts_with('/') ? std::string(link) : DirectoryPrefix(path).append(link);
    }
  }

  int Inspect(FileHandle file, FileFacts& facts) override {
    struct statx status {};
    const unsigned wanted =
        STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_INO;
    if (const int error = RetryInterrupted(
            [&] { return ::statx(Descriptor(file), "", AT_EMPTY_PATH, wanted, &status); })) {
      return error;
    }
    facts.regular = S_ISREG(status.stx_mode);
    facts.links = status.stx_nlink;
    facts.mountPoint = (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    facts.identity = {DeviceOf(status), status.stx_ino};
    facts.owner = status.stx_uid;
    facts.group = status.stx_gid;
    facts.permissions = status.stx_mode & 07777u;
    // A pipe's reader or a device may take its time.
    if (facts.regular) return 0;
    return RetryInterrupted([&] { return ::fcntl(Descriptor(file), F_SETFL, 0); });
  }

  int Identify(const std::string& path, FileIdentity& identity) override {
    struct statx status {};
    if (const int error = RetryInterrupted([&] {
          return ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO, &status);
        })) {
      return error;
    }
    identity = {DeviceOf(status), status.stx_ino};
    return 0;
  }

  bool AllowsRenames(const std::string& prefix) override {
    struct statx status {};
    const char* const folder = prefix.empty() ? "." : prefix.c_str();
    if (RetryInterrupted([&] { return ::statx(AT_FDCWD, folder, 0, STATX_TYPE, &status); }) != 0) {
      return true;  // the steps that follow meet the failure, and report it
    }
    return (status.stx_attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) == 0;
  }

  int CreateUnnamed(const std::string& prefix, unsigned mode, FileHandle& file) override {
    const char* const folder = prefix.empty() ? "." : prefix.c_str();
    int fd = -1;
    const int error = RetryInterrupted([&] {
      return fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(mode));
    });
    file = fd;
    // Kernels and file systems without unnamed files answer with either.
    return error == EISDIR ? EOPNOTSUPP : error;
  }

  int Name(FileHandle file, const std::string& name) override {
    const std::string self = "/proc/self/fd/" + text::FormatInteger(Descriptor(file));
    const int error = RetryInterrupted([&] {
      return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    });
    // No /proc to name the file by.
    return error == ENOENT ? EOPNOTSUPP : error;
  }

  int CreateNamed(const std::string& name, unsigned mode, FileHandle& file) override {
    int fd = -1;
    const int error = RetryInterrupted([&] {
      return fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                         static_cast<mode_t>(mode));
    });
    file = fd;
    return error;
  }

  int Write(FileHandle file, std::string_view text) override {
    return WriteAll(Descriptor(file), text);
  }

  int Truncate(FileHandle file) override {
    return RetryInterrupted([&] { return ::ftruncate(Descriptor(file), 0); });
  }

  int Lock(FileHandle file) override {
    return RetryInterrupted([&] { return ::flock(Descriptor(file), LOCK_EX); });
  }

  // The file-size limit applies to what is written past the end, so a reservation within an old
  // text that is longer already would pass it.
  int Reserve(FileHandle file, std::uint64_t size) override {
    if (size == 0) return 0;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        size > limit.rlim_cur) {
      return EFBIG;
    }
    const int error = RetryInterrupted(
        [&] { return ::fallocate(Descriptor(file), 0, 0, static_cast<off_t>(size)); });
    return error == EOPNOTSUPP || error == ENOSYS ? 0 : error;
  }

  int CarryFlags(FileHandle from, FileHandle to) override {
    return CannotCarryHere(CarryFileFlags(Descriptor(from), Descriptor(to)));
  }

  int CarryMetadata(FileHandle from, const FileFacts& facts, FileHandle to) override {
    const int source = Descriptor(from);
    const int target = Descriptor(to);
    // The owner first: a change of owner clears the set-user-ID bits that the mode then sets.
    if (const int error =
            RetryInterrupted([&] { return ::fchown(target, facts.owner, facts.group); })) {
      return CannotCarryHere(error);
    }
    if (const int error = CarryAttributes(source, target)) return CannotCarryHere(error);
    return CannotCarryHere(RetryInterrupted([&] { return ::fchmod(target, facts.permissions); }));
  }

  int Close(FileHandle file) override { return platform::Close(Descriptor(file)); }

  int Rename(const std::string& from, const std::string& to) override {
    return RetryInterrupted([&] { return ::rename(from.c_str(), to.c_str()); });
  }

  // Where the file system has no rename that keeps an existing file, a hard link is made as
  // exclusively, and the temporary name removed after it. Where that removal fails, the link is
  // taken back, unless another file has taken the name since: a failure leaves no new file.
  int RenameNew(const std::string& from, const std::string& to) override {
    const int error = RetryInterrupted([&] {
      return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    });
    if (error != EINVAL && error != ENOSYS) return error;
    if (const int linkError = RetryInterrupted([&] { return ::link(from.c_str(), to.c_str()); })) {
      return linkError;
    }
    const int unlinkError = Unlink(from);
    if (unlinkError == 0) return 0;
    FileIdentity linked;
    FileIdentity named;
    if (Identify(from, linked) == 0 && Identify(to, named) == 0 && linked == named) Unlink(to);
    return unlinkError;
  }

  int Remove(const std::string& name) override { return Unlink(name); }

  // Held back, not caught: a caught signal no more ends a call that waits on a hung network
  // file system than a held one does (only a signal that kills does), and holding costs two
  // calls where catching four signals costs four. Held, it ends the run once the file is gone.
  void GuardTemporary(const std::string&) override {
    if (held_) return;
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
    ::sigprocmask(SIG_BLOCK, &ending, &before_);
    held_ = true;
  }
  void TemporaryGone() override {
    if (std::exchange(held_, false)) ::sigprocmask(SIG_SETMASK, &before_, nullptr);
  }

 private:
  sigset_t before_{};
  bool held_ = false;
};

}  // namespace

FileSystem& SystemFileSystem() {
  static LinuxFileSystem files;
  return files;
}

int Unlink(const std::string& path) {
  return RetryInterrupted([&] { return ::unlink(path.c_str()); });
}

int RemoveEmptyDirectory(const std::string& path) {
  return RetryInterrupted([&] { return ::rmdir(path.c_str()); });
}

}  // namespace mcrecipe::platform
