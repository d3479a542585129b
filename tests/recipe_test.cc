/*
 * Checks how recipe file names are formed and which notation each game release gets. One function
 * names a file after the recipe's result, another takes a name given for the recipe and ends the
 * process if it is unfit. The last test compares a release's format field by field.
 */
#include "game/release.h"
#include "recipe/recipe_file.h"

#include <gtest/gtest.h>

namespace mcrecipe::recipe {
namespace {

TEST(RecipeFileNameTest, TakesTheSecondPiece) {
  // The piece runs from the first colon to the second, if there is one: `a:b:c` gives b. An empty
  // piece still gives `.json`, while a name without a colon gives no file name at all.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"minecraft:stick", "stick.json"},
      {"a:b:c", "b.json"},
      {":b", "b.json"},
      {"a:", ".json"},
      {"a::b", ".json"},
      {"a:b/c", "b/c.json"},
      {"m: x ", " x .json"},
      {"torch", {}},
      {"", {}},
  };
  for (const auto& [result, name] : cases) EXPECT_EQ(RecipeFileName(result), name) << result;
}

// A recipe's own name is the path of its file in the recipe folder; one that would put the file
// elsewhere, or name no file, is refused with the one line that says so.
TEST(NamedRecipeFileTest, TakesOnlyAPathWithinTheFolder) {
  const std::pair<std::string_view, std::string_view> taken[] = {
      {"my:a/b", "a/b.json"},
      {"a", "a.json"},
      {":x", "x.json"},
      {"a.b/c..d/.e", "a.b/c..d/.e.json"}};
  for (const auto& [name, file] : taken) EXPECT_EQ(NamedRecipeFileOrFail(name), file) << name;
  // Dots are refused only as a whole step of the path: `..` and `a/./b` fail, while `c..d` and
  // `.e` above pass.
  const std::string_view refused[] = {"my:",          "a:b:c", "/",    "my:/etc/x", "/a/",
                                      "a//b",         "a/",    ".",    "..",        "../x",
                                      "my:a/../../x", "a/./b", "x/..", "a\\..\\b"};
  for (const std::string_view name : refused) {
    // The call runs in a child process, since exiting with code 1 would otherwise end the whole
    // test run.
    EXPECT_EXIT(NamedRecipeFileOrFail(name), ::testing::ExitedWithCode(1), "") << name;
  }
}

}  // namespace
}  // namespace mcrecipe::recipe

namespace mcrecipe::game {
namespace {

// Each release at the edges of a format, and the spellings that name no release.
TEST(FormatOfReleaseTest, EdgesOfEachFormat) {
  struct Row {
    std::string_view release;
    std::string_view resultItemKey;
    bool stringIngredients;
    std::string_view recipeFolder;
  };
  // Neighbouring rows hold the changes: the key `id` comes with 1.20.5, the folder `recipe` with
  // 1.21, string ingredients with 1.21.2.
  const Row rows[] = {
      {"1.13", "item", false, "recipes"},   {"1.16.5", "item", false, "recipes"},
      {"1.20.4", "item", false, "recipes"}, {"1.20.5", "id", false, "recipes"},
      {"1.20.6", "id", false, "recipes"},   {"1.21", "id", false, "recipe"},
      {"1.21.1", "id", false, "recipe"},    {"1.21.2", "id", true, "recipe"},
      {"1.21.11", "id", true, "recipe"},    {"26.1.2", "id", true, "recipe"},
      {"26.2", "id", true, "recipe"},       {"26.3", "id", true, "recipe"},
      {"26.3.1", "id", true, "recipe"},     {"26.10", "id", true, "recipe"},
      {"100.1", "id", true, "recipe"},
  };
  for (const Row& row : rows) {
    const std::optional<RecipeFormat> format = FormatOfRelease(row.release);
    ASSERT_TRUE(format) << row.release;
    EXPECT_EQ(format->resultItemKey, row.resultItemKey) << row.release;
    EXPECT_EQ(format->stringIngredients, row.stringIngredients) << row.release;
    // Has no column of its own, because the two settings are opposites in each release listed.
    EXPECT_EQ(format->tagsAmongAlternatives, !row.stringIngredients) << row.release;
    EXPECT_EQ(format->recipeFolder, row.recipeFolder) << row.release;
  }
  // 4294967297 is 2^32 + 1 and would turn into 1 if it wrapped in 32 bits. 1.21.12 names no
  // release, yet 26.10 and 100.1 above are taken.
  for (const std::string_view unknown :
       {"1.12.2", "1.12",  "26.3.0", "26.2.1",       "1.21.12", "1.22",     "26.1.3",
        "26.2.0", "26",    "26.",    ".26",          "26..1",   "26.3.1.1", "026.3",
        "26.03",  "+26.3", "26.3 ",  "4294967297.1", "",        "latest",   "1.21.x"}) {
    EXPECT_FALSE(FormatOfRelease(unknown)) << unknown;
  }
}

}  // namespace
}  // namespace mcrecipe::game
