// Test-only, for the Windows build under Wine: runs a program with the rest of its own command
// line, as written, and writes the program's exit code to a file before it ends. Wine's process
// can crash on its way out after the program has ended (glibc's "Inconsistency detected by ld.so:
// dl-fini.c"), which loses the program's status; the file keeps it.
// Usage: wine_launch.exe STATUS_FILE PROGRAM [ARGUMENT...]
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The command line after its first `count` arguments, split as the C runtime splits it: a quote
// toggles quoting unless an odd number of backslashes stands before it.
const wchar_t* AfterArguments(const wchar_t* line, int count) {
  for (int i = 0; i < count; ++i) {
    while (IsBlank(*line)) ++line;
    bool quoted = false;
    while (*line != L'\0' && (quoted || !IsBlank(*line))) {
      int backslashes = 0;
      while (*line == L'\\') {
        ++backslashes;
        ++line;
      }
      if (*line == L'"' && backslashes % 2 == 0) quoted = !quoted;
      if (*line != L'\0') ++line;
    }
  }
  while (IsBlank(*line)) ++line;
  return line;
}

void Inheritable(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
    ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 3) return 125;
  std::wstring command = AfterArguments(::GetCommandLineW(), 2);
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    Inheritable(which);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return 126;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  if (!::GetExitCodeProcess(process.hProcess, &code)) return 126;
  FILE* status = ::_wfopen(argv[1], L"w");
  if (status == nullptr || std::fprintf(status, "%lu\n", code) < 0 || std::fclose(status) != 0) {
    return 126;
  }
  return static_cast<int>(code);
}
