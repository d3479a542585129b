#include "platform/sys.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// windows.h renames these to their wide forms; here they are the tool's own functions.
#undef RemoveDirectory
#undef ReplaceFile

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/text.h"

// The C runtime's own parse of the command line into UTF-16 arguments: the one that its wide
// start-up hands to wmain. msvcrt.dll exports it; no public header declares it.
struct StartupInfo {
  int newMode;
};
extern "C" __declspec(dllimport) int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env,
                                                    int expandWildcards, StartupInfo* info);

namespace mcrecipe::platform {
namespace {

// Quotas are reported with this number, which mingw-w64's headers do not name.
constexpr int DiskQuotaExceeded = 1295;

// Errors are the numbers GetLastError gives; 0 is success, as on every platform.
int LastError() { return static_cast<int>(::GetLastError()); }

std::wstring Wide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(
      static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
      L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// Unpaired surrogates, which UTF-8 cannot hold, become U+FFFD.
std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::string text(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                  nullptr, 0, nullptr, nullptr)),
                   '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
  return text;
}

// Hands the whole text to `file`, continuing while it takes less than all of it.
int WriteAll(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, text.data(), chunk, &written, nullptr)) return LastError();
    if (written == 0) return ERROR_WRITE_FAULT;  // taking nothing would loop forever
    text.remove_prefix(written);
  }
  return 0;
}

// A console shows UTF-16; the same line, converted, in one request.
void ShowOnConsole(HANDLE console, std::string_view text) {
  std::wstring wide = Wide(text);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!::WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written,
                         nullptr) ||
        written == 0) {
      return;
    }
    rest.remove_prefix(written);
  }
}

int Close(HANDLE file) { return ::CloseHandle(file) ? 0 : LastError(); }

}  // namespace

std::span<char*> Arguments(int, char**) {
  int argc = 0;
  wchar_t** wargv = nullptr;
  wchar_t** wenv = nullptr;
  StartupInfo info{};
  if (__wgetmainargs(&argc, &wargv, &wenv, 0, &info) != 0) std::abort();
  // Lives as long as the process: the argument list outlives everything that views it.
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  texts.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) texts.push_back(Utf8(wargv[i]));
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return {pointers.data(), texts.size()};
}

void WriteStandardOutput(std::string_view text) {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  if (::GetConsoleMode(out, &mode)) {
    ShowOnConsole(out, text);
  } else {
    WriteAll(out, text);
  }
}

void Exit(ExitStatus status) { ::ExitProcess(static_cast<UINT>(status)); }

std::string ReasonText(int error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return "no such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED: return "permission denied";
    case ERROR_PRIVILEGE_NOT_HELD: return "operation not permitted";
    case ERROR_DIRECTORY: return "not a directory";
    case ERROR_DIR_NOT_EMPTY: return "directory not empty";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return "file exists";
    case ERROR_WRITE_PROTECT: return "read-only file system";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY: return "resource busy";
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return "file name too long";
    case ERROR_CANT_RESOLVE_FILENAME: return "too many levels of symbolic links";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "no space left on device";
    case DiskQuotaExceeded: return "disc quota exceeded";
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return "input/output error";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER: return "invalid argument";
    case ERROR_INVALID_HANDLE: return "bad file descriptor";
    case ERROR_FILE_TOO_LARGE: return "file too large";
    case ERROR_TOO_MANY_OPEN_FILES: return "too many open files";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "cannot allocate memory";
    case ERROR_TOO_MANY_LINKS: return "too many links";
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST: return "no such device";
    case ERROR_NOT_SAME_DEVICE: return "invalid cross-device link";
    case ERROR_NOT_SUPPORTED: return "operation not supported";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return "broken pipe";
    default: return "error " + FormatInteger(error);
  }
}

bool IsMissing(int error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_DRIVE;
}

bool IsNotADirectory(int error) { return error == ERROR_DIRECTORY; }

// Windows raises no signal for a write to a closed pipe; the write fails, and is not reported.
void IgnoreBrokenPipe() {}

int QueryStatus(const std::string& path) {
  return ::GetFileAttributesW(Wide(path).c_str()) == INVALID_FILE_ATTRIBUTES ? LastError() : 0;
}

