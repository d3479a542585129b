// The batch command: a list of command lines, every one read and tested before any is carried out.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "platform/file_system.h"

namespace mcrecipe {

/// Whether the command of `args` (options taken out) is a batch that names its file.
bool NamesBatchFile(std::span<char* const> args);

/// The bytes of the batch file `file` (`-` for standard input), each line ended by a line feed,
/// the last one too. A failure prints its message and ends the process with ExitFailure.
std::string ReadBatchFile(platform::FileSystem& files, std::string_view file);

/// Tests each line of the batch `bytes` as a run of that line alone would, then carries them out
/// in order, each from the directory the batch started in; a line without its own release takes
/// the batch's format. The first failure prints its message with "FILE:LINE: " before it and ends
/// the process with ExitFailure; a line that fails its test stops the batch before anything is
/// done.
void RunBatch(platform::FileSystem& files, const BatchRequest& batch, std::string& bytes);

}  // namespace mcrecipe
