#include "platform/sys_internal.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "replace/replace.h"

namespace mcrecipe::platform {
namespace {

namespace fs = std::filesystem;
using replace::ReplaceFailure;
using replace::ReplaceFileText;
using std::chrono::milliseconds;

// The tool's own numbers, which no Windows call returns.
enum : int {
  ReservedDeviceName = 0x20000001,
  FolderInTheWay,
  ReadOnlyAttribute,
  MarkedForDeletion
};

// Windows reports its own error numbers; the user reads the same reasons as on Linux. Every
// number that has a text of its own, so that no two texts can change places unseen.
TEST(ErrorTextTest, NamesOperationPathAndReason) {
  const std::pair<int, std::string> reasons[] = {
      {ERROR_FILE_NOT_FOUND, "no such file or directory"},
      {ERROR_PATH_NOT_FOUND, "no such file or directory"},
      {ERROR_INVALID_DRIVE, "no such file or directory"},
      {ERROR_BAD_NETPATH, "no such file or directory"},
      {ERROR_BAD_NET_NAME, "no such file or directory"},
      {ERROR_REM_NOT_LIST, "no such file or directory"},
      {ERROR_ACCESS_DENIED, "permission denied"},
      {ERROR_NETWORK_ACCESS_DENIED, "permission denied"},
      {ERROR_CANT_ACCESS_FILE, "permission denied"},
      {ERROR_LOGON_FAILURE, "permission denied"},
      {ERROR_PRIVILEGE_NOT_HELD, "operation not permitted"},
      {ReadOnlyAttribute, "read-only attribute set"},
      {ERROR_FILE_READ_ONLY, "read-only attribute set"},
      {MarkedForDeletion, "marked for deletion, held open elsewhere"},
      {ERROR_DELETE_PENDING, "marked for deletion, held open elsewhere"},
      {ERROR_DIRECTORY, "not a directory"},
      {FolderInTheWay, "is a directory"},
      {336, "is a directory"} /* ERROR_DIRECTORY_NOT_SUPPORTED */,
      {ReservedDeviceName, "reserved device name"},
      {ERROR_DIR_NOT_EMPTY, "directory not empty"},
      {ERROR_FILE_EXISTS, "file exists"},
      {ERROR_ALREADY_EXISTS, "file exists"},
      {ERROR_WRITE_PROTECT, "read-only file system"},
      {ERROR_SHARING_VIOLATION, "resource busy"},
      {ERROR_LOCK_VIOLATION, "resource busy"},
      {ERROR_BUSY, "resource busy"},
      {ERROR_PATH_BUSY, "resource busy"},
      {ERROR_CURRENT_DIRECTORY, "resource busy"},
      {ERROR_USER_MAPPED_FILE, "resource busy"},
      {ERROR_NETWORK_BUSY, "resource busy"},
      {ERROR_FILENAME_EXCED_RANGE, "file name too long"},
      {ERROR_BUFFER_OVERFLOW, "file name too long"},
      {ERROR_CANT_RESOLVE_FILENAME, "too many levels of symbolic links"},
      {681, "too many levels of symbolic links"} /* ERROR_STOPPED_ON_SYMLINK */,
      {ERROR_DISK_FULL, "no space left on device"},
      {ERROR_HANDLE_DISK_FULL, "no space left on device"},
      {1295, "disc quota exceeded"} /* ERROR_DISK_QUOTA_EXCEEDED */,
      {ERROR_CRC, "input/output error"},
      {ERROR_GEN_FAILURE, "input/output error"},
      {ERROR_IO_DEVICE, "input/output error"},
      {ERROR_READ_FAULT, "input/output error"},
      {ERROR_WRITE_FAULT, "input/output error"},
      {ERROR_SEEK, "input/output error"},
      {ERROR_SECTOR_NOT_FOUND, "input/output error"},
      {ERROR_NOT_DOS_DISK, "input/output error"},
      {ERROR_UNEXP_NET_ERR, "input/output error"},
      {ERROR_BAD_NET_RESP, "input/output error"},
      {ERROR_NETNAME_DELETED, "input/output error"},
      {ERROR_SEM_TIMEOUT, "input/output error"},
      {ERROR_INVALID_NAME, "invalid argument"},
      {ERROR_BAD_PATHNAME, "invalid argument"},
      {ERROR_INVALID_PARAMETER, "invalid argument"},
      {ERROR_INVALID_ACCESS, "invalid argument"},
      {ERROR_INVALID_REPARSE_DATA, "invalid argument"},
      {ERROR_INVALID_HANDLE, "bad file descriptor"},
      {ERROR_NOACCESS, "bad address"},
      {ERROR_FILE_TOO_LARGE, "file too large"},
      {ERROR_TOO_MANY_OPEN_FILES, "too many open files"},
      {ERROR_NOT_ENOUGH_MEMORY, "cannot allocate memory"},
      {ERROR_OUTOFMEMORY, "cannot allocate memory"},
      {ERROR_NO_SYSTEM_RESOURCES, "cannot allocate memory"},
      {ERROR_WORKING_SET_QUOTA, "cannot allocate memory"},
      {ERROR_TOO_MANY_LINKS, "too many links"},
      {ERROR_NOT_READY, "no such device"},
      {ERROR_DEV_NOT_EXIST, "no such device"},
      {ERROR_BAD_DEV_TYPE, "no such device"},
      {ERROR_BAD_UNIT, "no such device"},
      {ERROR_BAD_DEVICE, "no such device"},
      {ERROR_NOT_SAME_DEVICE, "invalid cross-device link"},
      {ERROR_NOT_SUPPORTED, "operation not supported"},
      {ERROR_INVALID_FUNCTION, "operation not supported"},
      {ERROR_CALL_NOT_IMPLEMENTED, "operation not supported"},
      {ERROR_BROKEN_PIPE, "broken pipe"},
      {ERROR_NO_DATA, "broken pipe"},
      {4242, "error 4242"},
  };
  for (const auto& [error, reason] : reasons) {
    EXPECT_EQ(ErrorText("remove", "a b/c.json", error), "remove a b/c.json: " + reason);
  }
}

TEST(ErrorKindTest, MissingAndNotADirectory) {
  EXPECT_TRUE(KindOfError(ERROR_FILE_NOT_FOUND) == ErrorKind::Missing);
  EXPECT_TRUE(KindOfError(ERROR_PATH_NOT_FOUND) == ErrorKind::Missing);
  EXPECT_FALSE(KindOfError(ERROR_ACCESS_DENIED) == ErrorKind::Missing);
  EXPECT_TRUE(KindOfError(ERROR_DIRECTORY) == ErrorKind::NotADirectory);
  EXPECT_FALSE(KindOfError(ERROR_FILE_NOT_FOUND) == ErrorKind::NotADirectory);
}

// What the layers above decide on, as on Linux: a kind that a number lacks or has wrongly sends a
// new file, a deletion or a replacement down the wrong way. Wine, run as root, reaches few of
// these numbers, so each is named here.
TEST(ErrorKindTest, EachNumberHasItsKind) {
  const std::pair<int, ErrorKind> kinds[] = {
      {0, ErrorKind::Other},
      {ERROR_FILE_NOT_FOUND, ErrorKind::Missing},
      {ERROR_PATH_NOT_FOUND, ErrorKind::Missing},
      {ERROR_INVALID_DRIVE, ErrorKind::Missing},
      {ERROR_FILE_EXISTS, ErrorKind::Exists},
      {ERROR_ALREADY_EXISTS, ErrorKind::Exists},
      {ERROR_NOT_SUPPORTED, ErrorKind::Unsupported},
      {ERROR_ACCESS_DENIED, ErrorKind::Refused},
      {ERROR_WRITE_PROTECT, ErrorKind::Refused},
      {ERROR_DIRECTORY, ErrorKind::NotADirectory},
      {MarkedForDeletion, ErrorKind::MarkedForDeletion},
      // Reasons of their own that must not take another kind's way.
      {ERROR_BAD_NETPATH, ErrorKind::Other},
      {ERROR_NETWORK_ACCESS_DENIED, ErrorKind::Other},
      {ReadOnlyAttribute, ErrorKind::Other},
      {ERROR_DELETE_PENDING, ErrorKind::Other},
      {ERROR_SHARING_VIOLATION, ErrorKind::Other},
      {ERROR_DISK_FULL, ErrorKind::Other},
      {4242, ErrorKind::Other},
  };
  for (const auto& [error, kind] : kinds) {
    EXPECT_EQ(SystemFileSystem().KindOf(error), kind) << ErrorText("call", "x", error);
  }
}

TEST(PathTest, BothSeparators) {
  EXPECT_EQ(DirectoryPrefix("a\\b/c.json"), "a\\b/");
  EXPECT_EQ(DirectoryPrefix("a\\c.json"), "a\\");
  EXPECT_EQ(DirectoryPrefix("c.json"), "");
}

// A name as the tool has it: UTF-8.
fs::path Utf8Path(std::string_view name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}

std::string Read(std::string_view name) {
  const fs::path path = Utf8Path(name);
  std::string text(fs::file_size(path), '\0');
  std::ifstream(path, std::ios::binary)
      .read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

void Write(std::string_view name, std::string_view text) {
  std::ofstream(Utf8Path(name), std::ios::binary) << text;
}

// Each test in a new folder of its own, entered: the primitives get the names that the tool gives
// them, relative to the working directory.
class WindowsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("mcrecipe-" + std::to_string(::GetCurrentProcessId()) + "-" + test->name());
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(home_);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(folder_);
  }
  // The folder as Windows writes it, with `prefix` before it ("\\?\", "\\.\").
  std::string Absolute(const std::string& prefix, const std::string& rest) const {
    return prefix + folder_.string() + "\\" + rest;
  }

