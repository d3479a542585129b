// The decisions of a replacement, against a file system that answers from a script: what each
// name holds once the run is over, and what is reported. This is how the answers that only some
// platforms or file systems give (no unnamed files, links resolved to another folder, a file
// renamed away meanwhile, metadata that cannot be carried over) are tried on every platform. The
// order of the calls is pinned only where it is the point: a reader never sees a part, and a rival
// run or an interrupt never finds a moment to spoil the file.
#include <algorithm>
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

const std::string OldText = "old recipe";
constexpr unsigned OldMode = 0640;

// What x.json holds afterwards, written "text" by a run whose new files get 0666.
const StoredFile Created{"text", 0666, false};
const StoredFile Replaced{"text", OldMode, false};
const StoredFile InPlace{"text", OldMode, true};
const StoredFile Kept{OldText, OldMode, true};
const StoredFile Theirs{"theirs", 0644, false};  // another run's whole file, renamed over the name
const StoredFile TheirsReplaced{"text", 0644, false};
const StoredFile TheirsInPlace{"text", 0644, true};  // one that stood there as the run began

using Files = std::map<std::string, StoredFile>;

std::vector<int> Repeated(int error, std::size_t times) { return std::vector<int>(times, error); }

struct ReplaceCase {
  std::string name;
  // The file x.json before the run: none, OldText, or what `before` says.
  bool existing = true;
  FileKind kind = FileKind::Regular;
  std::string hardLink = "";  // another name of x.json
  Files before = {};          // more files, or x.json as another run made it
  std::string resolvedPath = "";
  bool keepsNames = false;
  std::map<std::string, std::vector<int>> errors = {};
  std::map<std::string, std::vector<std::size_t>> renamedOverBefore = {};
  Files after;
  std::optional<ReplaceFailure> failure = {};
  std::size_t looks = 0;  // the opens of x.json, where their number is the point
  // Every call, in order, where the order is the point.
  std::vector<std::string> calls = {};
};

void PrintTo(const ReplaceCase& replaceCase, std::ostream* os) { *os << replaceCase.name; }

