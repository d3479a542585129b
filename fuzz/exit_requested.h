// In the in-process fuzz build, ending the process is turned into this exception (exit_throws.cc)
// so that one process can run the create command again and again.
#pragma once

#include "platform/sys.h"

namespace mcrecipe::platform {

struct ExitRequested {
  ExitStatus status;
};

}  // namespace mcrecipe::platform
