// The batch command: a list of command lines, every one read and tested before any is carried out.
#pragma once

#include <optional>
#include <string_view>

#include "file/create/release.h"

namespace mcrecipe {

/// Reads the batch file `file` ("-" for standard input) and tests each of its lines as a run of
/// that line alone would, then carries them out in order, each from the directory the batch
/// started in; a line without its own release option takes `format`. The first failure prints its
/// message with "FILE:LINE: " before it and ends the process with ExitFailure; a line that fails
/// its test stops the batch before anything is done.
void RunBatch(std::string_view file, const std::optional<file::RecipeFormat>& format);

}  // namespace mcrecipe
