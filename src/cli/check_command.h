// The check command: every recipe file of a data pack read and held against the releases that
// the command line or the pack names, one line for each finding.
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/release_choice.h"
#include "platform/file_system.h"

namespace mcrecipe {

struct CheckRequest {
  std::string_view pack;
  ReleaseChoice release;  // None: the pack's own pack.mcmeta names them
  // The working directory that the command line named, so that each file is shown as a path from
  // where the command was typed; empty for none.
  std::string_view typedFrom;
};

/// Prints one line for each finding in the pack's recipe files, `FILE:LINE:COLUMN: message`
/// (`FILE: message` for a file or link that could not be read), then "N files, M findings";
/// returns M. A pack whose releases cannot be told prints its message and ends the process with
/// ExitFailure.
std::size_t RunCheck(platform::FileSystem& files, const CheckRequest& request);

/// RunCheck, ending the process with ExitFailure where it found anything.
void CarryOut(platform::FileSystem& files, const CheckRequest& request);

}  // namespace mcrecipe
