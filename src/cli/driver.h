// The entry into the tool: one command line, from its options to its exit status.
#pragma once

#include <span>

#include "platform/file_system.h"

namespace mcrecipe {

/// Runs one command line against `files` and ends the process. `args` is the argument list as
/// the process received it (entry 0 the invocation name); it is shortened in place, and every
/// text that the tool keeps is a view of it, so that a long list is never copied.
[[noreturn]] void RunDriver(std::span<char*> args, platform::FileSystem& files);

}  // namespace mcrecipe
