// Ending the process on Windows: at once, with nothing registered for clean-up run.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/sys.h"

namespace mcrecipe::platform {

void Exit(ExitStatus status) { ::ExitProcess(static_cast<UINT>(status)); }

}  // namespace mcrecipe::platform
