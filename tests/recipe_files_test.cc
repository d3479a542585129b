/*
 * Checks which recipe files a walk through a pack finds, and what it reports of links it does not
 * follow and folders it cannot list. Most tests lay out a real folder tree in the temporary
 * directory, walk it, and compare what comes back: files, skipped links and unlisted folders. One
 * test uses a scripted file system instead, to make a single listing fail at a chosen moment.
 */
#include "pack/recipe_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "scripted_file_system.h"

namespace mcrecipe::pack {
namespace {

namespace fs = std::filesystem;
using platform::SystemFileSystem;

// A scratch folder of the test's own, with the pack in "pack" and a file outside it.
class RecipeFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("mcrecipe-walk-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "pack");
    // Forward slashes on all systems, so that the paths a listing returns can be cut and compared
    // as plain text.
    pack_ = (root_ / "pack").generic_string();
  }
  // Also runs after a failed or skipped test. remove_all deletes links themselves and does not go
  // through them.
  void TearDown() override { fs::remove_all(root_); }

  void Put(const std::string& path) {
    const fs::path file = root_ / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
  }
  // False where the system lets no link be made, as Windows without the right may not.
  bool Link(const std::string& target, const std::string& path) {
    // `target` is stored as given and, if relative, read from the link's own folder, while `path`
    // starts at root_: from pack/data/a/recipe, `../../../shared` is pack/shared.
    std::error_code error;
    fs::create_directories((root_ / path).parent_path());
    fs::create_symlink(target, root_ / path, error);
    return !error;
  }
  std::vector<std::string> Paths(const RecipeListing& listing) const {
    std::vector<std::string> paths;
    for (const RecipeFile& file : listing.files) paths.push_back(file.path.substr(pack_.size()));
    return paths;
  }

