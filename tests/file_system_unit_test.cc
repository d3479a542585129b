// Deletion and the creation of missing folders, against a table of what the file system answers:
// which calls are made, in which order, and which error is reported.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "recipe/delete.h"
#include "scripted_file_system.h"

namespace mcrecipe::scripted {
namespace {

// Runs RemoveRecipeFile and MakeDirectories on a ScriptedFileSystem that answers from a table row,
// then compares the returned error and the whole call log. Both parameterised tests follow the
// same path: copy the row's errors in, make the one call under test, read the log afterwards. The
// last test takes the system's own file system instead and looks at nothing but the names it hands
// out.
struct DeleteCase {
  std::string name;
  // Answers by method name, used up in call order. A method without an entry, or past the end of
  // its list, succeeds with 0.
  std::map<std::string, std::vector<int>> errors;
  std::vector<std::string> calls;
  int error = 0;
};

void PrintTo(const DeleteCase& deleteCase, std::ostream* os) { *os << deleteCase.name; }

// clang-format off
const DeleteCase DeleteCases[] = {
    {.name = "FileIsRemoved", .calls = {"unlink x.json"}},
    {.name = "FileOnlyMarkedIsReportedAndNoFolderTried",
     .errors = {{"Unlink", {MarkedForDeletion}}}, .calls = {"unlink x.json"},
     .error = MarkedForDeletion},
    {.name = "EmptyFolderIsRemoved", .errors = {{"Unlink", {Broken}}},
     .calls = {"unlink x.json", "rmdir x.json"}},
    {.name = "NoFolderKeepsTheFilesError",
     .errors = {{"Unlink", {Refused}}, {"RemoveEmptyDirectory", {NotADirectory}}},
     .calls = {"unlink x.json", "rmdir x.json"}, .error = Refused},
    {.name = "FolderTellsWhatStandsThere",
     .errors = {{"Unlink", {Broken}}, {"RemoveEmptyDirectory", {Busy}}},
     .calls = {"unlink x.json", "rmdir x.json"}, .error = Busy},
    {.name = "NothingThereIsMissing",
     .errors = {{"Unlink", {Missing}}, {"RemoveEmptyDirectory", {Missing}}},
     .calls = {"unlink x.json", "rmdir x.json"}, .error = Missing},
};
// clang-format on

class DeleteDecisionTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteDecisionTest, MakesTheseCallsAndReportsThis) {
  const DeleteCase& deleteCase = GetParam();
  ScriptedFileSystem files;
  files.errors = deleteCase.errors;
  // The expected error is the outcome of the whole deletion, not of its first call: in
  // EmptyFolderIsRemoved Unlink answers Broken, yet the result is 0 because the rmdir succeeded.
  EXPECT_EQ(recipe::RemoveRecipeFile(files, "x.json"), deleteCase.error);
  // Comparing the full list also catches a call too many, such as an rmdir after
  // MarkedForDeletion.
  EXPECT_EQ(files.log, deleteCase.calls);
}

INSTANTIATE_TEST_SUITE_P(Delete, DeleteDecisionTest, ::testing::ValuesIn(DeleteCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

struct FolderCase {
  std::string name;
  std::string path;
  // The position in a list picks the folder: {0, Exists} for MakeDirectory lets "a" be made and
  // makes "a/b" the one that exists.
  std::map<std::string, std::vector<int>> errors;
  std::vector<std::string> calls;
  int error = 0;
  // The folder at which the walk stopped, spelled as it was passed to mkdir; it counts only where
  // error is not 0.
  std::string failedPath = "";
};

void PrintTo(const FolderCase& folderCase, std::ostream* os) { *os << folderCase.name; }

// clang-format off
const FolderCase FolderCases[] = {
    {.name = "EachMissingFolderOutermostFirst", .path = "a/b/c",
     .calls = {"mkdir a 0755", "mkdir a/b 0755", "mkdir a/b/c 0755"}},
    {.name = "ExistingFolderOnTheWayIsPassed", .path = "a/b",
     .errors = {{"MakeDirectory", {Exists}}},
     .calls = {"mkdir a 0755", "is directory a", "mkdir a/b 0755"}},
    {.name = "FileOnTheWayStopsTheWalk", .path = "a/b/c",
     .errors = {{"MakeDirectory", {0, Exists}}, {"IsDirectory", {Broken}}},
     .calls = {"mkdir a 0755", "mkdir a/b 0755", "is directory a/b"},
     .error = Exists, .failedPath = "a/b"},
    {.name = "RefusedFolderIsNamed", .path = "a/b",
     .errors = {{"MakeDirectory", {Refused}}, {"IsDirectory", {Missing}}},
     .calls = {"mkdir a 0755", "is directory a"}, .error = Refused, .failedPath = "a"},
    {.name = "RunsOfSeparatorsStayAndATrailingOneNamesNoFolder", .path = "/a//b/",
     .calls = {"mkdir /a 0755", "mkdir /a//b 0755"}},
    {.name = "EmptyPathIsTriedAsIt", .path = "", .errors = {{"MakeDirectory", {Missing}}},
     .calls = {"mkdir  0755"}, .error = Missing, .failedPath = ""},
};
// clang-format on

class FolderCreationTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderCreationTest, MakesTheseCallsAndReportsThis) {
  const FolderCase& folderCase = GetParam();
  ScriptedFileSystem files;
  files.errors = folderCase.errors;
  // A value that no row expects, so that the empty failedPath of EmptyPathIsTriedAsIt shows that
  // the call really wrote it.
  std::string failedPath = "untouched";
  EXPECT_EQ(files.MakeDirectories(folderCase.path, 0755, failedPath), folderCase.error);
  EXPECT_EQ(files.log, folderCase.calls);
  // After a success the content of failedPath is left open, so it is not compared.
  if (folderCase.error == 0) return;
  EXPECT_EQ(failedPath, folderCase.failedPath);
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderCreationTest, ::testing::ValuesIn(FolderCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// The platform's temporary names: each attempt its own, in the recipe's folder, and none that a
// deletion or the game takes for a recipe. A name that a killed run left behind is passed over
// only where the next attempt names another file.
TEST(TemporaryNameTest, EachAttemptHasItsOwnNameInTheFolder) {
  const platform::FileSystem& files = platform::SystemFileSystem();
  std::set<std::string> names;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = files.TemporaryName("sub/", attempt);
    EXPECT_TRUE(name.starts_with("sub/.mcrecipe-") && name.ends_with(".tmp")) << name;
    names.insert(name);
  }
  // The set folds equal names into one, so two attempts sharing a name would leave fewer than 100.
  EXPECT_EQ(names.size(), 100u);
}

}  // namespace
}  // namespace mcrecipe::scripted
