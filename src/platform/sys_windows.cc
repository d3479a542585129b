#include "platform/sys_internal.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/text.h"

// The C runtime's own parse of the command line into UTF-16 arguments: the one that its wide
// start-up hands to wmain. msvcrt.dll exports it; no public header declares it.
struct StartupInfo {
  int newMode;
};
extern "C" __declspec(dllimport) int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env,
                                                    int expandWildcards, StartupInfo* info);

namespace mcrecipe::platform {
namespace {

// Numbers that mingw-w64's headers do not name: a quota, a folder where a file must be, and a
// link that a call would not follow.
constexpr int DiskQuotaExceeded = 1295;
constexpr int DirectoryNotSupported = 336;
constexpr int StoppedOnSymlink = 681;
// The tool's own error numbers, with the bit that Windows leaves to applications.
constexpr int ReservedDeviceName = 0x20000001;
constexpr int FolderInTheWay = 0x20000002;
constexpr int ReadOnlyAttribute = 0x20000003;
constexpr int MarkedForDeletion = 0x20000004;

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
int ShowOnConsole(HANDLE console, std::string_view text) {
  std::wstring wide = Wide(text);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!::WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written,
                         nullptr)) {
      return LastError();
    }
    if (written == 0) return ERROR_WRITE_FAULT;
    rest.remove_prefix(written);
  }
  return 0;
}

int Close(HANDLE file) { return ::CloseHandle(file) ? 0 : LastError(); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

// The number of a COM or LPT port: 1 to 9, or the superscripts ¹ ² ³, which Windows reserves alike.
bool IsPortNumber(std::string_view number) {
  return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\u00b9" ||
         number == "\u00b2" || number == "\u00b3";
}

// Windows reads these as devices in any folder, in any case, with any extension and with a colon
// after them.
bool IsDeviceName(std::string_view name) {
  name = name.substr(0, name.find_first_of(".:"));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  const std::string lower = LowerAscii(name);
  for (const char* device : {"con", "prn", "aux", "nul", "conin$", "conout$"}) {
    if (lower == device) return true;
  }
  return (lower.starts_with("com") || lower.starts_with("lpt")) &&
         IsPortNumber(std::string_view(lower).substr(3));
}

// The components of a path in order; a run of separators is one.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> components;
  text::ForEachComponent(path, PathSeparators(), [&](std::size_t start, std::size_t end) {
    components.push_back(path.substr(start, end - start));
  });
  return components;
}

bool IsDrive(std::string_view component) {
  return component.size() == 2 && IsAsciiLetter(component[0]) && component[1] == ':';
}

// How many of the first components name where a path starts rather than a folder on it: a drive
// ("C:\"), a share ("\\server\share\"), or either behind the prefix "\\?\" or "\\.\"; 0 for a
// relative path. The rest of the namespace behind those prefixes names devices, not files: -1.
int RootComponents(std::string_view path, const std::vector<std::string_view>& components) {
  if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) {
    return !components.empty() && IsDrive(components[0]) && !IsSeparator(path[0]) ? 1 : 0;
  }
  if (components.empty() || (components[0] != "?" && components[0] != ".")) return 2;
  if (components.size() < 2 || IsDrive(components[1])) return 2;
  return LowerAscii(components[1]) == "unc" ? 4 : -1;
}

// The leading part of a longer path that names no folder to make: "\\?", "\\server\share".
bool IsRootOnly(std::string_view path) {
  const std::vector<std::string_view> components = Components(path);
  const int root = RootComponents(path, components);
  return root > 0 && static_cast<int>(components.size()) <= root;
}

enum class Colons { Allowed, Refused };

// A path that Windows would read as another place than the folders and the file it names: a
// device among its components, the device namespace, or, where colons are refused, a path relative
// to another drive's current folder ("c:x") or a stream of a file ("x:y").
int CheckPlace(std::string_view path, Colons colons) {
  const std::vector<std::string_view> components = Components(path);
  const int root = RootComponents(path, components);
  if (root < 0) return ERROR_INVALID_NAME;
  for (std::size_t i = static_cast<std::size_t>(root); i < components.size(); ++i) {
    std::string_view component = components[i];
    if (component.find(':') != std::string_view::npos) {
      if (colons == Colons::Refused) return ERROR_INVALID_NAME;
      if (i == 0 && component.size() > 2 && IsDrive(component.substr(0, 2))) {
        component.remove_prefix(2);  // a folder relative to a drive's current one
      }
    }
    if (IsDeviceName(component)) return ReservedDeviceName;
  }
  return 0;
}

