// The entry into the tool: the working-directory option, the change into that directory, and the
// dispatch on the command.
#pragma once

#include <span>

namespace mcrecipe {

/// Runs one command line and ends the process. `args` is the argument list as the process received
/// it (entry 0 the invocation name); it is shortened in place, and every text that the tool keeps
/// is a view of it, so that a long list is never copied.
[[noreturn]] void RunDriver(std::span<char*> args);

}  // namespace mcrecipe
