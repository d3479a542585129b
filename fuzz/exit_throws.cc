// The fuzz build's way to end the process: an exception that the fuzzer catches, so that one
// process runs the create command again and again.
#include "exit_requested.h"

namespace mcrecipe::platform {

void Exit(ExitStatus status) { throw ExitRequested{status}; }

}  // namespace mcrecipe::platform