// Windows keeps such a file from being written, replaced and deleted, whoever asks; a folder's
// read-only attribute means nothing of the kind.
bool IsReadOnlyFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

int CheckRecipeName(std::string_view path) { return CheckPlace(path, Colons::Refused); }
int CheckFolder(std::string_view path) { return CheckPlace(path, Colons::Allowed); }

// The errors that a look at the recipe file meets most first: a new one's open meets
// ERROR_FILE_NOT_FOUND.
constexpr ErrorMeaning ErrorTable[] = {
    {ERROR_FILE_NOT_FOUND, ErrorKind::Missing, "no such file or directory"},
    {ERROR_PATH_NOT_FOUND, ErrorKind::Missing, "no such file or directory"},
    {ERROR_INVALID_DRIVE, ErrorKind::Missing, "no such file or directory"},
    {ERROR_FILE_EXISTS, ErrorKind::Exists, "file exists"},
    {ERROR_ALREADY_EXISTS, ErrorKind::Exists, "file exists"},
    {ERROR_NOT_SUPPORTED, ErrorKind::Unsupported, "operation not supported"},
    {ERROR_ACCESS_DENIED, ErrorKind::Refused, "permission denied"},
    {ERROR_WRITE_PROTECT, ErrorKind::Refused, "read-only file system"},
    {ERROR_BAD_NETPATH, ErrorKind::Other, "no such file or directory"},
    {ERROR_BAD_NET_NAME, ErrorKind::Other, "no such file or directory"},
    {ERROR_REM_NOT_LIST, ErrorKind::Other, "no such file or directory"},
    {ERROR_NETWORK_ACCESS_DENIED, ErrorKind::Other, "permission denied"},
    {ERROR_CANT_ACCESS_FILE, ErrorKind::Other, "permission denied"},
    {ERROR_LOGON_FAILURE, ErrorKind::Other, "permission denied"},
    {ERROR_PRIVILEGE_NOT_HELD, ErrorKind::Other, "operation not permitted"},
    {ReadOnlyAttribute, ErrorKind::Other, "read-only attribute set"},
    {ERROR_FILE_READ_ONLY, ErrorKind::Other, "read-only attribute set"},
    {MarkedForDeletion, ErrorKind::MarkedForDeletion, "marked for deletion, held open elsewhere"},
    {ERROR_DELETE_PENDING, ErrorKind::Other, "marked for deletion, held open elsewhere"},
    {ERROR_DIRECTORY, ErrorKind::NotADirectory, "not a directory"},
    {FolderInTheWay, ErrorKind::Other, "is a directory"},
    {DirectoryNotSupported, ErrorKind::Other, "is a directory"},
    {ReservedDeviceName, ErrorKind::Other, "reserved device name"},
    {ERROR_DIR_NOT_EMPTY, ErrorKind::Other, "directory not empty"},
    {ERROR_SHARING_VIOLATION, ErrorKind::Other, "resource busy"},
    {ERROR_LOCK_VIOLATION, ErrorKind::Other, "resource busy"},
    {ERROR_BUSY, ErrorKind::Other, "resource busy"},
    {ERROR_PATH_BUSY, ErrorKind::Other, "resource busy"},
    {ERROR_CURRENT_DIRECTORY, ErrorKind::Other, "resource busy"},
    {ERROR_USER_MAPPED_FILE, ErrorKind::Other, "resource busy"},
    {ERROR_NETWORK_BUSY, ErrorKind::Other, "resource busy"},
    {ERROR_FILENAME_EXCED_RANGE, ErrorKind::Other, "file name too long"},
    {ERROR_BUFFER_OVERFLOW, ErrorKind::Other, "file name too long"},
    {ERROR_CANT_RESOLVE_FILENAME, ErrorKind::Other, "too many levels of symbolic links"},
    {StoppedOnSymlink, ErrorKind::Other, "too many levels of symbolic links"},
    {ERROR_DISK_FULL, ErrorKind::Other, "no space left on device"},
    {ERROR_HANDLE_DISK_FULL, ErrorKind::Other, "no space left on device"},
    {DiskQuotaExceeded, ErrorKind::Other, "disc quota exceeded"},
    {ERROR_CRC, ErrorKind::Other, "input/output error"},
    {ERROR_GEN_FAILURE, ErrorKind::Other, "input/output error"},
    {ERROR_IO_DEVICE, ErrorKind::Other, "input/output error"},
    {ERROR_READ_FAULT, ErrorKind::Other, "input/output error"},
    {ERROR_WRITE_FAULT, ErrorKind::Other, "input/output error"},
    {ERROR_SEEK, ErrorKind::Other, "input/output error"},
    {ERROR_SECTOR_NOT_FOUND, ErrorKind::Other, "input/output error"},
    {ERROR_NOT_DOS_DISK, ErrorKind::Other, "input/output error"},
    {ERROR_UNEXP_NET_ERR, ErrorKind::Other, "input/output error"},
    {ERROR_BAD_NET_RESP, ErrorKind::Other, "input/output error"},
    {ERROR_NETNAME_DELETED, ErrorKind::Other, "input/output error"},
    {ERROR_SEM_TIMEOUT, ErrorKind::Other, "input/output error"},
    {ERROR_INVALID_NAME, ErrorKind::Other, "invalid argument"},
    {ERROR_BAD_PATHNAME, ErrorKind::Other, "invalid argument"},
    {ERROR_INVALID_PARAMETER, ErrorKind::Other, "invalid argument"},
    {ERROR_INVALID_ACCESS, ErrorKind::Other, "invalid argument"},
    {ERROR_INVALID_REPARSE_DATA, ErrorKind::Other, "invalid argument"},
    {ERROR_INVALID_HANDLE, ErrorKind::Other, "bad file descriptor"},
    {ERROR_NOACCESS, ErrorKind::Other, "bad address"},
    {ERROR_FILE_TOO_LARGE, ErrorKind::Other, "file too large"},
    {ERROR_TOO_MANY_OPEN_FILES, ErrorKind::Other, "too many open files"},
    {ERROR_NOT_ENOUGH_MEMORY, ErrorKind::Other, "cannot allocate memory"},
    {ERROR_OUTOFMEMORY, ErrorKind::Other, "cannot allocate memory"},
    {ERROR_NO_SYSTEM_RESOURCES, ErrorKind::Other, "cannot allocate memory"},
    {ERROR_WORKING_SET_QUOTA, ErrorKind::Other, "cannot allocate memory"},
    {ERROR_TOO_MANY_LINKS, ErrorKind::Other, "too many links"},
    {ERROR_NOT_READY, ErrorKind::Other, "no such device"},
    {ERROR_DEV_NOT_EXIST, ErrorKind::Other, "no such device"},
    {ERROR_BAD_DEV_TYPE, ErrorKind::Other, "no such device"},
    {ERROR_BAD_UNIT, ErrorKind::Other, "no such device"},
    {ERROR_BAD_DEVICE, ErrorKind::Other, "no such device"},
    {ERROR_NOT_SAME_DEVICE, ErrorKind::Other, "invalid cross-device link"},
    {ERROR_INVALID_FUNCTION, ErrorKind::Other, "operation not supported"},
    {ERROR_CALL_NOT_IMPLEMENTED, ErrorKind::Other, "operation not supported"},
    {ERROR_BROKEN_PIPE, ErrorKind::Other, "broken pipe"},
    {ERROR_NO_DATA, ErrorKind::Other, "broken pipe"},
};

}  // namespace

