/*
 * Pins the wording of ErrorText, which joins an operation, a path and the reason for an error
 * number into one line.
 */
#include "platform/sys.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace mcrecipe::platform {
namespace {

TEST(ErrorTextTest, NamesOperationPathAndReason) {
  // The numbers behind the E names differ between systems, but the words expected are the same.
  // Numbers without a reason, such as 4242 or a negative one, are shown as digits.
  const std::pair<int, std::string> reasons[] = {
      {ENOENT, "no such file or directory"}, {EACCES, "permission denied"},
      {EPERM, "operation not permitted"},    {ENOTDIR, "not a directory"},
      {EISDIR, "is a directory"},            {EEXIST, "file exists"},
      {ENOTEMPTY, "directory not empty"},    {EROFS, "read-only file system"},
      {EBUSY, "resource busy"},              {ENAMETOOLONG, "file name too long"},
      {ELOOP, "too many levels of symbolic links"}, {ENOSPC, "no space left on device"},
      {EDQUOT, "disc quota exceeded"},       {EIO, "input/output error"},
      {EINVAL, "invalid argument"},          {EBADF, "bad file descriptor"},
      {4242, "errno 4242"},                  {-7, "errno -7"},
  };
  for (const auto& [error, reason] : reasons) {
    EXPECT_EQ(ErrorText("remove", "a b/c.json", error), "remove a b/c.json: " + reason);
  }
  // An empty path leaves its place empty, so a space stands before the colon.
  EXPECT_EQ(ErrorText("mkdir", "", ENOENT), "mkdir : no such file or directory");
}

}  // namespace
}  // namespace mcrecipe::platform
