#include "platform/sys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "error_reasons.h"
#include "platform/file_system.h"
#include "platform/sys_internal.h"

namespace mcrecipe::platform {
namespace {

// The table's reasons against the system's own texts: a row with a wrong number, a text of
// another error or a second row for one number would say something false of a failure.
TEST(ErrorTextTest, EachNamedErrorHasTheSystemsReason) {
  std::set<int> named;
  for (const ErrorMeaning& meaning : ErrorMeanings) {
    EXPECT_TRUE(named.insert(meaning.error).second) << "a second row for " << meaning.error;
    // Below every number of the kernel: the tool's own conditions, which the system has no text
    // for.
    if (meaning.error < 0) continue;
    EXPECT_EQ(ErrorText("remove", "a b/c.json", meaning.error),
              "remove a b/c.json: " + testing::SystemReason(meaning.error))
        << strerrorname_np(meaning.error);
  }
}

TEST(ErrorTextTest, AnErrorTheTableDoesNotNameGivesItsNumber) {
  for (int number = 1; number < 4096; ++number) {
    const std::string text = ErrorText("remove", "x", number);
    if (text == "remove x: " + testing::SystemReason(number)) continue;
    EXPECT_EQ(text, "remove x: errno " + std::to_string(number));
  }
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