const std::span<const ErrorMeaning> ErrorMeanings = ErrorTable;
const std::string_view UnnamedError = "error ";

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

std::string EnvironmentVariable(const char* name) {
  const std::wstring wideName = Wide(name);
  std::wstring value(::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0), L'\0');
  if (value.empty()) return "";
  const DWORD size =
      ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
  if (size == 0 || size >= value.size()) return "";
  value.resize(size);
  return Utf8(value);
}

namespace {

int WriteStandardStream(DWORD stream, std::string_view text) {
  const HANDLE out = ::GetStdHandle(stream);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  DWORD mode = 0;
  return ::GetConsoleMode(out, &mode) ? ShowOnConsole(out, text) : WriteAll(out, text);
}

}  // namespace

int WriteStandardOutput(std::string_view text) {
  return WriteStandardStream(STD_OUTPUT_HANDLE, text);
}

void WriteStandardError(std::string_view text) {
  // Nothing is left to report a failing standard error on.
  static_cast<void>(WriteStandardStream(STD_ERROR_HANDLE, text));
}

// Windows raises no signal for a failed write; the write fails, and the failure is handled.
void IgnoreWriteSignals() {}

int QueryStatus(const std::string& path) {
  if (const int error = CheckFolder(path)) return error;
  return ::GetFileAttributesW(Wide(path).c_str()) == INVALID_FILE_ATTRIBUTES ? LastError() : 0;
}

