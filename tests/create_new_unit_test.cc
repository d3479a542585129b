// A new file that must never replace one (--no-clobber), against what the file system answers:
// every way a new file gets its name meets a file that took the name first, and none replaces it.
#include <gtest/gtest.h>

#include <algorithm>

#include "replace/replace.h"
#include "scripted_file_system.h"

namespace mcrecipe::replace {
namespace {

using namespace scripted;

// The keys of errors name operations of the scripted file system, such as "RenameNew". The strings
// in mustCall and neverCalls are whole log lines compared exactly, so the two blanks in "unnamed
// 0666" count.
struct NewFileCase {
  std::string name;
  std::map<std::string, std::vector<int>> errors;
  // Claim is expected where a file already holds the name, and Rename where the renaming broke for
  // another reason: RenameNew answering Exists gives the first, answering Broken the second.
  std::optional<ReplaceStep> failedStep;  // none: written
  std::vector<std::string> mustCall;      // in this order, among the others
  // Mostly the calls that would harm the other file: "rename TMP x.json" is the plain, replacing
  // rename, unlike "rename new TMP x.json".
  std::vector<std::string> neverCalls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NewFileCase; a failure then shows the row's name instead of its raw bytes.
void PrintTo(const NewFileCase& row, std::ostream* os) { *os << row.name; }

// clang-format off
const NewFileCase NewFileCases[] = {
    {.name = "UnnamedFileIsLinkedIn",
     .mustCall = {"unnamed  0666", "write 2", "name x.json"}, .neverCalls = {"open x.json"}},
    {.name = "UnnamedFileMeetsAFile", .errors = {{"Name", {Exists}}}, .failedStep = ReplaceStep::Claim,
     .mustCall = {"name x.json"}, .neverCalls = {"rename TMP x.json"}},
    {.name = "NamedTemporaryIsRenamedOnlyWhereNothingStands",
     .errors = {{"CreateUnnamed", {Unsupported}}},
     .mustCall = {"named TMP 0666", "write 2", "rename new TMP x.json"},
     .neverCalls = {"rename TMP x.json", "remove TMP"}},
    {.name = "NamedTemporaryMeetsAFileAndGoes",
     .errors = {{"CreateUnnamed", {Unsupported}}, {"RenameNew", {Exists}}},
     .failedStep = ReplaceStep::Claim, .mustCall = {"rename new TMP x.json", "remove TMP"},
     .neverCalls = {"rename TMP x.json"}},
    {.name = "NamedTemporaryFailsOtherwise",
     .errors = {{"CreateUnnamed", {Unsupported}}, {"RenameNew", {Broken}}},
     .failedStep = ReplaceStep::Rename, .mustCall = {"rename new TMP x.json", "remove TMP"}},
    {.name = "UnnamedThatCannotBeNamedFallsBackToANamedOne",
     .errors = {{"Name", {Unsupported}}},
     .mustCall = {"unnamed  0666", "name x.json", "named TMP 0666", "rename new TMP x.json"}},
    {.name = "FolderWithoutRenamesMeetsAFile",
     .errors = {{"CreateUnnamed", {Unsupported}}, {"AllowsRenames", {Refused}}, {"CreateNamed", {Exists}}},
     .failedStep = ReplaceStep::Claim, .mustCall = {"named x.json 0666"},
     .neverCalls = {"remove x.json"}},
};
// clang-format on

// Whether `calls` holds `expected` in that order, with any others between them.
bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
  auto at = calls.begin();
  for (const std::string& call : expected) {
    at = std::find(at, calls.end(), call);
    if (at == calls.end()) return false;
    // Moving past the match makes a repeated expectation need a second call: {a, a} is found in
    // {a, b, a}, but {b, b} is not.
    ++at;
  }
  return true;
}

class NewFileTest : public ::testing::TestWithParam<NewFileCase> {};

TEST_P(NewFileTest, NeverReplacesWhatStands) {
  const NewFileCase& row = GetParam();
  ScriptedFileSystem files;
  files.errors = row.errors;
  const std::optional<ReplaceFailure> failure = CreateFileText(files, "x.json", "new", 0666);
  // This has to be an ASSERT: it ends the test when only one side holds a value, so the comparison
  // below never reads an empty failedStep.
  ASSERT_EQ(failure.has_value(), row.failedStep.has_value());
  if (failure) {
    EXPECT_EQ(failure->step, *row.failedStep);
  }
  std::string log;
  for (const std::string& call : files.log) log += call + "\n";
  EXPECT_TRUE(InOrder(files.log, row.mustCall)) << log;
  for (const std::string& call : row.neverCalls) {
    EXPECT_EQ(std::count(files.log.begin(), files.log.end(), call), 0) << call << "\n" << log;
  }
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(NewFile, NewFileTest, ::testing::ValuesIn(NewFileCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace mcrecipe::replace
