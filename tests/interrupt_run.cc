// Test-only, for the Windows build under Wine: runs the tool on this console while it holds the
// recipe open without sharing its deletion, so that the tool's rename over it is tried again for
// about a second with its temporary file in place; once that file is there, sends the console a
// Ctrl+C, and prints "exit_code=X", the tool's exit code in hexadecimal (no blank: Wine's console
// shows one as a move of the cursor).
// Usage: interrupt_run.exe RECIPE TOOL [ARGUMENT...]   (arguments without blanks)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD TimeLimit = 60000;  // milliseconds, for each of the two waits

bool TemporaryExists() {
  WIN32_FIND_DATAA found;
  const HANDLE search = ::FindFirstFileA(".mcrecipe-*.tmp", &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 125;
  const HANDLE recipe = ::CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (recipe == INVALID_HANDLE_VALUE) return 125;
  std::string command;
  for (int i = 2; i < argc; ++i) command.append(i > 2 ? " " : "").append(argv[i]);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION tool{};
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &tool)) {
    return 126;
  }
  // Not before the tool starts: a program that ignores Ctrl+C passes that on to the ones it starts.
  ::SetConsoleCtrlHandler(nullptr, TRUE);
  const ULONGLONG start = ::GetTickCount64();
  while (!TemporaryExists() && ::WaitForSingleObject(tool.hProcess, 0) == WAIT_TIMEOUT &&
         ::GetTickCount64() - start < TimeLimit) {
    ::Sleep(1);
  }
  const bool interrupted = TemporaryExists() && ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  std::printf(interrupted ? "interrupted\n" : "not_interrupted=%lu\n", ::GetLastError());
  if (::WaitForSingleObject(tool.hProcess, TimeLimit) != WAIT_OBJECT_0) {
    ::TerminateProcess(tool.hProcess, 124);
    ::WaitForSingleObject(tool.hProcess, INFINITE);
  }
  DWORD code = 0;
  ::GetExitCodeProcess(tool.hProcess, &code);
  std::printf("exit_code=%lx\n", code);
  std::fflush(stdout);
  ::CloseHandle(recipe);
  return 0;
}