int MakeDirectory(const std::string& path, unsigned) {
  if (const int error = CheckFolder(path)) return error;
  if (IsRootOnly(path)) return 0;  // nothing to make: the folders begin after it
  return ::CreateDirectoryW(Wide(path).c_str(), nullptr) ? 0 : LastError();
}

bool IsDirectory(const std::string& path) {
  if (CheckFolder(path) != 0) return false;
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string_view PathSeparators() { return "/\\"; }
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::int64_t ProcessNumber() { return ::GetCurrentProcessId(); }

int ChangeDirectory(const std::string& path) {
  if (const int error = CheckFolder(path)) return error;
  return ::SetCurrentDirectoryW(Wide(path).c_str()) ? 0 : LastError();
}

std::string CurrentDirectory() {
  std::wstring path(::GetCurrentDirectoryW(0, nullptr), L'\0');
  const DWORD size = ::GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
  if (size == 0 || size >= path.size()) return "";
  path.resize(size);
  return Utf8(path);
}

// The primitives of a replacement, on Windows: no unnamed files, no owner or permission bits, and
// a rename over a file that may be refused while another process holds it.
namespace {

constexpr DWORD HeldAttempts = 20;  // 5 ms more each time: about a second in all

// What an open answers while another process holds the file; a rename says "access denied" too.
enum class Holding { Opening, Renaming };

bool IsHeld(int error, Holding holding) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         (holding == Holding::Renaming && error == ERROR_ACCESS_DENIED);
}

// Windows refuses to open or rename over a file that another process holds open in a way that
// excludes it, as a second run, a virus scanner or an indexer does for a moment; so `attempt` is
// made again for about a second, and a file still held then is reported busy.
template <typename Attempt>
int RetryWhileHeld(Holding holding, Attempt attempt) {
  for (DWORD tries = 1;; ++tries) {
    const int error = attempt();
    if (!IsHeld(error, holding)) return error;
    if (tries == HeldAttempts) return ERROR_SHARING_VIOLATION;
    ::Sleep(tries * 5);
  }
}

HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle Handle(HANDLE file) { return reinterpret_cast<FileHandle>(file); }

// The path of the file that an open handle, reached through a link, is: "\\?\C:\..." as
// "C:\...".
std::string FinalPath(HANDLE file, const std::string& path) {
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size =
        ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    if (size == 0) return path;
    if (size < final.size()) {
      final.resize(size);
      break;
    }
    final.resize(size);
  }
  std::wstring_view view = final;
  if (view.starts_with(L"\\\\?\\UNC\\")) return "\\\\" + Utf8(view.substr(8));
  if (view.starts_with(L"\\\\?\\")) view.remove_prefix(4);
  return Utf8(view);
}

