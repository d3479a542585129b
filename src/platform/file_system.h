// The one interface through which the layers above reach files: the primitives of a replacement,
// the platform's path separators and temporary names, and what its error numbers mean. One
// implementation per platform; tests script their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mcrecipe::platform {

/// A file opened by a primitive: a descriptor or a handle, as the platform has it.
using FileHandle = std::intptr_t;

/// No file: -1, which is also Windows' INVALID_HANDLE_VALUE.
inline constexpr FileHandle NoFile = -1;

/// Which device and which file on it; two names with the same identity name one file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// What the replacement needs to know of an open file.
struct FileFacts {
  bool regular = false;     // a file on a disk, not a device, a pipe or a directory
  std::uint64_t links = 1;  // its names; 0 once another file has been renamed over its only one
  bool mountPoint = false;  // mounted over its name, so no rename can replace it
  FileIdentity identity;
  std::uint32_t owner = 0;  // 0 where the platform keeps no owner
  std::uint32_t group = 0;
  std::uint32_t permissions = 0;  // the permission bits, where the platform has them
};

/// What an error of the file system means to the layers above.
enum class ErrorKind {
  Other,
  Missing,        // nothing of that name, or no folder on the way to it
  Exists,         // the name is taken
  Unsupported,    // this platform or file system cannot do that; another way may serve
  Refused,        // no new file may go here, though an existing one may be written
  NotADirectory,  // the path is no directory, where one was asked for
  // A removed file keeps its name for now: it is only marked for deletion, and goes when the
  // program that holds it open closes it.
  MarkedForDeletion,
};

/// What went wrong in reading a whole input: the operation ("open", "read") and the error, or
/// an error of 0.
struct ReadFailure {
  std::string_view operation;
  int error = 0;
};

/// What a name in a folder is itself: a symbolic link (on Windows, any reparse point) is a Link,
/// whatever it leads to.
enum class EntryType { File, Directory, Link, Other };

struct DirectoryEntry {
  std::string name;
  EntryType type = EntryType::Other;
};

/// A folder held open: a descriptor or a handle, as the platform has it.
using DirectoryHandle = std::intptr_t;

/// The file operations of a platform, behind one interface so that tests can script them. Each
/// returns 0 or the platform's error number, repeats a call that a signal interrupted, and leaves
/// nothing open when it fails: a file it was to open stays NoFile.
class FileSystem {
 public:
  virtual ErrorKind KindOf(int error) const = 0;

  /// The characters that separate the components of a path.
  virtual std::string_view PathSeparators() const = 0;

  /// "" for a name in the current folder, else everything up to and including the last
  /// separator.
  std::string DirectoryPrefix(const std::string& path) const;

  /// The name of this process's temporary file in the folder `prefix`, for the attempt-th try:
  /// one that no other process running uses, and that neither the game nor a deletion takes for
  /// a recipe.
  virtual std::string TemporaryName(const std::string& prefix, int attempt) const = 0;

  /// The error for a file that other runs keep replacing while this one tries to write it.
  virtual int BusyError() const = 0;

  /// Opens the existing file at `path` for writing, which tests that the user may write it;
  /// symbolic links are followed, and `path` becomes the path of the file they lead to, so that a
  /// temporary file beside it is on its file system. A Missing error leaves `path` where a new file
  /// would go (a dangling link's target).
  virtual int OpenExisting(std::string& path, FileHandle& file) = 0;

  virtual int Inspect(FileHandle file, FileFacts& facts) = 0;

  /// The identity of what `path` names now, without following a link.
  virtual int Identify(const std::string& path, FileIdentity& identity) = 0;

  /// Whether the folder `prefix` ("" for the current one, else ending in a separator) lets a
  /// file in it be renamed over or removed, as an append-only or immutable folder does not.
  virtual bool AllowsRenames(const std::string& prefix) = 0;

  /// A new file without a name in the folder `prefix`, which vanishes if the process dies before
  /// it is named. Unsupported where the platform or file system has none.
  virtual int CreateUnnamed(const std::string& prefix, unsigned mode, FileHandle& file) = 0;

  /// Gives the unnamed `file` the name `name`; Exists if the name is taken, Unsupported where an
  /// unnamed file cannot be named.
  virtual int Name(FileHandle file, const std::string& name) = 0;

  /// A new file `name`, created exclusively: Exists if the name is taken.
  virtual int CreateNamed(const std::string& name, unsigned mode, FileHandle& file) = 0;

  /// Writes all of `text` at the current position, continuing short writes.
  virtual int Write(FileHandle file, std::string_view text) = 0;

  /// Cuts a regular file to length 0 and writes from its start.
  virtual int Truncate(FileHandle file) = 0;

  /// Makes the other runs that write `file` in place wait until this one has closed it, so that
  /// it always holds one run's whole text.
  virtual int Lock(FileHandle file) = 0;

  /// Claims the room for `size` bytes of `file` before its old text is cut, so that a full disk
  /// or a size limit is met while that text is still whole.
  virtual int Reserve(FileHandle file, std::uint64_t size) = 0;

