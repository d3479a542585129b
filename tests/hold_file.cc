// Test-only, for the Windows build under Wine: holds a file open as another program would (an
// editor, a virus scanner), sharing its deletion or sharing nothing, until its standard input
// ends; "held" on standard output says that it holds the file.
// Usage: hold_file.exe PATH delete|none
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) return 125;
  const DWORD share = std::strcmp(argv[2], "delete") == 0
                          ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                          : 0;
  const HANDLE file = ::CreateFileA(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::puts("held");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  ::CloseHandle(file);
  return 0;
}
