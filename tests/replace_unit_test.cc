// The decisions of a replacement, against a table of what the primitives answer: which calls are
// made, in which order, and what is reported. This is how the answers that only some platforms
// or file systems give (no unnamed files, links resolved to another folder, a file renamed away
// meanwhile, metadata that cannot be carried over) are tried on every platform.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "replace/replace.h"
#include "scripted_file_system.h"

namespace mcrecipe::replace {
namespace {

using namespace scripted;

const FileFacts Plain{.regular = true, .links = 1, .identity = {1, 7}};
const FileFacts RenamedAway{.regular = true, .links = 0, .identity = {1, 7}};
const FileFacts HardLinked{.regular = true, .links = 2, .identity = {1, 7}};
const FileFacts Device{.regular = false, .links = 1, .identity = {1, 8}};
const FileFacts MountPoint{.regular = true, .links = 1, .mountPoint = true, .identity = {2, 7}};

struct ReplaceCase {
  std::string name;
  std::map<std::string, std::vector<int>> errors;
  std::vector<FileFacts> facts;
  std::map<std::size_t, FileIdentity> renamedOver;
  std::vector<std::string> calls;
  std::optional<ReplaceFailure> failure;
  std::string resolvedPath = "";
};

void PrintTo(const ReplaceCase& replaceCase, std::ostream* os) { *os << replaceCase.name; }

// clang-format off
const ReplaceCase ReplaceCases[] = {
    {.name = "NewFileIsNamedAsItselfOnceWhole", .errors = {{"OpenExisting", {Missing}}},
     .calls = {"open x.json", "unnamed  0666", "write 2", "name x.json", "inspect 2", "close 2"}},
    {.name = "NewFileMadeMeanwhileIsTakenAgain",
     .errors = {{"OpenExisting", {Missing}}, {"Name", {Exists}}}, .facts = {Plain},
     .calls = {"open x.json", "unnamed  0666", "write 2", "name x.json", "close 2", "open x.json",
               "inspect 1", "allows renames", "unnamed  0600", "carry flags", "write 2", "carry",
               "guard TMP", "name TMP", "close 2", "close 1", "rename TMP x.json", "gone"}},
    {.name = "NewFileWithoutUnnamedFilesIsRenamed",
     .errors = {{"OpenExisting", {Missing}}, {"CreateUnnamed", {Unsupported}}},
     .calls = {"open x.json", "unnamed  0666", "allows renames", "guard TMP", "named TMP 0666",
               "write 2", "close 2", "rename TMP x.json", "gone"}},
    {.name = "NewFileThatCannotBeNamedIsWrittenAgainNamed",
     .errors = {{"OpenExisting", {Missing, Missing}}, {"Name", {Unsupported}}},
     .calls = {"open x.json", "unnamed  0666", "write 2", "name x.json", "close 2", "open x.json",
               "allows renames", "guard TMP", "named TMP 0666", "write 2", "close 2",
               "rename TMP x.json", "gone"}},
    {.name = "NewFileInAFolderThatKeepsNamesIsWrittenAsItself",
     .errors = {{"OpenExisting", {Missing}}, {"CreateUnnamed", {Unsupported}},
                {"AllowsRenames", {1}}},
     .calls = {"open x.json", "unnamed  0666", "allows renames", "guard x.json",
               "named x.json 0666", "write 2", "close 2", "gone"}},
    {.name = "NewFileMadeMeanwhileInAFolderThatKeepsNamesIsTakenAgain",
     .errors = {{"OpenExisting", {Missing}}, {"CreateUnnamed", {Unsupported}},
                {"AllowsRenames", {1, 1}}, {"CreateNamed", {Exists}}},
     .facts = {HardLinked},
     .calls = {"open x.json", "unnamed  0666", "allows renames", "guard x.json",
               "named x.json 0666", "gone", "open x.json", "inspect 1", "lock 1", "identify x.json",
               "reserve 1 4", "truncate 1", "write 1", "identify x.json", "close 1"}},
    {.name = "NewFileWhoseCloseFailsIsRemoved",
     .errors = {{"OpenExisting", {Missing}}, {"Close", {Broken}}},
     .calls = {"open x.json", "unnamed  0666", "write 2", "name x.json", "inspect 2", "close 2",
               "identify x.json", "remove x.json"},
     .failure = ReplaceFailure{ReplaceStep::Close, Broken}},
    {.name = "NewFileWhoseCloseFailsLeavesAnotherRunsRecipe",
     .errors = {{"OpenExisting", {Missing}}, {"Close", {Broken}}},
     .renamedOver = {{0, {1, 11}}},
     .calls = {"open x.json", "unnamed  0666", "write 2", "name x.json", "inspect 2", "close 2",
               "identify x.json"},
     .failure = ReplaceFailure{ReplaceStep::Close, Broken}},
    {.name = "NewFileThatCannotBeNamedIsReported",
     .errors = {{"OpenExisting", {Missing}}, {"Name", {Broken}}},
     .calls = {"open x.json", "unnamed  0666", "write 2", "name x.json", "close 2"},
     .failure = ReplaceFailure{ReplaceStep::Name, Broken}},
    {.name = "ExistingFileIsReplacedWithItsMetadata", .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "write 2", "carry", "guard TMP", "name TMP", "close 2", "close 1",
               "rename TMP x.json", "gone"}},
    {.name = "LinkTargetIsReplacedInItsOwnFolder", .facts = {Plain},
     .calls = {"open real/x.json", "inspect 1", "allows renames real/", "unnamed real/ 0600",
               "carry flags", "write 2", "carry", "guard real/TMP", "name real/TMP", "close 2",
               "close 1", "rename real/TMP real/x.json", "gone"},
     .resolvedPath = "real/x.json"},
    {.name = "WithoutUnnamedFilesAPrivateNamedOneServesOnce",
     .errors = {{"CreateUnnamed", {Unsupported}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "guard TMP",
               "named TMP 0600", "carry flags", "write 2", "carry", "close 2", "close 1",
               "rename TMP x.json", "gone"}},
    {.name = "TemporaryNameLeftByAKilledRunIsPassedOver",
     .errors = {{"Name", {Exists}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "write 2", "carry", "guard TMP", "name TMP", "guard TMP-1", "name TMP-1", "close 2",
               "close 1", "rename TMP-1 x.json", "gone"}},
    {.name = "FileRenamedAwayIsTakenAgainNotWrittenInto", .facts = {RenamedAway, Plain},
     .calls = {"open x.json", "inspect 1", "close 1", "open x.json", "inspect 1", "allows renames",
               "unnamed  0600", "carry flags", "write 2", "carry", "guard TMP", "name TMP",
               "close 2", "close 1", "rename TMP x.json", "gone"}},
    {.name = "FileRenamedAwayAtEveryLookIsReplacedAtTheLast", .facts = {RenamedAway},
     .calls = {"open x.json", "inspect 1", "close 1", "open x.json", "inspect 1", "close 1",
               "open x.json", "inspect 1", "close 1", "open x.json", "inspect 1", "close 1",
               "open x.json", "inspect 1", "close 1", "open x.json", "inspect 1", "close 1",
               "open x.json", "inspect 1", "close 1", "open x.json", "inspect 1", "allows renames",
               "unnamed  0600", "carry flags", "write 2", "carry", "guard TMP", "name TMP",
               "close 2", "close 1", "rename TMP x.json", "gone"}},
    {.name = "FileWrittenInPlaceRenamedAwayAtEveryLookIsBusy", .facts = {HardLinked},
     .renamedOver = {{0, {1, 11}}, {1, {1, 11}}, {2, {1, 11}}, {3, {1, 11}}, {4, {1, 11}},
                     {5, {1, 11}}, {6, {1, 11}}, {7, {1, 11}}},
     .calls = {"open x.json", "inspect 1", "lock 1", "identify x.json", "close 1", "open x.json",
               "inspect 1", "lock 1", "identify x.json", "close 1", "open x.json", "inspect 1",
               "lock 1", "identify x.json", "close 1", "open x.json", "inspect 1", "lock 1",
               "identify x.json", "close 1", "open x.json", "inspect 1", "lock 1",
               "identify x.json", "close 1", "open x.json", "inspect 1", "lock 1",
               "identify x.json", "close 1", "open x.json", "inspect 1", "lock 1",
               "identify x.json", "close 1", "open x.json", "inspect 1", "lock 1",
               "identify x.json", "close 1"},
     .failure = ReplaceFailure{ReplaceStep::Open, Busy}},
    {.name = "FailedInspectionIsReported", .errors = {{"Inspect", {Broken}}},
     .calls = {"open x.json", "inspect 1", "close 1"},
     .failure = ReplaceFailure{ReplaceStep::Inspect, Broken}},
    {.name = "HardLinkedFileIsWrittenInPlace", .facts = {HardLinked},
     .calls = {"open x.json", "inspect 1", "lock 1", "identify x.json", "reserve 1 4", "truncate 1",
               "write 1", "identify x.json", "close 1"}},
    {.name = "DeviceIsWrittenUncut", .facts = {Device},
     .calls = {"open x.json", "inspect 1", "lock 1", "identify x.json", "write 1",
               "identify x.json", "close 1"}},
    {.name = "MountPointIsWrittenInPlace", .facts = {MountPoint},
     .calls = {"open x.json", "inspect 1", "lock 1", "identify x.json", "reserve 1 4", "truncate 1",
               "write 1", "identify x.json", "close 1"}},
    {.name = "FolderThatKeepsNamesGetsTheFileWrittenInPlace",
     .errors = {{"AllowsRenames", {1}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "lock 1", "identify x.json",
               "reserve 1 4", "truncate 1", "write 1", "identify x.json", "close 1"}},
    {.name = "FolderThatRefusesNewFilesGetsTheFileWrittenInPlace",
     .errors = {{"CreateUnnamed", {Refused}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "lock 1",
               "identify x.json", "reserve 1 4", "truncate 1", "write 1", "identify x.json",
               "close 1"}},
    {.name = "MetadataThatCannotBeCarriedMeansInPlace",
     .errors = {{"CarryMetadata", {Unsupported}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "write 2", "carry", "close 2", "lock 1", "identify x.json", "reserve 1 4",
               "truncate 1", "write 1", "identify x.json", "close 1"}},
    {.name = "MetadataThatMayNotBeCarriedMeansInPlace",
     .errors = {{"CarryMetadata", {Refused}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "write 2", "carry", "close 2", "lock 1", "identify x.json", "reserve 1 4",
               "truncate 1", "write 1", "identify x.json", "close 1"}},
    {.name = "FlagsThatDidNotTakeOnTheEmptyFileMeanInPlace",
     .errors = {{"CarryFlags", {Unsupported}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "close 2", "lock 1", "identify x.json", "reserve 1 4", "truncate 1", "write 1",
               "identify x.json", "close 1"}},
    {.name = "MetadataThatFailsToBeCarriedKeepsTheOldText",
     .errors = {{"CarryMetadata", {Broken}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "write 2", "carry", "close 2", "close 1"},
     .failure = ReplaceFailure{ReplaceStep::CarryMetadata, Broken}},
    {.name = "FileRenamedOverWhileWrittenInPlaceIsTakenAgain", .facts = {HardLinked},
     .renamedOver = {{1, {1, 11}}},
     .calls = {"open x.json", "inspect 1", "lock 1", "identify x.json", "reserve 1 4", "truncate 1",
               "write 1", "identify x.json", "close 1", "open x.json", "inspect 1", "lock 1",
               "identify x.json", "reserve 1 4", "truncate 1", "write 1", "identify x.json",
               "close 1"}},
    {.name = "SpaceThatCannotBeReservedKeepsTheOldText", .errors = {{"Reserve", {Broken}}},
     .facts = {HardLinked},
     .calls = {"open x.json", "inspect 1", "lock 1", "identify x.json", "reserve 1 4", "close 1"},
     .failure = ReplaceFailure{ReplaceStep::Reserve, Broken}},
    {.name = "FileThatCannotBeLockedIsReported", .errors = {{"Lock", {Broken}}},
     .facts = {HardLinked},
     .calls = {"open x.json", "inspect 1", "lock 1", "close 1"},
     .failure = ReplaceFailure{ReplaceStep::Lock, Broken}},
    {.name = "FileRenamedAwayWhileWrittenInPlaceIsTakenAgain",
     .errors = {{"Identify", {0, Broken}}}, .facts = {HardLinked},
     .calls = {"open x.json", "inspect 1", "lock 1", "identify x.json", "reserve 1 4", "truncate 1",
               "write 1", "identify x.json", "close 1", "open x.json", "inspect 1", "lock 1",
               "identify x.json", "reserve 1 4", "truncate 1", "write 1", "identify x.json",
               "close 1"}},
    {.name = "FailedWriteRemovesTheTemporary", .errors = {{"Write", {Broken}}},
     .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "write 2", "close 2", "close 1"},
     .failure = ReplaceFailure{ReplaceStep::Write, Broken}},
    {.name = "FailedWriteRemovesTheNamedTemporary",
     .errors = {{"CreateUnnamed", {Unsupported}}, {"Write", {Broken}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "guard TMP",
               "named TMP 0600", "carry flags", "write 2", "close 2", "remove TMP", "gone",
               "close 1"},
     .failure = ReplaceFailure{ReplaceStep::Write, Broken}},
    {.name = "ReplacementThatCannotBeNamedIsReported", .errors = {{"Name", {Broken}}},
     .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "write 2", "carry", "guard TMP", "name TMP", "close 2", "gone", "close 1"},
     .failure = ReplaceFailure{ReplaceStep::Name, Broken}},
    {.name = "FailedRenameRemovesTheTemporary", .errors = {{"Rename", {Broken}}},
     .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "write 2", "carry", "guard TMP", "name TMP", "close 2", "close 1",
               "rename TMP x.json", "remove TMP", "gone"},
     .failure = ReplaceFailure{ReplaceStep::Rename, Broken}},
    {.name = "FailedTruncationIsReported", .errors = {{"Truncate", {Broken}}},
     .facts = {HardLinked},
     .calls = {"open x.json", "inspect 1", "lock 1", "identify x.json", "reserve 1 4", "truncate 1",
               "close 1"},
     .failure = ReplaceFailure{ReplaceStep::Truncate, Broken}},
    {.name = "TemporaryThatCannotBeMadeIsReported",
     .errors = {{"CreateUnnamed", {Broken}}}, .facts = {Plain},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "close 1"},
     .failure = ReplaceFailure{ReplaceStep::CreateTemporary, Broken}},
};
// clang-format on

class ReplaceDecisionTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceDecisionTest, MakesTheseCallsAndReportsThis) {
  const ReplaceCase& replaceCase = GetParam();
  ScriptedFileSystem files;
  files.errors = replaceCase.errors;
  if (!replaceCase.facts.empty()) files.facts = replaceCase.facts;
  files.resolvedPath = replaceCase.resolvedPath;
  files.renamedOver = replaceCase.renamedOver;
  const std::optional<ReplaceFailure> failure = ReplaceFileText(files, "x.json", "text", 0666);
  EXPECT_EQ(files.log, replaceCase.calls);
  ASSERT_EQ(failure.has_value(), replaceCase.failure.has_value());
  if (!failure) return;
  EXPECT_EQ(failure->step, replaceCase.failure->step);
  EXPECT_EQ(failure->error, replaceCase.failure->error);
}

INSTANTIATE_TEST_SUITE_P(Replace, ReplaceDecisionTest, ::testing::ValuesIn(ReplaceCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace mcrecipe::replace
