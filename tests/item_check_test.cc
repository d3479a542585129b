/*
 * Runs ids through CheckId against the items of a named release and compares both parts of the
 * verdict, the outcome and the full wording of the message. The release comes in as text and
 * ItemsFor turns it into what CheckId looks the id up in, so a row needs nothing set up
 * beforehand. One table goes through refusals, warnings and accepted ids; a second one holds
 * messages that suggest more than one item.
 */
#include "game/item_check.h"

#include <gtest/gtest.h>

namespace mcrecipe::game {
namespace {

// One row: the release, the id as typed, the role the id is to play, and what CheckId must answer.
// An Accepted row carries an empty message, so an accepted id that came back with a remark would
// fail as well.
struct CheckCase {
  std::string release, id;
  IdRole role;
  IdVerdict::Outcome outcome;
  std::string message;
};

// The refusals share one outcome and differ in their text, so a change of wording in the checker
// shows up here. Positions in the messages count from 1: in mypack:Sticks the colon is at 7 and
// the refused S at 8. The same id can change its outcome with the release, as minecraft:mace does
// between 1.20.4 and 1.20.5.
TEST(CheckIdTest, OneLinePerKindOfRefusal) {
  using enum IdVerdict::Outcome;
  // Unlike the outcomes, which using enum brings in together, the roles get their short names one
  // at a time; IdRole::RecipeName is spelled out in its rows.
  constexpr IdRole Ingredient = IdRole::Ingredient;
  constexpr IdRole Result = IdRole::Result;
  const CheckCase cases[] = {
      {"1.21.4", "minecraft:stick", Ingredient, Accepted, ""},
      {"1.21.4", "stick", Result, Accepted, ""},
      {"1.21.4", "minecraft:stik", Ingredient, Refused,
       "Unknown item minecraft:stik in 1.21.4 (did you mean minecraft:stick?)"},
      {"1.21.4", "minecraft:ladderr", Result, Refused,
       "Unknown item minecraft:ladderr in 1.21.4 (did you mean minecraft:ladder?)"},
      {"1.21.4", "stik", Ingredient, Refused,
       "Unknown item stik in 1.21.4 (did you mean minecraft:stick?)"},
      {"1.21.4", "minecraft:cod_bucke", Ingredient, Refused,
       "Unknown item minecraft:cod_bucke in 1.21.4 (did you mean minecraft:cod_bucket?)"},
      {"1.21.4", "minecraft:xyzzy", Ingredient, Refused, "Unknown item minecraft:xyzzy in 1.21.4"},
      // Renamed, both ways.
      {"1.21.11", "minecraft:chain", Ingredient, Refused,
       "Unknown item minecraft:chain in 1.21.11: minecraft:chain is called minecraft:iron_chain "
       "from 1.21.9"},
      {"1.21.4", "minecraft:iron_chain", Result, Refused,
       "Unknown item minecraft:iron_chain in 1.21.4: minecraft:iron_chain is called "
       "minecraft:chain until 1.21.8"},
      {"1.20.1", "minecraft:short_grass", Ingredient, Refused,
       "Unknown item minecraft:short_grass in 1.20.1: minecraft:short_grass is called "
       "minecraft:grass until 1.20.2"},
      {"1.21.4", "minecraft:grass", Ingredient, Refused,
       "Unknown item minecraft:grass in 1.21.4: minecraft:grass is called minecraft:short_grass "
       "from 1.20.3"},
      // A rename whose other name the release lacks too: the id's own releases.
      {"1.15", "minecraft:iron_chain", Ingredient, Refused,
       "Unknown item minecraft:iron_chain in 1.15: minecraft:iron_chain is an item from 1.21.9"},
      {"1.17", "minecraft:zombie_pigman_spawn_egg", Ingredient, Refused,
       "Unknown item minecraft:zombie_pigman_spawn_egg in 1.17: minecraft:zombie_pigman_spawn_egg "
       "is called minecraft:zombified_piglin_spawn_egg from 1.16"},
      // An id of a later release.
      {"1.20.4", "minecraft:mace", Result, Refused,
       "Unknown item minecraft:mace in 1.20.4: minecraft:mace is an item from 1.20.5"},
      {"1.20.5", "minecraft:mace", Result, Accepted, ""},
      // Other namespaces and tags: spelling alone.
      {"1.21.4", "mymod:ruby_gear", Ingredient, Accepted, ""},
      {"1.21.4", "#minecraft:plank", Ingredient, Accepted, ""},
      {"1.21.4", "#minecraft:plank", Result, Refused,
       "Invalid id #minecraft:plank: a tag ('#' at 1) cannot stand here"},
      {"1.21.4", "Minecraft:Oak_Planks", Ingredient, Refused,
       "Invalid id Minecraft:Oak_Planks: 'M' at 1 is not allowed in a namespace (a-z 0-9 _ . -)"},
      {"1.21.4", "a:b:c", Result, Refused,
       "Invalid id a:b:c: ':' at 4 is not allowed in a path (a-z 0-9 _ . - /)"},
      {"1.21.4", "MyMod:gear", Ingredient, Refused,
       "Invalid id MyMod:gear: 'M' at 1 is not allowed in a namespace (a-z 0-9 _ . -)"},
      // Air, in every release and however it is written.
      {"1.21.4", "minecraft:air", Ingredient, Refused,
       "Invalid ingredient minecraft:air: air is never an ingredient"},
      {"1.21.4", "air", Result, Refused, "Invalid result air: air is never a result"},
      {"1.13", "minecraft:air", Result, Refused,
       "Invalid result minecraft:air: air is never a result"},
      {"27.1", "minecraft:air", Ingredient, Refused,
       "Invalid ingredient minecraft:air: air is never an ingredient"},
      {"1.21.4", "mymod:air", Ingredient, Accepted, ""},
      // The recipe's own name is no item.
      {"1.21.4", "mypack:sticks/from_bamboo", IdRole::RecipeName, Accepted, ""},
      {"1.21.4", "minecraft:air", IdRole::RecipeName, Accepted, ""},
      {"1.21.4", "mypack:Sticks", IdRole::RecipeName, Refused,
       "Invalid id mypack:Sticks: 'S' at 8 is not allowed in a path (a-z 0-9 _ . - /)"},
      // A release newer than the table: what the table does not know is a warning.
      {"26.2", "minecraft:stick", Ingredient, Accepted, ""},
      {"26.2", "minecraft:copper_golem_statue_new", Ingredient, Warned,
       "Warning: minecraft:copper_golem_statue_new is no item of 26.1.2, the newest release whose "
       "items mcrecipe knows; written for 26.2 as given"},
      {"26.3", "minecraft:stik", Ingredient, Warned,
       "Warning: minecraft:stik is no item of 26.1.2, the newest release whose items mcrecipe "
       "knows (did you mean minecraft:stick?); written for 26.3 as given"},
      {"26.2", "minecraft:chain", Ingredient, Refused,
       "Unknown item minecraft:chain in 26.2: minecraft:chain is called minecraft:iron_chain from "
       "1.21.9"},
  };
  for (const CheckCase& c : cases) {
    // The id goes in as both the first and the second argument; a row in which the two differ
    // would need a field of its own.
    const IdVerdict verdict = CheckId(c.id, c.id, c.role, ItemsFor(c.release));
    // EXPECT lets the loop go on after a mismatch, and the id and release added to the failure
    // tell which row it was.
    EXPECT_EQ(verdict.outcome, c.outcome) << c.id << " in " << c.release;
    EXPECT_EQ(verdict.message, c.message) << c.id << " in " << c.release;
  }
}

// diamond_oe is one letter short of both diamond_hoe and diamond_ore; music_disc_1 becomes 11 or
// 13 by one added digit and 5 by one changed digit. The suggestions stand in byte order, which
// puts 13 before 5. The last is joined with "or", those before it with commas.
TEST(CheckIdTest, SeveralSuggestionsAreListed) {
  const std::pair<std::string, std::string> cases[] = {
      {"diamond_oe",
       "Unknown item diamond_oe in 1.21.4 (did you mean minecraft:diamond_hoe or "
       "minecraft:diamond_ore?)"},
      {"music_disc_1",
       "Unknown item music_disc_1 in 1.21.4 (did you mean minecraft:music_disc_11, "
       "minecraft:music_disc_13 or minecraft:music_disc_5?)"},
  };
  for (const auto& [id, message] : cases) {
    EXPECT_EQ(CheckId(id, id, IdRole::Ingredient, ItemsFor("1.21.4")).message, message);
  }
}

}  // namespace
}  // namespace mcrecipe::game
