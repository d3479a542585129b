#include "platform/sys.h"

#include <gtest/gtest.h>

#include "error_reasons.h"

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

}  // namespace
}  // namespace mcrecipe::platform
