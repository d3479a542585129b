#include "file/create/recipe.h"

#include <gtest/gtest.h>

namespace mcrecipe::file {
namespace {

TEST(RecipeFileNameTest, TakesTheSecondPiece) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"minecraft:stick", "stick.json"}, {"a:b:c", "b.json"}, {":b", "b.json"},
      {"a:", ".json"},                   {"a::b", ".json"},   {"a:b/c", "b/c.json"},
      {"m: x ", " x .json"},             {"torch", {}},       {"", {}},
  };
  for (const auto& [result, name] : cases) EXPECT_EQ(RecipeFileName(result), name) << result;
}

}  // namespace
}  // namespace mcrecipe::file