int IdentityOf(HANDLE file, FileIdentity& identity, BY_HANDLE_FILE_INFORMATION& information) {
  if (!::GetFileInformationByHandle(file, &information)) return LastError();
  identity = {information.dwVolumeSerialNumber,
              (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
  return 0;
}

// The temporary file that a console interrupt must not leave behind, and the lock under which
// it is named, made and renamed. Windows calls a console's interrupt handler on a thread of its
// own while the main one goes on, so the handler takes the lock for good: nothing is made or
// renamed after it has looked.
SRWLOCK temporaryLock = SRWLOCK_INIT;
std::wstring liveTemporary;  // empty while there is none

struct TemporaryLock {
  TemporaryLock() { ::AcquireSRWLockExclusive(&temporaryLock); }
  ~TemporaryLock() { ::ReleaseSRWLockExclusive(&temporaryLock); }
  TemporaryLock(const TemporaryLock&) = delete;
  TemporaryLock& operator=(const TemporaryLock&) = delete;
};

// Ctrl+C, Ctrl+Break, a closed console window, a logoff or a shutdown: the run ends as an
// interrupted console program ends, without its temporary file.
BOOL WINAPI EndWithoutTemporary(DWORD) {
  ::AcquireSRWLockExclusive(&temporaryLock);
  if (!liveTemporary.empty()) ::DeleteFileW(liveTemporary.c_str());
  ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

class WindowsFileSystem final : public PlatformFileSystem {
 public:
  int BusyError() const override { return ERROR_BUSY; }

  int OpenExisting(std::string& path, FileHandle& file) override {
    if (const int error = CheckRecipeName(path)) return error;
    const std::wstring wide = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FolderInTheWay;
    if (IsReadOnlyFile(attributes)) return ReadOnlyAttribute;
    // Others may go on reading, writing and replacing it meanwhile: a second run that holds it
    // while it writes its own text must not keep this one from replacing it.
    HANDLE opened = INVALID_HANDLE_VALUE;
    const int error = RetryWhileHeld(Holding::Opening, [&] {
      opened = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      return opened == INVALID_HANDLE_VALUE ? LastError() : 0;
    });
    if (error != 0) return error;
    file = Handle(opened);
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) path = FinalPath(opened, path);
    return 0;
  }

  int Inspect(FileHandle file, FileFacts& facts) override {
    BY_HANDLE_FILE_INFORMATION information{};
    if (const int error = IdentityOf(Handle(file), facts.identity, information)) return error;
    facts.regular = ::GetFileType(Handle(file)) == FILE_TYPE_DISK;
    facts.links = information.nNumberOfLinks;
    facts.mountPoint = false;
    return 0;
  }

  int Identify(const std::string& path, FileIdentity& identity) override {
    const HANDLE file =
        ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastError();
    BY_HANDLE_FILE_INFORMATION information{};
    const int error = IdentityOf(file, identity, information);
    ::CloseHandle(file);
    return error;
  }

  bool AllowsRenames(const std::string&) override { return true; }

  int CreateUnnamed(const std::string&, unsigned, FileHandle&) override {
    return ERROR_NOT_SUPPORTED;
  }

  int Name(FileHandle, const std::string&) override { return ERROR_NOT_SUPPORTED; }

  // Only temporary files are made by name here: OpenExisting has checked the recipe's own name.
  // Sharing its deletion alone lets an interrupt remove it while it is being written.
  int CreateNamed(const std::string& name, unsigned, FileHandle& file) override {
    const std::wstring wide = Wide(name);
    const TemporaryLock locked;
    const HANDLE created =
        ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) return LastError();
    file = Handle(created);
    return 0;
  }

  int Write(FileHandle file, std::string_view text) override {
    return WriteAll(Handle(file), text);
  }

  int Truncate(FileHandle file) override { return ::SetEndOfFile(Handle(file)) ? 0 : LastError(); }

  // Not locked: Windows' byte-range locks are mandatory, so a reader such as the game would fail.
  int Lock(FileHandle) override { return 0; }

  // Nothing claimed beforehand: a full disk or a quota is met by the write.
  int Reserve(FileHandle, std::uint64_t) override { return 0; }

  // Windows has no such flags; its attributes go with the rest of the metadata.
  int CarryFlags(FileHandle, FileHandle) override { return 0; }

  // The attributes (hidden, system, archive, …). Wine's ReplaceFileW would not carry them, and
  // MoveFileExW keeps those of the file moved.
  int CarryMetadata(FileHandle from, const FileFacts&, FileHandle to) override {
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(Handle(from), FileBasicInfo, &basic, sizeof basic)) {
      return LastError();
    }
    FILE_BASIC_INFO carried{};  // times of zero are left as they are
    carried.FileAttributes = basic.FileAttributes;
    if (!::SetFileInformationByHandle(Handle(to), FileBasicInfo, &carried, sizeof carried)) {
      return LastError();
    }
    return 0;
  }

  int Close(FileHandle file) override { return platform::Close(Handle(file)); }

  int Rename(const std::string& from, const std::string& to) override {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    // Locked for each try alone, so that an interrupt between two need not wait for the last.
    return RetryWhileHeld(Holding::Renaming, [&] {
      const TemporaryLock locked;
      return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0
                                                                                      : LastError();
    });
  }

  // Windows reaches no FIFO by a file name, and a device name never gets this far.
  ReadFailure ReadRegularFile(const std::string& path, std::string& bytes) override {
    return ReadWholeFile(path, bytes);
  }

  int RenameNew(const std::string& from, const std::string& to) override {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    return ::MoveFileExW(source.c_str(), target.c_str(), 0) ? 0 : LastError();
  }

  int Remove(const std::string& name) override {
    return ::DeleteFileW(Wide(name).c_str()) ? 0 : LastError();
  }

  void GuardTemporary(const std::string& name) override {
    std::wstring wide = Wide(name);
    if (!handlerSet_) handlerSet_ = ::SetConsoleCtrlHandler(EndWithoutTemporary, TRUE);
    const TemporaryLock locked;
    liveTemporary.swap(wide);
  }
  void TemporaryGone() override {
    const TemporaryLock locked;
    liveTemporary.clear();
  }

 private:
  bool handlerSet_ = false;
};

}  // namespace

