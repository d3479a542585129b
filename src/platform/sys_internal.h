// The contract inside the system layer: what each platform file provides to the parts that are
// the same on all platforms (sys_common.cc), and what that provides to the platform
// files. Nothing above src/platform includes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/sys.h"

namespace mcrecipe::platform {

/// Hands `text` to standard output in one write request, continued while less than all of it was
/// taken; what goes wrong is not reported. PrintLine's platform part.
void WriteStandardOutput(std::string_view text);
/// The same for standard error.
void WriteStandardError(std::string_view text);

/// The reason for an error number: "no such file or directory", or the number for one we do not
/// name, in the same style.
std::string ReasonText(int error);

/// Creates the one directory `path` with `mode` (before the umask; Windows has none).
int MakeDirectory(const std::string& path, unsigned mode);

/// Whether `path` names a directory, following symbolic links.
bool IsDirectory(const std::string& path);

/// The number of this process, unique among those running.
std::int64_t ProcessNumber();

/// The name of the temporary file beside a recipe file whose directory is `prefix`, for the
/// attempt-th try: ".mcrecipe-PID.tmp", then ".mcrecipe-PID-N.tmp". Neither the game nor a
/// deletion takes it for a recipe.
std::string TemporaryName(const std::string& prefix, int attempt);

/// "" for a name in the current directory, else everything up to and including the last
/// separator.
std::string DirectoryPrefix(const std::string& path);

/// What every platform's file system answers alike, from the functions above.
class PlatformFileSystem : public FileSystem {
 public:
  std::string_view PathSeparators() const final { return platform::PathSeparators(); }
  std::string DirectoryPrefix(const std::string& path) const final {
    return platform::DirectoryPrefix(path);
  }
  std::string TemporaryName(const std::string& prefix, int attempt) const final {
    return platform::TemporaryName(prefix, attempt);
  }
};

}  // namespace mcrecipe::platform
