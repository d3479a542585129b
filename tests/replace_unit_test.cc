// The decisions of a replacement, against a table of what the primitives answer: which calls are
// made, in which order, and what is reported. This is how the answers that only some platforms
// or file systems give (no unnamed files, links resolved to another folder, a file renamed away
// meanwhile, metadata that cannot be carried over) are tried on every platform.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/replace.h"

namespace mcrecipe::platform {
namespace {

// Error numbers of the fake; any platform's would do.
enum : int { Missing = 1, Exists, Unsupported, Refused, Broken, Busy };

// A file system that answers from a script and keeps a log of the calls it was given.
class ScriptedFileSystem final : public FileSystem {
 public:
  // The answer of the n-th call of a primitive (counted from 0), by name; 0 where none is given.
  std::map<std::string, std::vector<int>> errors;
  std::vector<FileFacts> facts = {FileFacts{.regular = true}};  // one per look, the last repeats
  std::string resolvedPath;  // where OpenExisting says the file really is
  std::vector<std::string> log;

  ErrorKind KindOf(int error) const override {
    switch (error) {
      case Missing: return ErrorKind::Missing;
      case Exists: return ErrorKind::Exists;
      case Unsupported: return ErrorKind::Unsupported;
      case Refused: return ErrorKind::Refused;
      default: return ErrorKind::Other;
    }
  }
  int BusyError() const override { return Busy; }

  int OpenExisting(std::string& path, FileHandle& file) override {
    if (!resolvedPath.empty()) path = resolvedPath;
    return Opened(Answer("open " + path, "OpenExisting"), 1, file);
  }
  int Inspect(FileHandle, FileFacts& out) override {
    out = facts[std::min(looks_++, facts.size() - 1)];
    return Answer("inspect", "Inspect");
  }
  int Identify(const std::string&, FileIdentity& identity) override {
    identity = facts[std::min(looks_ - 1, facts.size() - 1)].identity;
    return Answer("", "Identify");
  }
  bool AllowsRenames(const std::string&) override { return Answer("", "AllowsRenames") == 0; }
  int CreateUnnamed(const std::string& prefix, unsigned mode, FileHandle& file) override {
    return Opened(Answer("unnamed " + prefix + " " + std::to_string(mode), "CreateUnnamed"), 2,
                  file);
  }
  int Name(FileHandle, const std::string& name) override { return Answer("name " + name, "Name"); }
  int CreateNamed(const std::string& name, unsigned mode, FileHandle& file) override {
    return Opened(Answer("named " + name + " " + std::to_string(mode), "CreateNamed"), 2, file);
  }
  int Write(FileHandle file, std::string_view) override {
    return Answer("write " + std::to_string(file), "Write");
  }
  int Truncate(FileHandle file) override {
    return Answer("truncate " + std::to_string(file), "Truncate");
  }
  int CarryMetadata(FileHandle, const FileFacts&, FileHandle) override {
    return Answer("carry", "CarryMetadata");
  }
  int Close(FileHandle file) override { return Answer("close " + std::to_string(file), "Close"); }
  int Rename(const std::string& from, const std::string& to) override {
    return Answer("rename " + from + " " + to, "Rename");
  }
  int Remove(const std::string& name) override { return Answer("remove " + name, "Remove"); }