FileSystem& SystemFileSystem() {
  static WindowsFileSystem files;
  return files;
}

int Unlink(const std::string& path) {
  if (const int error = CheckRecipeName(path)) return error;
  const std::wstring wide = Wide(path);
  if (IsReadOnlyFile(::GetFileAttributesW(wide.c_str()))) return ReadOnlyAttribute;
  const int error = RetryWhileHeld(Holding::Opening,
                                   [&] { return ::DeleteFileW(wide.c_str()) ? 0 : LastError(); });
  if (error != 0) return error;
  // A file that another program holds open, sharing its deletion, keeps its name until it is
  // closed; so far it is only marked.
  return KindOfError(QueryStatus(path)) == ErrorKind::Missing ? 0 : MarkedForDeletion;
}

int RemoveEmptyDirectory(const std::string& path) {
  if (const int error = CheckRecipeName(path)) return error;
  const std::wstring wide = Wide(path);
  return RetryWhileHeld(Holding::Opening,
                        [&] { return ::RemoveDirectoryW(wide.c_str()) ? 0 : LastError(); });
}

// Held without sharing deletion, the directory cannot be renamed or removed while the process
// holds it, so the path of the handle leads back to it.
int HoldDirectory(DirectoryHandle& held) {
  const HANDLE folder = ::CreateFileW(L".", FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return LastError();
  held = reinterpret_cast<DirectoryHandle>(folder);
  return 0;
}

int ReturnToDirectory(DirectoryHandle held) {
  const std::string path = FinalPath(reinterpret_cast<HANDLE>(held), "");
  if (path.empty()) return LastError();
  return ChangeDirectory(path);
}

void ReleaseDirectory(DirectoryHandle held) { Close(reinterpret_cast<HANDLE>(held)); }

int ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
  if (const int error = CheckFolder(path)) return error;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileExW(Wide(path + "\\*").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return LastError();
  int error = 0;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const DWORD attributes = found.dwFileAttributes;
    entries.push_back(
        {Utf8(name), (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? EntryType::Link
                     : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? EntryType::Directory
                                                                      : EntryType::File});
  } while (::FindNextFileW(search, &found));
  error = LastError();
  ::FindClose(search);
  return error == ERROR_NO_MORE_FILES ? 0 : error;
}

// A handle on the file or folder itself, which asks for no access, so that only its final path is
// read.
int ResolvePath(const std::string& path, std::string& resolved) {
  if (const int error = CheckFolder(path)) return error;
  const HANDLE target =
      ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (target == INVALID_HANDLE_VALUE) return LastError();
  resolved = FinalPath(target, "");
  const int error = resolved.empty() ? LastError() : 0;
  Close(target);
  return error;
}

namespace {

// Reads until the end; a pipe whose writer has gone has ended too.
int ReadAll(HANDLE file, std::string& bytes) {
  std::size_t used = 0;
  bytes.resize(std::size_t{64} * 1024);
  for (;;) {
    if (used == bytes.size()) bytes.resize(2 * bytes.size());
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - used, 1u << 30));
    DWORD got = 0;
    const int error = ::ReadFile(file, bytes.data() + used, chunk, &got, nullptr) ? 0 : LastError();
    used += got;
    if (error != 0 || got == 0) {
      bytes.resize(used);
      return error == ERROR_BROKEN_PIPE ? 0 : error;
    }
  }
}

}  // namespace

ReadFailure ReadWholeFile(const std::string& path, std::string& bytes) {
  const HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {"open", LastError()};
  const int error = ReadAll(file, bytes);
  Close(file);
  return {"read", error};
}

ReadFailure ReadStandardInput(std::string& bytes) {
  const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  if (in == nullptr || in == INVALID_HANDLE_VALUE) return {"read", ERROR_INVALID_HANDLE};
  return {"read", ReadAll(in, bytes)};
}

}  // namespace mcrecipe::platform
