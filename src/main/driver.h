// The entry into the tool: the working-directory option, the change into that directory, and the
// dispatch on the command.
#pragma once

#include <string_view>
#include <vector>

namespace mcrecipe {

/// Runs one command line (entry 0 the invocation name) and ends the process.
[[noreturn]] void RunDriver(std::vector<std::string_view> args);

}  // namespace mcrecipe
