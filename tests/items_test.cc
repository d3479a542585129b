#include "game/items.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/release.h"

namespace mcrecipe::game {
namespace {

ItemRelease Named(std::string_view release) { return *ItemReleaseNamed(release); }

TEST(ItemsTest, KnowsWhichReleaseHasWhichItem) {
  const struct {
    std::string release, path;
    bool has;
  } cases[] = {
      {"1.13", "acacia_boat", true},                   // the first entry of the table
      {"26.1.2", "zombified_piglin_spawn_egg", true},  // the last
      {"1.13", "zombie_pigman_spawn_egg", true},
      {"1.15.2", "zombie_pigman_spawn_egg", true},
      {"1.16", "zombie_pigman_spawn_egg", false},
      {"1.20.2", "grass", true},
      {"1.20.3", "grass", false},
      {"1.20.2", "short_grass", false},
      {"1.20.3", "short_grass", true},
      {"1.21.8", "chain", true},
      {"1.21.9", "iron_chain", true},
      {"1.21.8", "iron_chain", false},
      {"1.20.4", "mace", false},
      {"1.20.5", "mace", true},
      {"1.14.2", "barrel", true},  // a release without a list of its own
      {"1.13", "stik", false},
      {"1.21.4", "minecraft:stick", false},  // the table holds paths
      {"1.21.4", "", false},
      {"1.21.4", "air", true},
      {"1.18.2", "air", false},  // the package's lists leave air out before 1.19
      // A path that a stored one begins or ends with, or that runs on past it: the table holds
      // its paths in words, which must match whole and end where the path does.
      {"1.21.4", "diamond_", false},
      {"1.21.4", "diamond_swor", false},
      {"1.21.4", "diamond_swords", false},
      {"1.21.4", "diamondxsword", false},  // each byte of a word counts, its last too
      {"1.21.4", "diamond_swore", false},
      {"1.21.4", "white_stained_glass_pan", false},
      {"1.21.4", "white_stained_glass_pane", true},
      {"1.21.4", "white_stained_glass_pane_", false},
      {"1.21.4", "stained_glass_pane", false},
      {"1.21.4", std::string(200, 'a'), false},  // longer than any path
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasItem(Named(c.release), c.path), c.has) << c.path << " in " << c.release;
  }
}

TEST(ItemsTest, NamesTheReleasesItCovers) {
  EXPECT_EQ(ReleaseName(NewestItemRelease()), "26.1.2");
  EXPECT_EQ(ReleaseName(Named("1.21.11")), "1.21.11");
  EXPECT_FALSE(ItemReleaseNamed("26.2"));
  EXPECT_FALSE(ItemReleaseNamed("1.12.2"));
  EXPECT_FALSE(ItemReleaseNamed("1.21.0"));
  for (std::uint8_t index = 0; index <= NewestItemRelease().index; ++index) {
    const std::string_view name = ReleaseName(ItemRelease{index});
    EXPECT_TRUE(game::FormatOfRelease(name)) << name << " is no release of the tool's table";
  }
}

TEST(ItemsTest, SpansOfItems) {
  const ItemSpan grassPath = *SpanOfItem("grass_path");
  EXPECT_EQ(ReleaseName(grassPath.first), "1.13");
  EXPECT_EQ(ReleaseName(*grassPath.last), "1.16.5");
  const ItemSpan mace = *SpanOfItem("mace");
  EXPECT_EQ(ReleaseName(mace.first), "1.20.5");
  EXPECT_FALSE(mace.last);
  EXPECT_FALSE(SpanOfItem("stik"));
}

// Each rename joins two rows of the table: the successor starts where its predecessor ends.
TEST(ItemsTest, EveryRenameJoinsTwoRowsOfTheTable) {
  std::size_t renames = 0;
  for (const std::string_view before :
       {"sign", "rose_red", "cactus_green", "dandelion_yellow", "zombie_pigman_spawn_egg",
        "grass_path", "pottery_shard_archer", "pottery_shard_arms_up", "pottery_shard_prize",
        "pottery_shard_skull", "grass", "scute", "chain"}) {
    const std::optional<Rename> rename = RenameOf(before);
    ASSERT_TRUE(rename) << before;
    EXPECT_EQ(rename->before, before);
    EXPECT_EQ(RenameOf(rename->after)->before, before);
    const ItemSpan old = *SpanOfItem(rename->before);
    const ItemSpan successor = *SpanOfItem(rename->after);
    ASSERT_TRUE(old.last) << before;
    EXPECT_EQ(successor.first.index, old.last->index + 1) << before;
    ++renames;
  }
  EXPECT_EQ(renames, 13u);
  EXPECT_FALSE(RenameOf("stick"));
}

TEST(ItemsTest, SuggestsTheNearestItemsOfTheRelease) {
  const struct {
    std::string release, path;
    std::vector<std::string> nearest;
  } cases[] = {
      {"1.21.4", "stik", {"stick"}},
      {"1.21.4", "ladderr", {"ladder"}},
      {"1.21.4", "stcik", {"stick"}},  // two letters swapped
      {"1.21.4", "oak_plank", {"oak_planks"}},
      {"1.21.4", "diamond_swrod", {"diamond_sword"}},
      {"1.21.4", "white_wol", {"white_wool"}},
      {"1.21.4", "xyzzy", {}},
      {"1.21.11", "iron_chian", {"iron_chain"}},
      {"1.21.4", "iron_chian", {}},  // the iron chain is 1.21.9's
      {"1.20.4", "mace", {}},        // a short word: cake is two slips away
      {"1.21.4", "diamond_oe", {"diamond_hoe", "diamond_ore"}},
      {"1.18.2", "music_disc_1", {"music_disc_11", "music_disc_13"}},  // 5 came in 1.19
      {"1.21.4", "music_disc_1", {"music_disc_11", "music_disc_13", "music_disc_5"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestItems(Named(c.release), c.path), c.nearest) << c.path << " in " << c.release;
  }
}

// The table built into the tool is the data file's, row for row.
TEST(ItemsTest, TheBuiltTableIsTheDataFile) {
  std::ifstream data(MCRECIPE_ITEMS_TSV);
  ASSERT_TRUE(data) << MCRECIPE_ITEMS_TSV;
  std::string line;
  std::getline(data, line);
  std::size_t rows = 0;
  while (std::getline(data, line)) {
    std::istringstream fields(line);
    std::string id, first, last;
    std::getline(fields, id, '\t');
    std::getline(fields, first, '\t');
    std::getline(fields, last, '\t');
    const std::string path = id.substr(id.find(':') + 1);
    const std::optional<ItemSpan> span = SpanOfItem(path);
    ASSERT_TRUE(span) << id;
    EXPECT_EQ(ReleaseName(span->first), first) << id;
    EXPECT_EQ(span->last ? ReleaseName(*span->last) : "", last) << id;
    ++rows;
  }
  EXPECT_GT(rows, 0u);
}

}  // namespace
}  // namespace mcrecipe::game