int MakeDirectory(const std::string& path, unsigned) {
  return ::CreateDirectoryW(Wide(path).c_str(), nullptr) ? 0 : LastError();
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::int64_t ProcessNumber() { return ::GetCurrentProcessId(); }

int ChangeDirectory(const std::string& path) {
  return ::SetCurrentDirectoryW(Wide(path).c_str()) ? 0 : LastError();
}

// Replacing a recipe file whole, with a named temporary file beside it: Windows has no unnamed
// files. One unit owns the temporary file's life.
namespace {

constexpr int MaxTemporaryNames = 100;
constexpr DWORD RenameAttempts = 20;  // 5 ms more each time: about a second in all

FileFailure Opening(std::string_view operation, int error) {
  return {FileFailure::Opening, operation, error};
}
FileFailure Writing(std::string_view operation, int error) {
  return {FileFailure::Writing, operation, error};
}

// The existing file, opened for writing as the tool has always opened it, which also tests that
// the user may write it; others may go on reading it meanwhile. A file that does not exist leaves
// `file` invalid and is no failure.
int OpenExisting(const std::wstring& path, HANDLE& file) {
  file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) return 0;
  const int error = LastError();
  return IsMissing(error) ? 0 : error;
}

// Replacing these would change what their other names, the device behind them, or the link's
// target see. A link is written through, in place.
bool IsReplaceable(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  return ::GetFileType(file) == FILE_TYPE_DISK &&
         ::GetFileInformationByHandle(file, &information) && information.nNumberOfLinks == 1 &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

FileFailure WriteInPlace(HANDLE file, std::string_view text) {
  if (::GetFileType(file) == FILE_TYPE_DISK && !::SetEndOfFile(file)) {
    const int error = LastError();
    ::CloseHandle(file);
    return Opening("truncate", error);
  }
  const int writeError = WriteAll(file, text);
  const int closeError = Close(file);
  if (writeError != 0) return Writing("write", writeError);
  if (closeError != 0) return Writing("close", closeError);
  return {};
}

// Creates the temporary file exclusively; a name that a killed run left behind is passed over.
int CreateTemporary(const std::string& prefix, HANDLE& file, std::wstring& name) {
  for (int attempt = 0; attempt < MaxTemporaryNames; ++attempt) {
    name = Wide(TemporaryName(prefix, attempt));
    file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (file != INVALID_HANDLE_VALUE) return 0;
    if (LastError() != ERROR_FILE_EXISTS) return LastError();
  }
  return ERROR_FILE_EXISTS;
}

FileFailure Discarded(const std::wstring& name, FileFailure failure) {
  ::DeleteFileW(name.c_str());
  return failure;
}

// A rename that replaces the target: readers see the old file or the new one, never a part.
// Windows refuses it while another process has the target open, as a second run, a virus
// scanner or an indexer does for a moment; so a refusal is tried again, for about a second.
int RenameOver(const std::wstring& from, const std::wstring& to) {
  for (DWORD attempt = 1;; ++attempt) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return 0;
    const int error = LastError();
    const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                      error == ERROR_LOCK_VIOLATION;
    if (!held || attempt == RenameAttempts) return error;
    ::Sleep(attempt * 5);
  }
}

}  // namespace

FileFailure ReplaceFile(const std::string& path, std::string_view text, unsigned) {
  const std::wstring target = Wide(path);
  HANDLE existing = INVALID_HANDLE_VALUE;
  if (const int error = OpenExisting(target, existing)) return Opening("open", error);
  const bool replacing = existing != INVALID_HANDLE_VALUE;
  if (replacing && !IsReplaceable(existing)) return WriteInPlace(existing, text);

  HANDLE temporary = INVALID_HANDLE_VALUE;
  std::wstring name;
  if (const int error = CreateTemporary(DirectoryPrefix(path), temporary, name)) {
    // A file the user may write, in a directory where no temporary file can be made, is
    // written as it always was.
    if (replacing && error == ERROR_ACCESS_DENIED) return WriteInPlace(existing, text);
    if (replacing) ::CloseHandle(existing);
    return Opening("open", error);
  }
  if (replacing) ::CloseHandle(existing);
  if (const int error = WriteAll(temporary, text)) {
    ::CloseHandle(temporary);
    return Discarded(name, Writing("write", error));
  }
  if (const int error = Close(temporary)) return Discarded(name, Writing("close", error));
  if (const int error = RenameOver(name, target)) return Discarded(name, Writing("rename", error));
  return {};
}

int Unlink(const std::string& path) { return ::DeleteFileW(Wide(path).c_str()) ? 0 : LastError(); }

int RemoveDirectory(const std::string& path) {
  return ::RemoveDirectoryW(Wide(path).c_str()) ? 0 : LastError();
}

}  // namespace mcrecipe::platform
