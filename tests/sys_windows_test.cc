#include "platform/sys_internal.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace mcrecipe::platform {
namespace {

// Windows reports its own error numbers; the user reads the same reasons as on Linux.
TEST(ErrorTextTest, NamesOperationPathAndReason) {
  const std::pair<int, std::string> reasons[] = {
      {ERROR_FILE_NOT_FOUND, "no such file or directory"},
      {ERROR_PATH_NOT_FOUND, "no such file or directory"},
      {ERROR_ACCESS_DENIED, "permission denied"},
      {ERROR_DIRECTORY, "not a directory"},
      {ERROR_DIR_NOT_EMPTY, "directory not empty"},
      {ERROR_ALREADY_EXISTS, "file exists"},
      {ERROR_WRITE_PROTECT, "read-only file system"},
      {ERROR_SHARING_VIOLATION, "resource busy"},
      {ERROR_FILENAME_EXCED_RANGE, "file name too long"},
      {ERROR_DISK_FULL, "no space left on device"},
      {1295, "disc quota exceeded"}  /* ERROR_DISK_QUOTA_EXCEEDED */,
      {ERROR_INVALID_NAME, "invalid argument"},
      {ERROR_PRIVILEGE_NOT_HELD, "operation not permitted"},
      {4242, "error 4242"},
  };
  for (const auto& [error, reason] : reasons) {
    EXPECT_EQ(ErrorText("remove", "a b/c.json", error), "remove a b/c.json: " + reason);
  }
}

TEST(ErrorKindTest, MissingAndNotADirectory) {
  EXPECT_TRUE(IsMissing(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(IsMissing(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(IsMissing(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(IsNotADirectory(ERROR_DIRECTORY));
  EXPECT_FALSE(IsNotADirectory(ERROR_FILE_NOT_FOUND));
}

TEST(PathTest, BothSeparators) {
  EXPECT_EQ(DirectoryPrefix("a\\b/c.json"), "a\\b/");
  EXPECT_EQ(DirectoryPrefix("a\\c.json"), "a\\");
  EXPECT_EQ(DirectoryPrefix("c.json"), "");
}

}  // namespace
}  // namespace mcrecipe::platform
