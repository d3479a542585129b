// Giving a file a new text whole or not at all, as git's lockfile does: look at the file, decide
// how it may be given the text, hold a temporary file beside it, write that, and commit it by a
// rename over the file or roll it back. The steps and every decision live here, once; the
// platforms supply the primitives of platform/file_system.h, and differ only in what those answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace mcrecipe::replace {

// The replacement's vocabulary, which a scripted file system speaks too.
using platform::ErrorKind;
using platform::FileFacts;
using platform::FileHandle;
using platform::FileIdentity;
using platform::FileSystem;
using platform::NoFile;

/// The step of a replacement that failed. Up to Truncate the file holds its old text (or is still
/// absent); from Write on, a file written in place may hold part of the new one.
enum class ReplaceStep {
  Open,
  Inspect,
  Lock,
  Reserve,
  Truncate,
  CreateTemporary,
  CarryMetadata,
  Write,
  Name,
  Close,
  Rename,
  Claim  // a new file's name, where something stands already
};

struct ReplaceFailure {
  ReplaceStep step;
  int error;
};

/// Gives the file at `path` exactly `text`. A new file gets `newFileMode`, less the umask (or as
/// the folder's default ACL says). An existing file is replaced by a temporary file that has been
/// given all of its metadata; only where a replacement would change what others see, or cannot
/// carry the metadata over, is it written in place: a file with other hard links, one that is not
/// a regular file, one that is a mount point, one whose metadata cannot all be carried over, and
/// one in a folder where no temporary file can be made or renamed. Written in place, it is locked
/// against other runs and its room reserved before its old text is cut. Nothing on success.
std::optional<ReplaceFailure> ReplaceFileText(FileSystem& files, const std::string& path,
                                              std::string_view text, unsigned newFileMode);

/// Gives a new file at `path` exactly `text`, as a new file above is given it, but only ever
/// names it where nothing stands: where something does (a file, a folder, a link), the failure is
/// at step Claim with the platform's Exists error, and nothing is changed.
std::optional<ReplaceFailure> CreateFileText(FileSystem& files, const std::string& path,
                                             std::string_view text, unsigned newFileMode);

}  // namespace mcrecipe::replace