// clang-format off
const ReplaceCase ReplaceCases[] = {
    // A new file: whole before it has its name, and made meanwhile by another run.
    {.name = "NewFileIsNamedAsItselfOnceWhole", .existing = false, .after = {{"x.json", Created}},
     .calls = {"open x.json", "unnamed  0666", "write 2", "name x.json", "inspect 2", "close 2"}},
    {.name = "NewFileMadeMeanwhileIsTakenAgain", .existing = false,
     .before = {{"x.json", {"theirs", 0644}}}, .errors = {{"OpenExisting", {Missing}}},
     .after = {{"x.json", TheirsReplaced}}},
    {.name = "NewFileWithoutUnnamedFilesIsRenamed", .existing = false,
     .errors = {{"CreateUnnamed", {Unsupported}}}, .after = {{"x.json", Created}},
     .calls = {"open x.json", "unnamed  0666", "allows renames", "guard TMP", "named TMP 0666",
               "write 2", "close 2", "rename TMP x.json", "gone"}},
    {.name = "NewFileThatCannotBeNamedIsWrittenAgainNamed", .existing = false,
     .errors = {{"Name", {Unsupported}}}, .after = {{"x.json", Created}}},
    {.name = "NewFileInAFolderThatKeepsNamesIsWrittenAsItself", .existing = false,
     .keepsNames = true, .errors = {{"CreateUnnamed", {Unsupported}}},
     .after = {{"x.json", Created}}},
    {.name = "NewFileMadeMeanwhileInAFolderThatKeepsNamesIsTakenAgain", .existing = false,
     .before = {{"x.json", {"theirs", 0644}}}, .keepsNames = true,
     .errors = {{"OpenExisting", {Missing}}, {"CreateUnnamed", {Unsupported}}},
     .after = {{"x.json", TheirsInPlace}}},
    {.name = "NewFileWhoseCloseFailsIsRemoved", .existing = false,
     .errors = {{"Close", {Broken}}}, .after = {},
     .failure = ReplaceFailure{ReplaceStep::Close, Broken}},
    {.name = "NewFileWhoseCloseFailsLeavesAnotherRunsRecipe", .existing = false,
     .errors = {{"Close", {Broken}}}, .renamedOverBefore = {{"Identify", {0}}},
     .after = {{"x.json", Theirs}}, .failure = ReplaceFailure{ReplaceStep::Close, Broken}},
    {.name = "NewFileThatCannotBeNamedIsReported", .existing = false,
     .errors = {{"Name", {Broken}}}, .after = {},
     .failure = ReplaceFailure{ReplaceStep::Name, Broken}},

    // An existing file replaced by a new one that has its metadata.
    {.name = "ExistingFileIsReplacedWithItsMetadata", .after = {{"x.json", Replaced}},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "carry flags",
               "write 2", "carry", "guard TMP", "name TMP", "close 2", "close 1",
               "rename TMP x.json", "gone"}},
    {.name = "LinkTargetIsReplacedInItsOwnFolder", .existing = false,
     .before = {{"real/x.json", {OldText, OldMode}}}, .resolvedPath = "real/x.json",
     .after = {{"real/x.json", Replaced}}},
    {.name = "WithoutUnnamedFilesAPrivateNamedOneServesOnce",
     .errors = {{"CreateUnnamed", {Unsupported}}}, .after = {{"x.json", Replaced}}},
    {.name = "TemporaryNameLeftByAKilledRunIsPassedOver", .before = {{"TMP", {"killed", 0600}}},
     .after = {{"x.json", Replaced}, {"TMP", {"killed", 0600, true}}}},
    {.name = "FileRenamedAwayIsTakenAgainNotWrittenInto",
     .renamedOverBefore = {{"Inspect", {0}}}, .after = {{"x.json", TheirsReplaced}}},
    {.name = "FileRenamedAwayAtEveryLookIsReplacedAtTheLast",
     .renamedOverBefore = {{"Inspect", {0, 1, 2, 3, 4, 5, 6, 7}}},
     .after = {{"x.json", TheirsReplaced}}, .looks = 8},
    {.name = "FileWrittenInPlaceRenamedAwayAtEveryLookIsBusy", .hardLink = "other.json",
     .errors = {{"CarryMetadata", Repeated(Unsupported, 8)}},
     .renamedOverBefore = {{"Identify", {0, 1, 2, 3, 4, 5, 6, 7}}},
     .after = {{"x.json", Theirs}, {"other.json", Kept}},
     .failure = ReplaceFailure{ReplaceStep::Open, Busy}, .looks = 8},
    {.name = "FailedInspectionIsReported", .errors = {{"Inspect", {Broken}}},
     .after = {{"x.json", Kept}}, .failure = ReplaceFailure{ReplaceStep::Inspect, Broken}},

    // Written in place: what others see through the file itself, or what keeps its name.
    {.name = "HardLinkedFileIsWrittenInPlace", .hardLink = "other.json",
     .after = {{"x.json", InPlace}, {"other.json", InPlace}},
     .calls = {"open x.json", "inspect 1", "lock 1", "identify x.json", "reserve 1 4",
               "truncate 1", "write 1", "identify x.json", "close 1"}},
    {.name = "DeviceIsWrittenUncut", .kind = FileKind::Device,
     .after = {{"x.json", {"textrecipe", OldMode, true}}}},
    {.name = "MountPointIsWrittenInPlace", .kind = FileKind::MountPoint,
     .after = {{"x.json", InPlace}}},
    {.name = "FolderThatKeepsNamesGetsTheFileWrittenInPlace", .keepsNames = true,
     .after = {{"x.json", InPlace}}},
    {.name = "FolderThatRefusesNewFilesGetsTheFileWrittenInPlace",
     .errors = {{"CreateUnnamed", {Refused}}}, .after = {{"x.json", InPlace}}},
    {.name = "MetadataThatCannotBeCarriedMeansInPlace",
     .errors = {{"CarryMetadata", {Unsupported}}}, .after = {{"x.json", InPlace}}},
    {.name = "MetadataThatMayNotBeCarriedMeansInPlace",
     .errors = {{"CarryMetadata", {Refused}}}, .after = {{"x.json", InPlace}}},
    {.name = "FlagsThatDidNotTakeOnTheEmptyFileMeanInPlace",
     .errors = {{"CarryFlags", {Unsupported}}}, .after = {{"x.json", InPlace}}},
    {.name = "MetadataThatFailsToBeCarriedKeepsTheOldText",
     .errors = {{"CarryMetadata", {Broken}}}, .after = {{"x.json", Kept}},
     .failure = ReplaceFailure{ReplaceStep::CarryMetadata, Broken}},
    {.name = "FileRenamedOverWhileWrittenInPlaceIsTakenAgain", .hardLink = "other.json",
     .renamedOverBefore = {{"Identify", {1}}},
     .after = {{"x.json", TheirsReplaced}, {"other.json", InPlace}}},
    {.name = "SpaceThatCannotBeReservedKeepsTheOldText", .hardLink = "other.json",
     .errors = {{"Reserve", {Broken}}}, .after = {{"x.json", Kept}, {"other.json", Kept}},
     .failure = ReplaceFailure{ReplaceStep::Reserve, Broken}},
    {.name = "FileThatCannotBeLockedIsReported", .hardLink = "other.json",
     .errors = {{"Lock", {Broken}}}, .after = {{"x.json", Kept}, {"other.json", Kept}},
     .failure = ReplaceFailure{ReplaceStep::Lock, Broken}},
    {.name = "FileRenamedAwayWhileWrittenInPlaceIsTakenAgain", .hardLink = "other.json",
     .errors = {{"Identify", {0, Broken}}},
     .after = {{"x.json", InPlace}, {"other.json", InPlace}}, .looks = 2},
    {.name = "FailedTruncationIsReported", .hardLink = "other.json",
     .errors = {{"Truncate", {Broken}}}, .after = {{"x.json", Kept}, {"other.json", Kept}},
     .failure = ReplaceFailure{ReplaceStep::Truncate, Broken}},

    // A replacement that fails keeps the old text and leaves no temporary file.
    {.name = "FailedWriteRemovesTheTemporary", .errors = {{"Write", {Broken}}},
     .after = {{"x.json", Kept}}, .failure = ReplaceFailure{ReplaceStep::Write, Broken}},
    {.name = "FailedWriteRemovesTheNamedTemporary",
     .errors = {{"CreateUnnamed", {Unsupported}}, {"Write", {Broken}}},
     .after = {{"x.json", Kept}}, .failure = ReplaceFailure{ReplaceStep::Write, Broken},
     .calls = {"open x.json", "inspect 1", "allows renames", "unnamed  0600", "guard TMP",
               "named TMP 0600", "carry flags", "write 2", "close 2", "remove TMP", "gone",
               "close 1"}},
    {.name = "ReplacementThatCannotBeNamedIsReported", .errors = {{"Name", {Broken}}},
     .after = {{"x.json", Kept}}, .failure = ReplaceFailure{ReplaceStep::Name, Broken}},
    {.name = "FailedRenameRemovesTheTemporary", .errors = {{"Rename", {Broken}}},
     .after = {{"x.json", Kept}}, .failure = ReplaceFailure{ReplaceStep::Rename, Broken}},
    {.name = "TemporaryThatCannotBeMadeIsReported", .errors = {{"CreateUnnamed", {Broken}}},
     .after = {{"x.json", Kept}}, .failure = ReplaceFailure{ReplaceStep::CreateTemporary, Broken}},
};
// clang-format on