 private:
  // A primitive that opens gives its handle only when it succeeds.
  static int Opened(int error, FileHandle handle, FileHandle& file) {
    if (error == 0) file = handle;
    return error;
  }
  int Answer(const std::string& entry, const std::string& primitive) {
    if (!entry.empty()) log.push_back(entry);
    const std::vector<int>& script = errors[primitive];
    const std::size_t call = calls_[primitive]++;
    return call < script.size() ? script[call] : 0;
  }
  std::map<std::string, std::size_t> calls_;
  std::size_t looks_ = 0;
};

const FileFacts Plain{.regular = true, .links = 1, .identity = {1, 7}};
const FileFacts RenamedAway{.regular = true, .links = 0, .identity = {1, 7}};
const FileFacts HardLinked{.regular = true, .links = 2, .identity = {1, 7}};
const FileFacts Device{.regular = false, .links = 1, .identity = {1, 8}};
const FileFacts MountPoint{.regular = true, .links = 1, .mountPoint = true, .identity = {2, 7}};

// The temporary file's name holds the process number; the log shows it as TMP.
std::string Tidy(std::string entry) {
  const std::size_t start = entry.find(".mcrecipe-");
  if (start == std::string::npos) return entry;
  const std::size_t end = entry.find(".tmp", start);
  return entry.replace(start, end + 4 - start, "TMP");
}

struct ReplaceCase {
  std::string name;
  std::map<std::string, std::vector<int>> errors;
  std::vector<FileFacts> facts;
  std::vector<std::string> calls;
  ReplaceFailure failure = {};
  std::string resolvedPath = "";
};

void PrintTo(const ReplaceCase& replaceCase, std::ostream* os) { *os << replaceCase.name; }

// clang-format off
const ReplaceCase ReplaceCases[] = {
    {.name = "NewFileIsNamedAsItselfOnceWhole", .errors = {{"OpenExisting", {Missing}}},
     .calls = {"open x.json", "unnamed  438", "write 2", "name x.json", "close 2"}},
    {.name = "NewFileMadeMeanwhileIsTakenAgain",
     .errors = {{"OpenExisting", {Missing}}, {"Name", {Exists}}}, .facts = {Plain},
     .calls = {"open x.json", "unnamed  438", "write 2", "name x.json", "close 2", "open x.json",
               "inspect", "unnamed  384", "write 2", "carry", "name TMP", "close 2", "close 1",
               "rename TMP x.json"}},
    {.name = "NewFileWithoutUnnamedFilesIsRenamed",
     .errors = {{"OpenExisting", {Missing}}, {"CreateUnnamed", {Unsupported}}},
     .calls = {"open x.json", "unnamed  438", "named TMP 438", "write 2", "close 2",
               "rename TMP x.json"}},
    {.name = "NewFileThatCannotBeNamedIsWrittenAgainNamed",
     .errors = {{"OpenExisting", {Missing, Missing}}, {"Name", {Unsupported}}},
     .calls = {"open x.json", "unnamed  438", "write 2", "name x.json", "close 2", "open x.json",
               "named TMP 438", "write 2", "close 2", "rename TMP x.json"}},
    {.name = "NewFileInAFolderThatKeepsNamesIsWrittenAsItself",
     .errors = {{"OpenExisting", {Missing}}, {"CreateUnnamed", {Unsupported}},
                {"AllowsRenames", {1}}},
     .calls = {"open x.json", "unnamed  438", "named x.json 438", "write 2", "close 2"}},
    {.name = "NewFileWhoseCloseFailsIsRemoved",
     .errors = {{"OpenExisting", {Missing}}, {"Close", {Broken}}},
     .calls = {"open x.json", "unnamed  438", "write 2", "name x.json", "close 2",
               "remove x.json"},
     .failure = {ReplaceStep::Close, Broken}},
    {.name = "ExistingFileIsReplacedWithItsMetadata", .facts = {Plain},
     .calls = {"open x.json", "inspect", "unnamed  384", "write 2", "carry", "name TMP",
               "close 2", "close 1", "rename TMP x.json"}},
    {.name = "LinkTargetIsReplacedInItsOwnFolder", .facts = {Plain},
     .calls = {"open real/x.json", "inspect", "unnamed real/ 384", "write 2", "carry",
               "name real/TMP", "close 2", "close 1", "rename real/TMP real/x.json"},
     .resolvedPath = "real/x.json"},
    {.name = "WithoutUnnamedFilesAPrivateNamedOneServesOnce",
     .errors = {{"CreateUnnamed", {Unsupported}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect", "unnamed  384", "named TMP 384", "write 2", "carry",
               "close 2", "close 1", "rename TMP x.json"}},
    {.name = "TemporaryNameLeftByAKilledRunIsPassedOver",
     .errors = {{"Name", {Exists}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect", "unnamed  384", "write 2", "carry", "name TMP",
               "name TMP", "close 2", "close 1", "rename TMP x.json"}},
    {.name = "FileRenamedAwayIsTakenAgainNotWrittenInto", .facts = {RenamedAway, Plain},
     .calls = {"open x.json", "inspect", "close 1", "open x.json", "inspect", "unnamed  384",
               "write 2", "carry", "name TMP", "close 2", "close 1", "rename TMP x.json"}},
    {.name = "FileRenamedAwayAgainAndAgainIsBusy", .facts = {RenamedAway},
     .calls = {"open x.json", "inspect", "close 1", "open x.json", "inspect", "close 1",
               "open x.json", "inspect", "close 1", "open x.json", "inspect", "close 1",
               "open x.json", "inspect", "close 1", "open x.json", "inspect", "close 1",
               "open x.json", "inspect", "close 1", "open x.json", "inspect", "close 1"},
     .failure = {ReplaceStep::Open, Busy}},
    {.name = "HardLinkedFileIsWrittenInPlace", .facts = {HardLinked},
     .calls = {"open x.json", "inspect", "truncate 1", "write 1", "close 1"}},
    {.name = "DeviceIsWrittenUncut", .facts = {Device},
     .calls = {"open x.json", "inspect", "write 1", "close 1"}},
    {.name = "MountPointIsWrittenInPlace", .facts = {MountPoint},
     .calls = {"open x.json", "inspect", "truncate 1", "write 1", "close 1"}},
    {.name = "FolderThatKeepsNamesGetsTheFileWrittenInPlace",
     .errors = {{"AllowsRenames", {1}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect", "truncate 1", "write 1", "close 1"}},
    {.name = "FolderThatRefusesNewFilesGetsTheFileWrittenInPlace",
     .errors = {{"CreateUnnamed", {Refused}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect", "unnamed  384", "truncate 1", "write 1", "close 1"}},
    {.name = "MetadataThatCannotBeCarriedMeansInPlace",
     .errors = {{"CarryMetadata", {Broken}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect", "unnamed  384", "write 2", "carry", "close 2",
               "truncate 1", "write 1", "close 1"}},
    {.name = "FileRenamedAwayWhileWrittenInPlaceIsTakenAgain",
     .errors = {{"Identify", {0, Broken}}}, .facts = {HardLinked},
     .calls = {"open x.json", "inspect", "truncate 1", "write 1", "close 1", "open x.json",
               "inspect", "truncate 1", "write 1", "close 1"}},
    {.name = "FailedWriteRemovesTheTemporary", .errors = {{"Write", {Broken}}},
     .facts = {Plain},
     .calls = {"open x.json", "inspect", "unnamed  384", "write 2", "close 2", "close 1"},
     .failure = {ReplaceStep::Write, Broken}},
    {.name = "FailedRenameRemovesTheTemporary", .errors = {{"Rename", {Broken}}},
     .facts = {Plain},
     .calls = {"open x.json", "inspect", "unnamed  384", "write 2", "carry", "name TMP",
               "close 2", "close 1", "rename TMP x.json", "remove TMP"},
     .failure = {ReplaceStep::Rename, Broken}},
    {.name = "FailedTruncationIsReported", .errors = {{"Truncate", {Broken}}},
     .facts = {HardLinked},
     .calls = {"open x.json", "inspect", "truncate 1", "close 1"},
     .failure = {ReplaceStep::Truncate, Broken}},
    {.name = "TemporaryThatCannotBeMadeIsReported",
     .errors = {{"CreateUnnamed", {Broken}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect", "unnamed  384", "close 1"},
     .failure = {ReplaceStep::CreateTemporary, Broken}},
};
// clang-format on

class ReplaceDecisionTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceDecisionTest, MakesTheseCallsAndReportsThis) {
  const ReplaceCase& replaceCase = GetParam();
  ScriptedFileSystem files;
  files.errors = replaceCase.errors;
  if (!replaceCase.facts.empty()) files.facts = replaceCase.facts;
  files.resolvedPath = replaceCase.resolvedPath;
  const ReplaceFailure failure = ReplaceFileText(files, "x.json", "text", 0666);
  std::vector<std::string> calls;
  for (const std::string& entry : files.log) calls.push_back(Tidy(entry));
  EXPECT_EQ(calls, replaceCase.calls);
  EXPECT_EQ(failure.step, replaceCase.failure.step);
  EXPECT_EQ(failure.error, replaceCase.failure.error);
}

INSTANTIATE_TEST_SUITE_P(Replace, ReplaceDecisionTest, ::testing::ValuesIn(ReplaceCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace mcrecipe::platform
