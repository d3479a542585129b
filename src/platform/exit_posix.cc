// Ending the process on Linux: at once, with nothing registered for clean-up run.
#include <unistd.h>

#include "platform/sys.h"

namespace mcrecipe::platform {

void Exit(ExitStatus status) { ::_exit(status); }

}  // namespace mcrecipe::platform
