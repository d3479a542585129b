// The parts of a run that reach the file system for more than a replacement, against the scripted
// file system: the creation and entry of --dir, the batch's return to its folder between lines,
// and the folder warning, which reads the current directory.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/batch.h"
#include "cli/command.h"
#include "game/release.h"
#include "platform/sys.h"
#include "recipe/folder_warning.h"
#include "scripted_file_system.h"
#include "text/path.h"

namespace mcrecipe::scripted {
namespace {

bool SplitsAtBackslash(const FileSystem& files) {
  return text::IsSeparator('\\', files.PathSeparators());
}

// The calls of `log` that are about folders, and the first of each file's, in order.
std::vector<std::string> FolderCalls(const std::vector<std::string>& log) {
  std::vector<std::string> calls;
  for (const std::string& entry : log) {
    for (const char* kind : {"status ", "mkdir ", "chdir ", "hold directory", "return to directory",
                             "release directory", "open ", "unlink "}) {
      if (entry.starts_with(kind)) calls.push_back(entry);
    }
  }
  return calls;
}

TEST(WorkingDirectoryTest, MissingFolderIsMadeOutermostFirstThenEntered) {
  ScriptedFileSystem files;
  files.errors = {{"QueryStatus", {Missing}}};
  EnterWorkingDirectory(files, "pack/data");
  EXPECT_EQ(FolderCalls(files.log),
            (std::vector<std::string>{"status pack/data", "mkdir pack 0755", "mkdir pack/data 0755",
                                      "chdir pack/data"}));
}

TEST(WorkingDirectoryTest, ExistingFolderIsOnlyEntered) {
  ScriptedFileSystem files;
  EnterWorkingDirectory(files, "pack");
  EXPECT_EQ(FolderCalls(files.log), (std::vector<std::string>{"status pack", "chdir pack"}));
}

TEST(WorkingDirectoryTest, WithoutOneTheCurrentFolderIsTestedByEnteringIt) {
  ScriptedFileSystem files;
  EnterWorkingDirectory(files, std::nullopt);
  EXPECT_EQ(FolderCalls(files.log), (std::vector<std::string>{"chdir ."}));
}

// The platform's separators split the path, so a Windows build makes each folder of a
// backslashed path, where Linux takes the backslash for part of a name.
TEST(WorkingDirectoryTest, BackslashSplitsWhereThePlatformSeparatesAtIt) {
  ScriptedFileSystem files;
  files.errors = {{"QueryStatus", {Missing}}};
  EnterWorkingDirectory(files, "pack\\data");
  std::vector<std::string> expected = {"status pack\\data"};
  if (SplitsAtBackslash(files)) expected.push_back("mkdir pack 0755");
  expected.insert(expected.end(), {"mkdir pack\\data 0755", "chdir pack\\data"});
  EXPECT_EQ(FolderCalls(files.log), expected);
}

// A batch holds its folder only when a line leaves it, and goes back to it before each line that
// follows one that left.
TEST(BatchFolderTest, GoesBackToItsFolderAfterALineThatLeftIt) {
  ScriptedFileSystem files;
  files.texts["list"] =
      "--dir a --create shapeless_crafting m:x 1 m:y=1\n"
      "--create shapeless_crafting m:z 1 m:y=1\n"
      "--delete w\n";
  testing::internal::CaptureStdout();
  std::string bytes = ReadBatchFile(files, "list");
  RunBatch(files, {"list", {}}, bytes);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(output, "map[m:y:1]\nmap[m:y:1]\nDeleted file: w.json\n");
  EXPECT_EQ(FolderCalls(files.log),
            (std::vector<std::string>{"hold directory", "status a", "chdir a", "open x.json",
                                      "return to directory 3", "open z.json", "unlink w.json",
                                      "release directory 3"}));
}

TEST(BatchFolderTest, ListThatStaysHoldsNoFolder) {
  ScriptedFileSystem files;
  files.standardInput = "--delete w\n";
  testing::internal::CaptureStdout();
  std::string bytes = ReadBatchFile(files, "-");
  RunBatch(files, {"-", {}}, bytes);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Deleted file: w.json\n");
  EXPECT_EQ(files.log.front(), "read standard input");
  EXPECT_EQ(FolderCalls(files.log), std::vector<std::string>{"unlink w.json"});
}

struct WarningCase {
  std::string name;
  std::string directory;  // as CurrentDirectory tells it
  std::string file;
  std::string release;
  std::string warning;  // "" for none
};

void PrintTo(const WarningCase& warningCase, std::ostream* os) { *os << warningCase.name; }

const std::string ReadsRecipe =
    "Warning: the game release chosen with --game reads recipe files from data/<namespace>/"
    "recipe/, not from recipes/\n";
const std::string ReadsRecipes =
    "Warning: the game release chosen with --game reads recipe files from data/<namespace>/"
    "recipes/, not from recipe/\n";

// clang-format off
const WarningCase WarningCases[] = {
    {"OldFolderForANewRelease", "/w/pack/data/ns/recipes", "x.json", "1.21.4", ReadsRecipe},
    {"NewFolderForAnOldRelease", "/w/pack/data/ns/recipe", "x.json", "1.20.1", ReadsRecipes},
    {"TheFolderTheReleaseReads", "/w/pack/data/ns/recipe", "x.json", "1.21.4", ""},
    {"SubfolderOfTheName", "/w/pack/data/ns", "recipes/x.json", "1.21", ReadsRecipe},
    {"DotDotStepsOutOfTheFolder", "/w/pack/data/ns/recipe", "../recipes/x.json", "1.21.4",
     ReadsRecipe},
    {"AbsoluteNameIsNotBelowTheDirectory", "/w/pack/data/ns/recipes", "/elsewhere/x.json",
     "1.21.4", ""},
    {"NoDataFolderOnTheWay", "/w/pack/recipes", "x.json", "1.21.4", ""},
    {"DeeperFolderOfTheRecipeFolder", "/w/pack/data/ns/recipes/tools", "x.json", "1.21.4",
     ReadsRecipe},
};
// clang-format on

class FolderWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(FolderWarningTest, WarnsOfAFolderTheReleaseDoesNotRead) {
  const WarningCase& row = GetParam();
  ScriptedFileSystem files;
  files.currentDirectory = row.directory;
  testing::internal::CaptureStderr();
  recipe::WarnOfOtherFolder(files, row.file, *game::FormatOfRelease(row.release));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), row.warning);
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderWarningTest, ::testing::ValuesIn(WarningCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(FolderWarningTest, ToolsOwnFormatAsksNothing) {
  ScriptedFileSystem files;
  files.currentDirectory = "/w/pack/data/ns/recipes";
  testing::internal::CaptureStderr();
  recipe::WarnOfOtherFolder(files, "x.json", game::ToolFormat);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(files.log, std::vector<std::string>{});
}

TEST(FolderWarningTest, BackslashSplitsWhereThePlatformSeparatesAtIt) {
  ScriptedFileSystem files;
  files.currentDirectory = "C:\\w\\pack\\data\\ns\\recipes";
  testing::internal::CaptureStderr();
  recipe::WarnOfOtherFolder(files, "x.json", *game::FormatOfRelease("1.21.4"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), SplitsAtBackslash(files) ? ReadsRecipe : "");
}

}  // namespace
}  // namespace mcrecipe::scripted