  fs::path root_;
  std::string pack_;
};

TEST_F(RecipeFilesTest, ListsBothFoldersOfEveryNamespaceInOrder) {
  for (const char* path :
       {"pack/data/b/recipes/old.json", "pack/data/a/recipe/tools/axe.json",
        "pack/data/a/recipe/a.json", "pack/data/a/recipe/notes.txt", "pack/data/a/recipe/.json",
        "pack/data/a/functions/recipe/x.json", "pack/data/a/recipe_extra/y.json",
        "pack/recipe/z.json", "pack/data/c/recipe.json"}) {
    Put(path);
  }
  // The slash at the end must not double in the results: Paths cuts exactly pack_ and `/data` is
  // expected next. Of the nine files six are passed over, for a wrong ending, no name before
  // `.json`, or a place outside a namespace's own recipe folders.
  const RecipeListing listing = ListRecipeFiles(SystemFileSystem(), pack_ + "/");
  EXPECT_EQ(Paths(listing),
            (std::vector<std::string>{"/data/a/recipe/a.json", "/data/a/recipe/tools/axe.json",
                                      "/data/b/recipes/old.json"}));
  ASSERT_EQ(listing.files.size(), 3u);
  const RecipeFile& axe = listing.files[1];
  EXPECT_EQ(axe.nameSpace, "a");
  EXPECT_EQ(axe.folder, "recipe");
  EXPECT_EQ(axe.id, "tools/axe");
  EXPECT_EQ(listing.files[2].folder, "recipes");
  EXPECT_TRUE(listing.skipped.empty());
  EXPECT_TRUE(listing.unlisted.empty());
}

// Inside the pack a link reads as what it leads to; out of it, nowhere or back into itself, it is
// reported and not followed, and the walk ends.
TEST_F(RecipeFilesTest, FollowsLinksInsideThePackAndNoOthers) {
  Put("pack/data/a/recipe/real.json");
  Put("pack/shared/inside.json");
  Put("outside/secret.json");
  // The first link finds out whether the system allows links at all; once it succeeds, a later
  // failure is a real one.
  if (!Link("../../../shared/inside.json", "pack/data/a/recipe/linked.json")) {
    GTEST_SKIP() << "skipped: this system makes no symbolic links here";
  }
  ASSERT_TRUE(Link("../../../shared", "pack/data/a/recipe/group"));
  ASSERT_TRUE(Link((root_ / "outside/secret.json").string(), "pack/data/a/recipe/out.json"));
  ASSERT_TRUE(Link("../../../../outside", "pack/data/a/recipe/outfolder"));
  ASSERT_TRUE(Link("missing.json", "pack/data/a/recipe/dangling.json"));
  ASSERT_TRUE(Link("..", "pack/data/a/recipe/loop"));
  ASSERT_TRUE(Link("../../outside", "pack/data/elsewhere"));
  const RecipeListing listing = ListRecipeFiles(SystemFileSystem(), pack_);
  EXPECT_EQ(Paths(listing),
            (std::vector<std::string>{"/data/a/recipe/group/inside.json",
                                      "/data/a/recipe/linked.json", "/data/a/recipe/real.json"}));
  // The id follows the way through the link, not the place it leads to.
  EXPECT_EQ(listing.files[0].id, "group/inside");
  std::vector<std::pair<std::string, SkipReason>> skipped;
  for (const SkippedLink& link : listing.skipped) {
    skipped.emplace_back(link.path.substr(pack_.size()), link.reason);
  }
  // Sorted so that the comparison does not depend on the order in which the walk met the links.
  std::sort(skipped.begin(), skipped.end());
  EXPECT_EQ(skipped, (std::vector<std::pair<std::string, SkipReason>>{
                         {"/data/a/recipe/dangling.json", SkipReason::LeadsNowhere},
                         {"/data/a/recipe/loop", SkipReason::LeadsBack},
                         {"/data/a/recipe/out.json", SkipReason::LeadsOut},
                         {"/data/a/recipe/outfolder", SkipReason::LeadsOut},
                         {"/data/elsewhere", SkipReason::LeadsOut}}));
}

// Two folders that lead into each other would be walked without end.
TEST_F(RecipeFilesTest, LinksThatLeadIntoEachOtherEnd) {
  Put("pack/data/a/recipe/x/one.json");
  Put("pack/data/a/recipe/y/two.json");
  if (!Link("../y", "pack/data/a/recipe/x/to_y")) GTEST_SKIP() << "no symbolic links here";
  ASSERT_TRUE(Link("../x", "pack/data/a/recipe/y/to_x"));
  // Each file is listed twice, once directly and once through the other folder's link. So a folder
  // may be entered again by another way; what ends the walk is a link to a folder already on the
  // way down, here x/to_y/to_x and y/to_x/to_y.
  const RecipeListing listing = ListRecipeFiles(SystemFileSystem(), pack_);
  EXPECT_EQ(Paths(listing), (std::vector<std::string>{
                                "/data/a/recipe/x/one.json", "/data/a/recipe/x/to_y/two.json",
                                "/data/a/recipe/y/to_x/one.json", "/data/a/recipe/y/two.json"}));
  EXPECT_EQ(listing.skipped.size(), 2u);
}

TEST_F(RecipeFilesTest, AMissingPackIsAnUnlistedFolder) {
  const RecipeListing listing = ListRecipeFiles(SystemFileSystem(), pack_ + "/none");
  ASSERT_EQ(listing.unlisted.size(), 1u);
  EXPECT_EQ(listing.unlisted[0].path, pack_ + "/none");
  EXPECT_EQ(SystemFileSystem().KindOf(listing.unlisted[0].error), platform::ErrorKind::Missing);
}

// A folder that cannot be listed is reported, and the walk goes on beside it.
TEST(RecipeFilesScriptedTest, AnUnreadableFolderIsReportedAndTheRestListed) {
  using platform::EntryType;
  scripted::ScriptedFileSystem files;
  files.folders["p"] = {{"data", EntryType::Directory}};
  files.folders["p/data"] = {{"a", EntryType::Directory}, {"b", EntryType::Directory}};
  files.folders["p/data/a"] = {{"recipe", EntryType::Directory}};
  files.folders["p/data/a/recipe"] = {{"q.json", EntryType::File}};
  files.folders["p/data/b"] = {{"recipe", EntryType::Directory}};
  files.folders["p/data/b/recipe"] = {{"r.json", EntryType::File}};
  // One entry for each ListDirectory call in turn, 0 letting it pass. The walk goes p, p/data,
  // p/data/a, p/data/a/recipe, so the fourth call is the one refused; a walk in another order
  // would meet the failure elsewhere.
  files.errors["ListDirectory"] = {0, 0, 0, scripted::Refused};  // p/data/a/recipe
  const RecipeListing listing = ListRecipeFiles(files, "p");
  ASSERT_EQ(listing.unlisted.size(), 1u);
  EXPECT_EQ(listing.unlisted[0].path, "p/data/a/recipe");
  ASSERT_EQ(listing.files.size(), 1u);
  EXPECT_EQ(listing.files[0].path, "p/data/b/recipe/r.json");
}

}  // namespace
}  // namespace mcrecipe::pack