std::size_t Looks(const std::vector<std::string>& log) {
  return static_cast<std::size_t>(std::count(log.begin(), log.end(), "open x.json"));
}

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, LeavesTheseFilesAndReportsThis) {
  const ReplaceCase& replaceCase = GetParam();
  ScriptedFileSystem files;
  if (replaceCase.existing) files.Put("x.json", OldText, OldMode, replaceCase.kind);
  if (!replaceCase.hardLink.empty()) files.Link("x.json", replaceCase.hardLink);
  for (const auto& [name, file] : replaceCase.before) files.Put(name, file.text, file.mode);
  files.resolvedPath = replaceCase.resolvedPath;
  files.keepsNames = replaceCase.keepsNames;
  files.errors = replaceCase.errors;
  files.renamedOverBefore = replaceCase.renamedOverBefore;

  const std::optional<ReplaceFailure> failure = ReplaceFileText(files, "x.json", "text", 0666);

  EXPECT_EQ(files.Files(), replaceCase.after);
  EXPECT_EQ(files.violations, std::vector<std::string>{});
  EXPECT_EQ(files.OpenFiles(), 0u) << "a file left open";
  EXPECT_FALSE(files.Guarded());
  if (replaceCase.looks != 0) {
    EXPECT_EQ(Looks(files.log), replaceCase.looks);
  }
  if (!replaceCase.calls.empty()) {
    EXPECT_EQ(files.log, replaceCase.calls);
  }
  ASSERT_EQ(failure.has_value(), replaceCase.failure.has_value());
  if (!failure) return;
  EXPECT_EQ(failure->step, replaceCase.failure->step);
  EXPECT_EQ(failure->error, replaceCase.failure->error);
}

INSTANTIATE_TEST_SUITE_P(Replace, ReplaceTest, ::testing::ValuesIn(ReplaceCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace mcrecipe::replace
