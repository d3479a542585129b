// The batch command: a list of command lines, every one read and tested before any is carried out.
#pragma once

#include "cli/command.h"
#include "platform/file_system.h"

namespace mcrecipe {

/// Reads the batch file (`-` for standard input) and tests each of its lines as a run of that
/// line alone would, then carries them out in order, each from the directory the batch started
/// in; a line without its own release takes the batch's format. The first failure prints its
/// message with "FILE:LINE: " before it and ends the process with ExitFailure; a line that fails
/// its test stops the batch before anything is done.
void RunBatch(platform::FileSystem& files, const BatchRequest& batch);

}  // namespace mcrecipe