  /// Gives the empty `to` the file flags of `from` that a file system honours only on an empty
  /// file (no copy-on-write); an Unsupported or Refused error where one did not take.
  virtual int CarryFlags(FileHandle from, FileHandle to) = 0;

  /// Gives `to` everything of `from` but its bytes and its flags: owner, group, permission bits,
  /// access control lists and extended attributes, or attributes and security descriptor. An
  /// Unsupported or Refused error means that something cannot be carried to a new file here; any
  /// other error is a failure of the file system.
  virtual int CarryMetadata(FileHandle from, const FileFacts& facts, FileHandle to) = 0;

  /// Closes the file; a write that the file system reports only now is an error.
  virtual int Close(FileHandle file) = 0;

  /// Renames `from` over `to`: readers see the old file or the new one, never a part.
  virtual int Rename(const std::string& from, const std::string& to) = 0;

  /// Renames `from` to `to` only where nothing stands at `to`: Exists where something does, in
  /// one step that no other run can come between.
  virtual int RenameNew(const std::string& from, const std::string& to) = 0;

  /// Removes the replacement's own temporary file `name`.
  virtual int Remove(const std::string& name) = 0;

  /// The replacement's one temporary file is about to take the name `name`, before it is made or
  /// named. Until TemporaryGone, an interrupt that asks the run to end (Ctrl+C, a hang-up, a
  /// termination) must not leave it behind: the platform removes it, or keeps the interrupt
  /// waiting until it is gone, and then ends the run.
  virtual void GuardTemporary(const std::string& name) = 0;

  /// The guarded temporary file has taken the file's place or been removed.
  virtual void TemporaryGone() = 0;

  /// Removes the file at `path`, as a deletion asks: a file that another program holds open may
  /// only be marked.
  virtual int Unlink(const std::string& path) = 0;

  /// Removes the empty folder at `path`.
  virtual int RemoveEmptyDirectory(const std::string& path) = 0;

  /// 0 if `path` exists, whatever it is; symbolic links are followed.
  virtual int QueryStatus(const std::string& path) = 0;

  /// Creates the one folder `path` with `mode` (before the umask; Windows has none).
  virtual int MakeDirectory(const std::string& path, unsigned mode) = 0;

  /// The names in the folder `path`, in no particular order and without "." and "..".
  virtual int ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) = 0;

  /// The absolute path of what `path` names, every link on the way resolved: two paths that
  /// resolve alike name the same file or folder.
  virtual int ResolvePath(const std::string& path, std::string& resolved) = 0;

  /// Whether `path` names a folder, following symbolic links.
  virtual bool IsDirectory(const std::string& path) = 0;

  virtual int ChangeDirectory(const std::string& path) = 0;

  /// The absolute path of the current directory; empty when the system cannot tell it.
  virtual std::string CurrentDirectory() = 0;

  /// Holds the current directory open, so that the process can come back to it after changing
  /// directory by what it is rather than by a path that may since lead elsewhere.
  virtual int HoldDirectory(DirectoryHandle& held) = 0;
  /// Makes the held directory the current one again.
  virtual int ReturnToDirectory(DirectoryHandle held) = 0;
  virtual void ReleaseDirectory(DirectoryHandle held) = 0;

  /// Reads the whole file at `path`, or all of standard input, into `bytes`; a read that the
  /// system cuts short or a signal interrupts is continued.
  virtual ReadFailure ReadWholeFile(const std::string& path, std::string& bytes) = 0;
  virtual ReadFailure ReadStandardInput(std::string& bytes) = 0;
  /// As ReadWholeFile, but for a file that only a regular file may be: a FIFO or a device is
  /// refused at once instead of waited on.
  virtual ReadFailure ReadRegularFile(const std::string& path, std::string& bytes) = 0;

  /// Creates `path` and every missing parent with `mode`, outermost first. An existing folder on
  /// the way counts as success. On failure `failedPath` is the leading part of `path` whose
  /// creation failed.
  int MakeDirectories(const std::string& path, unsigned mode, std::string& failedPath);

 protected:
  // Never deleted through this interface: the platform's lives as long as the process, without a
  // guard or a clean-up to pay for at each use.
  ~FileSystem() = default;
};

/// The current directory of a file system, held while this lives.
class HeldDirectory {
 public:
  explicit HeldDirectory(FileSystem& files) : files_(files) {}
  HeldDirectory(const HeldDirectory&) = delete;
  HeldDirectory& operator=(const HeldDirectory&) = delete;
  ~HeldDirectory() {
    if (held_ != NoDirectory) files_.ReleaseDirectory(held_);
  }
  int Hold() { return files_.HoldDirectory(held_); }
  int Return() const { return files_.ReturnToDirectory(held_); }

 private:
  static constexpr DirectoryHandle NoDirectory = -1;
  FileSystem& files_;
  DirectoryHandle held_ = NoDirectory;
};

/// The platform's own file system, which the program makes once and hands down.
FileSystem& SystemFileSystem();

}  // namespace mcrecipe::platform