  fs::path home_;
  fs::path folder_;
};

int OpenForReplacement(std::string path) {
  FileHandle file = NoFile;
  const int error = SystemFileSystem().OpenExisting(path, file);
  if (error == 0) SystemFileSystem().Close(file);
  return error;
}

// Windows reads these names as devices wherever they stand in a path; what opens them must not
// be reached. The Wine prefix of the tests sends every COM and LPT name to a path of its own where
// no file is, and its last test proves that nothing was made there.
TEST_F(WindowsFilesTest, DeviceNamesAreRefusedAsRecipesAndAsFolders) {
  for (const char* name :
       {"com1.json", "COM9.json", "lpt5.json", "COM\u00b9.json", "com\u00b2.json", "LPT\u00b3.json",
        "lpt\u00b9.x.json", "Nul .json", "aux", "CONIN$.json", "conout$", "sub/prn.json",
        "nul/x.json", "a\\con\\x.json", "\\\\?\\C:\\com2.json"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReasonText(OpenForReplacement(name)), "reserved device name");
    EXPECT_EQ(ReasonText(Unlink(name)), "reserved device name");
    EXPECT_EQ(ReasonText(RemoveEmptyDirectory(name)), "reserved device name");
  }
  for (const char* folder : {"nul", "con\\x", "COM\u00b3", "c:lpt1", "con:", "x/aux/y"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(ReasonText(QueryStatus(folder)), "reserved device name");
    EXPECT_EQ(ReasonText(ChangeDirectory(folder)), "reserved device name");
    EXPECT_FALSE(IsDirectory(folder));
    std::string failedPath;
    EXPECT_EQ(ReasonText(SystemFileSystem().MakeDirectories(folder, 0755, failedPath)),
              "reserved device name");
  }
  std::string failedPath;
  EXPECT_NE(SystemFileSystem().MakeDirectories("new/nul/sub", 0755, failedPath), 0);
  EXPECT_EQ(failedPath, "new/nul");
}

// Names that only look like devices are files like any other.
TEST_F(WindowsFilesTest, NamesNearDeviceNamesAreFiles) {
  for (const char* name : {"com10.json", "com0.json", "lpt.json", "comfy.json", "console.json",
                           "nul_.json", "com\u00b4.json", "aux-1.json", "conin.json"}) {
    SCOPED_TRACE(name);
    Write(name, "{}");
    EXPECT_EQ(OpenForReplacement(name), 0);
    EXPECT_EQ(Unlink(name), 0);
    EXPECT_FALSE(fs::exists(Utf8Path(name)));
  }
}

// The creation of missing folders starts after the path's root, in each of the forms that Windows
// writes one in; deletion takes them all like a drive's.
TEST_F(WindowsFilesTest, RootsOfEveryFormAreNotFoldersToMake) {
  for (const char* prefix : {"\\\\?\\", "\\\\.\\", ""}) {
    SCOPED_TRACE(prefix);
    const std::string sub = Absolute(prefix, "new\\sub");
    std::string failedPath;
    ASSERT_EQ(SystemFileSystem().MakeDirectories(sub, 0755, failedPath), 0) << failedPath;
    EXPECT_TRUE(fs::is_directory("new/sub"));
    Write("new/sub/x.json", "{}");
    EXPECT_EQ(Unlink(Absolute(prefix, "new\\sub\\x.json")), 0);
    EXPECT_FALSE(fs::exists("new/sub/x.json"));
    EXPECT_EQ(RemoveEmptyDirectory(sub), 0);
    EXPECT_EQ(RemoveEmptyDirectory(Absolute(prefix, "new")), 0);
  }
  // No server answers here: the first folder that creation tries is the one after the share.
  for (const char* share :
       {"\\\\nosuchserver\\share", "//nosuchserver/share", "\\\\?\\UNC\\nosuchserver\\share"}) {
    SCOPED_TRACE(share);
    std::string failedPath;
    EXPECT_NE(
        SystemFileSystem().MakeDirectories(std::string(share) + "\\new\\sub", 0755, failedPath), 0);
    EXPECT_EQ(failedPath, std::string(share) + "\\new");
  }
}

// Behind "\\?\" and "\\.\" stand devices, not files, unless a drive or a share follows.
TEST_F(WindowsFilesTest, DeviceNamespaceIsNoPlaceForRecipes) {
  for (const char* path : {"\\\\.\\COM1\\x.json", "\\\\?\\GLOBALROOT\\x.json",
                           "\\\\.\\PhysicalDrive0\\x.json", "\\\\.\\pipe\\x.json"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ReasonText(Unlink(path)), "invalid argument");
    EXPECT_EQ(ReasonText(OpenForReplacement(path)), "invalid argument");
    EXPECT_EQ(ReasonText(QueryStatus(path)), "invalid argument");
  }
}

// Holds a file open as another program would, sharing what `share` says, until released.
class HeldFile {
 public:
  HeldFile(const char* path, DWORD share)
      : handle_(::CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() { Release(); }
  bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE)
      ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
  }

 private:
  HANDLE handle_;
};

struct Timed {
  std::optional<int> error;  // none if the call had not returned within the limit
  milliseconds took{};
};

// Runs `call` on a thread of its own and waits at most `limit` for it, then releases `held`, so
// that a call that would wait for the file forever ends all the same and the test fails instead
// of hanging. `releaseAfter` lets the holder go earlier, as a program that closes the file would.
template <typename Call>
Timed CallWhileHeld(HeldFile& held, Call call, milliseconds limit,
                    std::optional<milliseconds> releaseAfter = {}) {
  std::promise<int> result;
  std::future<int> future = result.get_future();
  const auto start = std::chrono::steady_clock::now();
  std::thread caller([&] { result.set_value(call()); });
  if (releaseAfter) {
    std::this_thread::sleep_for(*releaseAfter);
    held.Release();
  }
  const bool returned = future.wait_for(limit) == std::future_status::ready;
  const auto took =
      std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
  held.Release();
  caller.join();
  return {returned ? std::optional<int>(future.get()) : std::nullopt, took};
}

// Both commands wait alike for a file that another program holds without sharing: about a
// second, then "resource busy"; a file let go meanwhile is taken.
TEST_F(WindowsFilesTest, HeldFileIsTriedAgainForAboutASecond) {
  const std::pair<const char*, int (*)(const char*)> commands[] = {
      {"--create", [](const char* name) { return OpenForReplacement(name); }},
      {"--delete", [](const char* name) { return Unlink(name); }},
  };
  for (const auto& [command, call] : commands) {
    SCOPED_TRACE(command);
    Write("x.json", "old");
    HeldFile held("x.json", 0);
    ASSERT_TRUE(held.Holds());
    const Timed busy = CallWhileHeld(
        held, [&] { return call("x.json"); }, milliseconds(8000));
    ASSERT_TRUE(busy.error) << "still waiting after " << busy.took.count() << " ms";
    EXPECT_EQ(ReasonText(*busy.error), "resource busy");
    EXPECT_GE(busy.took, milliseconds(500));
    EXPECT_EQ(Read("x.json"), "old");

    HeldFile briefly("x.json", 0);
    const Timed taken = CallWhileHeld(
        briefly, [&] { return call("x.json"); }, milliseconds(8000), milliseconds(200));
    EXPECT_EQ(taken.error, std::optional<int>(0));
  }
  EXPECT_FALSE(fs::exists("x.json"));
}

// A holder that shares deletion lets the file go, but its name stays until it closes it: the
// deletion says so rather than that the file is gone.
TEST_F(WindowsFilesTest, FileHeldSharingDeletionIsOnlyMarked) {
  Write("x.json", "old");
  HeldFile held("x.json", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_TRUE(held.Holds());
  const int error = Unlink("x.json");
  EXPECT_TRUE(KindOfError(error) == ErrorKind::MarkedForDeletion) << ReasonText(error);
  EXPECT_EQ(ErrorText("remove", "x.json", error),
            "remove x.json: marked for deletion, held open elsewhere");
  held.Release();
  EXPECT_FALSE(fs::exists("x.json"));
  EXPECT_FALSE(KindOfError(0) == ErrorKind::MarkedForDeletion);
  EXPECT_FALSE(KindOfError(ERROR_ACCESS_DENIED) == ErrorKind::MarkedForDeletion);
}

// Windows' own rule: the read-only attribute keeps a file from being written, replaced and
// deleted, whoever asks (Wine lets root write it).
TEST_F(WindowsFilesTest, ReadOnlyFileIsRefusedByBothCommands) {
  Write("x.json", "old");
  ASSERT_TRUE(::SetFileAttributesW(L"x.json", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(ReasonText(OpenForReplacement("x.json")), "read-only attribute set");
  const std::optional<ReplaceFailure> failure =
      ReplaceFileText(SystemFileSystem(), "x.json", "new", 0666);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->error, ReadOnlyAttribute);
  EXPECT_EQ(ReasonText(Unlink("x.json")), "read-only attribute set");
  EXPECT_EQ(Read("x.json"), "old");
}

// A folder's read-only attribute is no such rule on Windows: an empty one is removed. Only where
// the folder keeps the attribute does this say anything.
TEST_F(WindowsFilesTest, ReadOnlyFolderIsNoReadOnlyFile) {
  fs::create_directory("sub.json");
  ASSERT_TRUE(
      ::SetFileAttributesW(L"sub.json", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
  if ((::GetFileAttributesW(L"sub.json") & FILE_ATTRIBUTE_READONLY) == 0) {
    GTEST_SKIP() << "skipped: this system keeps no read-only folders";
  }
  EXPECT_NE(ReasonText(Unlink("sub.json")), "read-only attribute set");
}

// The system's own files, but for the first answer of CreateNamed, the one way to a temporary
// file on Windows; and whether the text went in by a rename.
class FirstTemporaryRefused final : public FileSystem {
 public:
  explicit FirstTemporaryRefused(int error) : error_(error) {}
  bool renamed = false;

  int CreateNamed(const std::string& name, unsigned mode, FileHandle& file) override {
    if (const int error = std::exchange(error_, 0)) return error;
    return real_.CreateNamed(name, mode, file);
  }
  int Rename(const std::string& from, const std::string& to) override {
    renamed = true;
    return real_.Rename(from, to);
  }
  ErrorKind KindOf(int error) const override { return real_.KindOf(error); }
  std::string_view PathSeparators() const override { return real_.PathSeparators(); }
  std::string TemporaryName(const std::string& prefix, int attempt) const override {
    return real_.TemporaryName(prefix, attempt);
  }
  int BusyError() const override { return real_.BusyError(); }
  int OpenExisting(std::string& path, FileHandle& file) override {
    return real_.OpenExisting(path, file);
  }
  int Inspect(FileHandle file, FileFacts& facts) override { return real_.Inspect(file, facts); }
  int Identify(const std::string& path, FileIdentity& identity) override {
    return real_.Identify(path, identity);
  }
  bool AllowsRenames(const std::string& prefix) override { return real_.AllowsRenames(prefix); }
  int CreateUnnamed(const std::string& prefix, unsigned mode, FileHandle& file) override {
    return real_.CreateUnnamed(prefix, mode, file);
  }
  int Name(FileHandle file, const std::string& name) override { return real_.Name(file, name); }
  int Write(FileHandle file, std::string_view text) override { return real_.Write(file, text); }
  int Truncate(FileHandle file) override { return real_.Truncate(file); }
  int Lock(FileHandle file) override { return real_.Lock(file); }
  int Reserve(FileHandle file, std::uint64_t size) override { return real_.Reserve(file, size); }
  int CarryFlags(FileHandle from, FileHandle to) override { return real_.CarryFlags(from, to); }
  int CarryMetadata(FileHandle from, const FileFacts& facts, FileHandle to) override {
    return real_.CarryMetadata(from, facts, to);
  }
  int Close(FileHandle file) override { return real_.Close(file); }
  int Remove(const std::string& name) override { return real_.Remove(name); }
  int Unlink(const std::string& path) override { return real_.Unlink(path); }
  int RemoveEmptyDirectory(const std::string& path) override {
    return real_.RemoveEmptyDirectory(path);
  }
  int QueryStatus(const std::string& path) override { return real_.QueryStatus(path); }
  int MakeDirectory(const std::string& path, unsigned mode) override {
    return real_.MakeDirectory(path, mode);
  }
  bool IsDirectory(const std::string& path) override { return real_.IsDirectory(path); }
  int ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) override {
    return real_.ListDirectory(path, entries);
  }
  int ResolvePath(const std::string& path, std::string& resolved) override {
    return real_.ResolvePath(path, resolved);
  }
  int ChangeDirectory(const std::string& path) override { return real_.ChangeDirectory(path); }
  int RenameNew(const std::string& from, const std::string& to) override {
    return real_.RenameNew(from, to);
  }
  void GuardTemporary(const std::string& name) override { real_.GuardTemporary(name); }
  void TemporaryGone() override { real_.TemporaryGone(); }
  std::string CurrentDirectory() override { return real_.CurrentDirectory(); }
  int HoldDirectory(DirectoryHandle& held) override { return real_.HoldDirectory(held); }
  int ReturnToDirectory(DirectoryHandle held) override { return real_.ReturnToDirectory(held); }
  void ReleaseDirectory(DirectoryHandle held) override { real_.ReleaseDirectory(held); }
  ReadFailure ReadWholeFile(const std::string& path, std::string& bytes) override {
    return real_.ReadWholeFile(path, bytes);
  }
  ReadFailure ReadStandardInput(std::string& bytes) override {
    return real_.ReadStandardInput(bytes);
  }
  ReadFailure ReadRegularFile(const std::string& path, std::string& bytes) override {
    return real_.ReadRegularFile(path, bytes);
  }

 private:
  int error_;
  FileSystem& real_ = SystemFileSystem();
};

// Where a kind decides the way: a folder that refuses a new file gets the text in place; a taken
// name is passed over for the next, and the file is replaced.
TEST_F(WindowsFilesTest, RefusedTemporaryFileTakesItsKindsWay) {
  const std::pair<int, bool> ways[] = {
      {ERROR_ACCESS_DENIED, false},
      {ERROR_WRITE_PROTECT, false},
      {ERROR_ALREADY_EXISTS, true},
      {ERROR_FILE_EXISTS, true},
  };
  for (const auto& [error, replaced] : ways) {
    SCOPED_TRACE(ReasonText(error));
    Write("x.json", "old");
    FirstTemporaryRefused files(error);
    const std::optional<ReplaceFailure> failure = ReplaceFileText(files, "x.json", "new", 0666);
    EXPECT_FALSE(failure) << ReasonText(failure->error);
    EXPECT_EQ(files.renamed, replaced);
    EXPECT_EQ(Read("x.json"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  }
}

// A file with a second name is written in place: nothing of its longer old text stays behind.
TEST_F(WindowsFilesTest, InPlaceWriteCutsTheOldTail) {
  Write("x.json", "an old text, longer than the new one");
  ASSERT_TRUE(::CreateHardLinkW(L"other.json", L"x.json", nullptr));
  const std::optional<ReplaceFailure> failure =
      ReplaceFileText(SystemFileSystem(), "x.json", "new", 0666);
  EXPECT_FALSE(failure) << ReasonText(failure->error);
  EXPECT_EQ(Read("x.json"), "new");
  EXPECT_EQ(Read("other.json"), "new");
}

// The tool's own hold of a recipe shares everything: another run may still read it, write it, and
// delete or replace it meanwhile.
TEST_F(WindowsFilesTest, OpenRecipeIsSharedWithOtherRuns) {
  Write("x.json", "old");
  std::string path = "x.json";
  FileHandle file = NoFile;
  ASSERT_EQ(SystemFileSystem().OpenExisting(path, file), 0);
  const HANDLE other = ::CreateFileW(L"x.json", GENERIC_READ | GENERIC_WRITE | DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const int error = other == INVALID_HANDLE_VALUE ? static_cast<int>(::GetLastError()) : 0;
  EXPECT_EQ(error, 0) << ReasonText(error);
  if (other != INVALID_HANDLE_VALUE) ::CloseHandle(other);
  SystemFileSystem().Close(file);
}

// Only a link is followed to the file behind it; any other file keeps the path it was given, so
// that its temporary file goes beside the name the user wrote. Wine shows no links (a Unix link is
// what it points to), so their side stands in the replacement's own table of cases.
TEST_F(WindowsFilesTest, FileThatIsNoLinkKeepsItsPath) {
  fs::create_directory("sub");
  Write("sub/x.json", "old");
  std::string path = "sub/x.json";
  FileHandle file = NoFile;
  ASSERT_EQ(SystemFileSystem().OpenExisting(path, file), 0);
  SystemFileSystem().Close(file);
  EXPECT_EQ(path, "sub/x.json");
}

}  // namespace
}  // namespace mcrecipe::platform
