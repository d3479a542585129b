#include "platform/sys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "error_reasons.h"
#include "platform/file_system.h"

namespace mcrecipe::platform {
namespace {

TEST(ErrorTextTest, NamesOperationPathAndReason) {
  for (const testing::ErrorReason& error : testing::ErrorReasons) {
    EXPECT_EQ(ErrorText("remove", "a b/c.json", error.number),
              "remove a b/c.json: " + std::string(error.reason));
  }
  EXPECT_EQ(ErrorText("remove", "x", 4242), "remove x: errno 4242");
  EXPECT_EQ(ErrorText("remove", "x", -7), "remove x: errno -7");
  EXPECT_EQ(ErrorText("mkdir", "", ENOENT), "mkdir : no such file or directory");
}

// What the layers above decide on: a kind that a number lacks or has wrongly sends a new file, a
// deletion or a replacement down the wrong way.
TEST(ErrorKindTest, EachNumberHasItsKind) {
  const std::pair<int, ErrorKind> kinds[] = {
      {0, ErrorKind::Other},        {ENOENT, ErrorKind::Missing},
      {EEXIST, ErrorKind::Exists},  {EOPNOTSUPP, ErrorKind::Unsupported},
      {EACCES, ErrorKind::Refused}, {EPERM, ErrorKind::Refused},
      {EROFS, ErrorKind::Refused},  {ENOTDIR, ErrorKind::NotADirectory},
      {EISDIR, ErrorKind::Other},   {EIO, ErrorKind::Other},
      {4242, ErrorKind::Other},
  };
  for (const auto& [error, kind] : kinds) {
    EXPECT_EQ(SystemFileSystem().KindOf(error), kind) << ErrorText("call", "x", error);
  }
}

// A prefix that ends gives the messages back the prefix that stood before it, not none.
TEST(FailurePrefixTest, InnerPrefixRestoresTheOuterOne) {
  EXPECT_EXIT(
      {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);  // the failure line, where the death test reads
        FailurePrefix outer;
        outer.Set("list:1: ");
        {
          FailurePrefix inner;
          inner.Set("other:2: ");
        }
        Fail({"boom"});
      },
      ::testing::ExitedWithCode(1), "^list:1: boom\n$");
}

}  // namespace
}  // namespace mcrecipe::platform
