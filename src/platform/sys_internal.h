// The contract inside the system layer: what each platform file provides to the parts that are
// the same on all platforms (sys_common.cc), and what that provides to the platform
// files. Nothing above src/platform includes it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/sys.h"
#include "text/path.h"

namespace mcrecipe::platform {

/// Hands `text` to standard output in one write request, continued while less than all of it was
/// taken; the error of the write, or 0. PrintLine's platform part.
int WriteStandardOutput(std::string_view text);
/// The same for standard error.
void WriteStandardError(std::string_view text);

/// What one error number of the platform means: its kind, and the reason a message gives.
struct ErrorMeaning {
  int error;
  ErrorKind kind;
  std::string_view reason;
};

/// The platform's one table of the error numbers it names, the most frequent first.
extern const std::span<const ErrorMeaning> ErrorMeanings;

/// What stands before the number of an error that the table does not name: "errno ", "error ".
extern const std::string_view UnnamedError;

/// The kind of an error number; Other for success and for a number that the table does not name.
inline ErrorKind KindOfError(int error) {
  if (error == 0) return ErrorKind::Other;
  for (const ErrorMeaning& meaning : ErrorMeanings) {
    if (meaning.error == error) return meaning.kind;
  }
  return ErrorKind::Other;
}

/// The reason for an error number: "no such file or directory", or the number for one the table
/// does not name, in the same style.
std::string ReasonText(int error);

/// The system calls behind the file system's operations of the same names.
int QueryStatus(const std::string& path);
int MakeDirectory(const std::string& path, unsigned mode);
bool IsDirectory(const std::string& path);
int ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries);
int ResolvePath(const std::string& path, std::string& resolved);
int ChangeDirectory(const std::string& path);
int Unlink(const std::string& path);
int RemoveEmptyDirectory(const std::string& path);
std::string CurrentDirectory();
int HoldDirectory(DirectoryHandle& held);
int ReturnToDirectory(DirectoryHandle held);
void ReleaseDirectory(DirectoryHandle held);
ReadFailure ReadWholeFile(const std::string& path, std::string& bytes);
ReadFailure ReadStandardInput(std::string& bytes);

/// The characters that separate the components of a path: "/", and on Windows the backslash too.
std::string_view PathSeparators();
bool IsSeparator(char c);

/// The number of this process, unique among those running.
std::int64_t ProcessNumber();

/// The folder of `path`, split at the platform's separators.
inline std::string DirectoryPrefix(const std::string& path) {
  return std::string(text::DirectoryPrefix(path, PathSeparators()));
}

/// What every platform's file system answers alike, from the functions above.
class PlatformFileSystem : public FileSystem {
 public:
  ErrorKind KindOf(int error) const final { return KindOfError(error); }
  int Unlink(const std::string& path) final { return platform::Unlink(path); }
  int RemoveEmptyDirectory(const std::string& path) final {
    return platform::RemoveEmptyDirectory(path);
  }
  int QueryStatus(const std::string& path) final { return platform::QueryStatus(path); }
  int MakeDirectory(const std::string& path, unsigned mode) final {
    return platform::MakeDirectory(path, mode);
  }
  bool IsDirectory(const std::string& path) final { return platform::IsDirectory(path); }
  int ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) final {
    return platform::ListDirectory(path, entries);
  }
  int ResolvePath(const std::string& path, std::string& resolved) final {
    return platform::ResolvePath(path, resolved);
  }
  int ChangeDirectory(const std::string& path) final { return platform::ChangeDirectory(path); }
  std::string CurrentDirectory() final { return platform::CurrentDirectory(); }
  int HoldDirectory(DirectoryHandle& held) final { return platform::HoldDirectory(held); }
  int ReturnToDirectory(DirectoryHandle held) final { return platform::ReturnToDirectory(held); }
  void ReleaseDirectory(DirectoryHandle held) final { platform::ReleaseDirectory(held); }
  ReadFailure ReadWholeFile(const std::string& path, std::string& bytes) final {
    return platform::ReadWholeFile(path, bytes);
  }
  ReadFailure ReadStandardInput(std::string& bytes) final {
    return platform::ReadStandardInput(bytes);
  }
  std::string_view PathSeparators() const final { return platform::PathSeparators(); }
  /// ".mcrecipe-PID.tmp", then ".mcrecipe-PID-N.tmp".
  std::string TemporaryName(const std::string& prefix, int attempt) const final;

 protected:
  ~PlatformFileSystem() = default;
};

}  // namespace mcrecipe::platform
