// --upgrade PACK: a data pack carried to another release, as its author runs it.
#include "harness.h"

namespace mcrecipe::testing {
namespace {

// The notation before the change: each ingredient is an object with an "item" member, and the
// result names its item under "item" too. The text sits on two loosely spaced lines, so a recipe
// that the tool writes anew differs from it in layout as well as in members, and a file left alone
// can be told from one rewritten to the same meaning.
const std::string OldTorch =
    R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stick"},
 {"item": "minecraft:coal"}], "result": {"item": "minecraft:torch", "count": 4}})";
// OldTorch as 1.21.9 expects it: ingredients are bare strings, and the result names its item under
// "id". Layout counts as much as content: four spaces a level, each array element on its own line
// and one line feed at the end. The text also serves as input, where a carry to 1.21.10 must find
// nothing to change in it.
const std::string NewTorch =
    "{\n    \"type\": \"minecraft:crafting_shapeless\",\n    \"ingredients\": [\n"
    "        \"minecraft:stick\",\n        \"minecraft:coal\"\n    ],\n    \"result\": {\n"
    "        \"id\": \"minecraft:torch\",\n        \"count\": 4\n    }\n}\n";
// Two changes meet in this recipe. The result is a bare string with "count" beside it, which has
// to become one object, and the item itself has another name in the later release, so converting
// the structure alone does not give NewChain.
const std::string OldChain =
    R"({"type": "minecraft:stonecutting", "ingredient": {"item": "minecraft:iron_block"},
 "result": "minecraft:chain", "count": 2})";
// The count of 2 has moved from the top level into "result", and minecraft:chain has become
// minecraft:iron_chain, while the ingredient only loses its "item" wrapper. The carry back to
// 1.20.1 starts from this text and must undo both the nesting and the new name.
const std::string NewChain =
    "{\n    \"type\": \"minecraft:stonecutting\",\n    \"ingredient\": \"minecraft:iron_block\",\n"
    "    \"result\": {\n        \"id\": \"minecraft:iron_chain\",\n        \"count\": 2\n    "
    "}\n}\n";
// A recipe with nothing but a type has no notation to convert, so it is expected byte for byte in
// both directions, still on one line and without a final line feed. It still counts as changed
// when its folder changes: the "3 changed" of the first case includes it.
const std::string Special = R"({"type": "minecraft:crafting_special_mapcloning"})";
// This type exists only from 1.21.2 on, so adding it to a pack makes a carry to 1.20.4 impossible.
// The cases that use it check that one such file keeps the whole pack from being written,
// including the recipes that could be carried.
const std::string Transmute =
    R"({"type": "minecraft:crafting_transmute", "input": "#minecraft:shulker_boxes",
 "material": "minecraft:blue_dye", "result": "minecraft:blue_shulker_box"})";
// Format 15 is what the carry to 1.20.1 must arrive at again. That case spells out its own
// expected text, because the rewritten file has these values in the tool's four-space layout and
// not on this single line.
const std::string OldMeta = R"({"pack": {"pack_format": 15, "description": "Tools"}})";
// For 1.21.9 the format goes from 15 to 88, and the file gains "min_format" and "max_format", both
// [88, 0]. The description has to survive the rewrite. Going back to 1.20.1 must drop the two
// added members again, not just lower the number.
const std::string NewMeta =
    "{\n    \"pack\": {\n        \"pack_format\": 88,\n        \"description\": \"Tools\",\n"
    "        \"min_format\": [\n            88,\n            0\n        ],\n"
    "        \"max_format\": [\n            88,\n            0\n        ]\n    }\n}\n";

// The pack as an older release reads it, with its recipes under "recipes". The metal subfolder is
// there so that a move has to keep the path below the recipe folder. Each parent folder has an
// entry of its own, so a case that adds a file in a new folder adds the folder too.
const Tree OldPack = {{"p", Dir()},
                      {"p/pack.mcmeta", File(OldMeta)},
                      {"p/data", Dir()},
                      {"p/data/demo", Dir()},
                      {"p/data/demo/recipes", Dir()},
                      {"p/data/demo/recipes/torch.json", File(OldTorch)},
                      {"p/data/demo/recipes/special.json", File(Special)},
                      {"p/data/demo/recipes/metal", Dir()},
                      {"p/data/demo/recipes/metal/chain.json", File(OldChain)}};

// OldPack after the carry to 1.21.9: the same three recipes at the same relative paths, now under
// "recipe". The old "recipes" folder and its metal subfolder have no entry here, since the move
// leaves them empty. Keep the two trees in step: a recipe added to one needs its counterpart in
// the other, and the counts in the expected output change with it.
const Tree NewPack = {{"p", Dir()},
                      {"p/pack.mcmeta", File(NewMeta)},
                      {"p/data", Dir()},
                      {"p/data/demo", Dir()},
                      {"p/data/demo/recipe", Dir()},
                      {"p/data/demo/recipe/torch.json", File(NewTorch)},
                      {"p/data/demo/recipe/special.json", File(Special)},
                      {"p/data/demo/recipe/metal", Dir()},
                      {"p/data/demo/recipe/metal/chain.json", File(NewChain)}};

// Builds a variant of a shared tree. The first argument is taken by value, so OldPack and NewPack
// stay as they are for the other cases. Paths can be added or replaced this way but not taken out.
Tree With(Tree tree, const Tree& more) {
  // Assigning through the index lets the later entry win for a path that both trees have: the
  // torch with mode 0600 replaces the plain one from OldPack, where an insertion would keep the
  // old entry.
  for (const auto& [path, entry] : more) tree[path] = entry;
  return tree;
}

// The namespace folder has a real line feed in its name. The cases built on it expect a backslash
// and an "n" in its place in the message, so that one failure remains one line of output.
const Tree LineFeedNamespace = {{"p", Dir()}, {"p/data", Dir()}, {"p/data/a\nb", Dir()}};

// Entries without member names give name, arguments, tree before, output, exit status and tree
// after, in that order; those that need an environment or a Windows note name their members, which
// C++ requires in declaration order. Failure messages are expected in the same output as the
// reports, with status 1. Cases that leave the files alone give an empty tree after, or none. The
// "changed" count covers recipes only: a rewritten pack.mcmeta has its own line and is not in it.
const ToolCase UpgradeCases[] = {
    {"EveryFileMovesAndTakesTheNewNotation",
     {"--game", "1.21.9", "--upgrade", "p"},
     OldPack,
     "Moved p/data/demo/recipes/metal/chain.json to p/data/demo/recipe/metal/chain.json\n"
     "Moved p/data/demo/recipes/special.json to p/data/demo/recipe/special.json\n"
     "Moved p/data/demo/recipes/torch.json to p/data/demo/recipe/torch.json\n"
     "Rewrote p/pack.mcmeta\n"
     "Carried to 1.21.9: 3 recipe files, 3 changed\n",
     0,
     NewPack},
    // A moved recipe is the same file in its new folder: who could not read it before cannot now,
    // whether its text changes (the torch) or not (the special recipe).
    {"AMovedFileKeepsWhoMayReadIt",
     {"--game", "1.21.9", "--upgrade", "p"},
     With(OldPack, {{"p/data/demo/recipes/torch.json", File(OldTorch, 0600)},
                    {"p/data/demo/recipes/special.json", File(Special, 0640)}}),
     "Moved p/data/demo/recipes/metal/chain.json to p/data/demo/recipe/metal/chain.json\n"
     "Moved p/data/demo/recipes/special.json to p/data/demo/recipe/special.json\n"
     "Moved p/data/demo/recipes/torch.json to p/data/demo/recipe/torch.json\n"
     "Rewrote p/pack.mcmeta\n"
     "Carried to 1.21.9: 3 recipe files, 3 changed\n",
     0,
     With(NewPack, {{"p/data/demo/recipe/torch.json", File(NewTorch, 0600)},
                    {"p/data/demo/recipe/special.json", File(Special, 0640)}})},
    {"ABatchLine",
     {"--batch", "list"},
     With(OldPack, {{"list", File("--game 1.21.9 --upgrade p\n")}}),
     "Moved p/data/demo/recipes/metal/chain.json to p/data/demo/recipe/metal/chain.json\n"
     "Moved p/data/demo/recipes/special.json to p/data/demo/recipe/special.json\n"
     "Moved p/data/demo/recipes/torch.json to p/data/demo/recipe/torch.json\n"
     "Rewrote p/pack.mcmeta\n"
     "Carried to 1.21.9: 3 recipe files, 3 changed\n",
     0,
     With(NewPack, {{"list", File("--game 1.21.9 --upgrade p\n")}})},
    {"ABatchLineThatCannotBeCarried",
     {"--game", "1.20.4", "--batch", "list"},
     With(NewPack,
          {{"list", File("--upgrade p\n")}, {"p/data/demo/recipe/shulker.json", File(Transmute)}}),
     "p/data/demo/recipe/shulker.json: 1.20.4 has no minecraft:crafting_transmute recipes "
     "(from 1.21.2 on)\n"
     "list:1: Nothing written: 1 files cannot be carried to 1.20.4\n",
     1,
     {}},
    {"BackAgainWithTheOldNames",
     {"--game", "1.20.1", "--upgrade", "p"},
     NewPack,
     "Moved p/data/demo/recipe/metal/chain.json to p/data/demo/recipes/metal/chain.json\n"
     "Moved p/data/demo/recipe/special.json to p/data/demo/recipes/special.json\n"
     "Moved p/data/demo/recipe/torch.json to p/data/demo/recipes/torch.json\n"
     "Rewrote p/pack.mcmeta\n"
     "Carried to 1.20.1: 3 recipe files, 3 changed\n",
     0,
     With(OldPack,
          {{"p/pack.mcmeta", File("{\n    \"pack\": {\n        \"pack_format\": 15,\n"
                                  "        \"description\": \"Tools\"\n    }\n}\n")},
           {"p/data/demo/recipes/torch.json",
            File("{\n    \"type\": \"minecraft:crafting_shapeless\",\n    \"ingredients\": [\n"
                 "        {\n            \"item\": \"minecraft:stick\"\n        },\n"
                 "        {\n            \"item\": \"minecraft:coal\"\n        }\n    ],\n"
                 "    \"result\": {\n        \"item\": \"minecraft:torch\",\n"
                 "        \"count\": 4\n    }\n}\n")},
           {"p/data/demo/recipes/metal/chain.json",
            File("{\n    \"type\": \"minecraft:stonecutting\",\n    \"ingredient\": {\n"
                 "        \"item\": \"minecraft:iron_block\"\n    },\n"
                 "    \"result\": \"minecraft:chain\",\n    \"count\": 2\n}\n")}})},
    {.name = "APackInTheReleasesFormStaysAsItIs",
     .args = {"--dir", "w", "--upgrade", "p"},
     .before = With({{"w", Dir()}},
                    [] {
                      // The run enters w through --dir and then names the pack as p, so the whole
                      // pack has to lie one level deeper. The release comes from the environment
                      // here, not from --game.
                      Tree inside;
                      // Each path gets the folder in front, so "p/pack.mcmeta" becomes
                      // "w/p/pack.mcmeta". The folder w itself is not among these paths, which is
                      // why the outer call supplies it.
                      for (const auto& [path, entry] : NewPack) inside["w/" + path] = entry;
                      return inside;
                    }()),
     .stdoutBytes = "Carried to 1.21.10: 3 recipe files, 0 changed\n",
     .environment = {{"MCRECIPE_GAME", "1.21.10"}}},
    {"WhatTheReleaseCannotSayIsListedAndNothingIsWritten",
     {"--game", "1.20.4", "--upgrade", "p"},
     With(NewPack, {{"p/data/demo/recipe/shulker.json", File(Transmute)},
                    {"p/data/demo/recipe/broken.json", File("{\"type\": ")}}),
     "p/data/demo/recipe/broken.json:1:10: expected a value, found the end of the file\n"
     "p/data/demo/recipe/shulker.json: 1.20.4 has no minecraft:crafting_transmute recipes "
     "(from 1.21.2 on)\n"
     "Nothing written: 2 files cannot be carried to 1.20.4\n",
     1,
     {}},
    {"OneRecipeInBothFolders",
     {"--game", "1.21.4", "--upgrade", "p"},
     With(OldPack,
          {{"p/data/demo/recipe", Dir()}, {"p/data/demo/recipe/torch.json", File(NewTorch)}}),
     "p/data/demo/recipes/torch.json: p/data/demo/recipe/torch.json holds the same recipe for "
     "1.21.4\n"
     "Nothing written: 1 files cannot be carried to 1.21.4\n",
     1,
     {}},
    {"NoPackFolder",
     {"--game", "1.21.4", "--upgrade", "missing"},
     {},
     "missing: opendir missing: no such file or directory\n"
     "Nothing written: 1 files cannot be carried to 1.21.4\n",
     1,
     {}},
    {"NoRelease",
     {"--upgrade", "p"},
     OldPack,
     "--upgrade needs the release to carry the pack to: --game RELEASE or MCRECIPE_GAME\n",
     1,
     {}},
    {"ThePacksOwnReleaseIsNoTarget",
     {"--game", "pack", "--upgrade", "p"},
     OldPack,
     "--upgrade needs the release to carry the pack to: --game RELEASE or MCRECIPE_GAME, not "
     "pack\n",
     1,
     {}},
    {"NoPackNamed", {"--game", "1.21.4", "--upgrade"}, {}, "Usage: --upgrade <pack>\n", 1, {}},
    {.name = "ALinkOutOfThePackIsNotFollowed",
     .args = {"--game", "1.21.4", "--upgrade", "p"},
     .before = {{"outside.json", File(OldTorch)},
                {"p", Dir()},
                {"p/data", Dir()},
                {"p/data/demo", Dir()},
                {"p/data/demo/recipe", Dir()},
                {"p/data/demo/recipe/torch.json", Link("../../../../outside.json")}},
     .stdoutBytes =
         "Skipped p/data/demo/recipe/torch.json: a link that leads out of the pack, not followed\n"
         "Carried to 1.21.4: 0 recipe files, 0 changed\n",
     .windows = OnWindows{"Wine shows a Unix symbolic link as what it points to"}},
    // A pack.mcmeta shared with another pack by a link: the recipes are carried, the other
    // pack's file is left as it is.
    {.name = "APackMetaLinkedFromOutsideIsNotRewritten",
     .args = {"--game", "1.21.9", "--upgrade", "p"},
     .before = With(
         OldPack, {{"shared.mcmeta", File(OldMeta)}, {"p/pack.mcmeta", Link("../shared.mcmeta")}}),
     .stdoutBytes =
         "Skipped p/pack.mcmeta: a link that leads out of the pack, not followed\n"
         "Moved p/data/demo/recipes/metal/chain.json to p/data/demo/recipe/metal/chain.json\n"
         "Moved p/data/demo/recipes/special.json to p/data/demo/recipe/special.json\n"
         "Moved p/data/demo/recipes/torch.json to p/data/demo/recipe/torch.json\n"
         "Carried to 1.21.9: 3 recipe files, 3 changed\n",
     .after = With(NewPack,
                   {{"shared.mcmeta", File(OldMeta)}, {"p/pack.mcmeta", Link("../shared.mcmeta")}}),
     .windows = OnWindows{"Wine shows a Unix symbolic link as what it points to"}},
    // A link to a recipe beside it moves with it and still leads to it; written through in its
    // new folder before its target came there, it would make a second torch that stops the
    // target's own move.
    {.name = "ALinkToARecipeBesideItMovesWithIt",
     .args = {"--game", "1.21.9", "--upgrade", "p"},
     .before = With(OldPack, {{"p/data/demo/recipes/a.json", Link("torch.json")}}),
     .stdoutBytes =
         "Moved p/data/demo/recipes/a.json to p/data/demo/recipe/a.json\n"
         "Moved p/data/demo/recipes/metal/chain.json to p/data/demo/recipe/metal/chain.json\n"
         "Moved p/data/demo/recipes/special.json to p/data/demo/recipe/special.json\n"
         "Moved p/data/demo/recipes/torch.json to p/data/demo/recipe/torch.json\n"
         "Rewrote p/pack.mcmeta\n"
         "Carried to 1.21.9: 4 recipe files, 4 changed\n",
     .after = With(NewPack, {{"p/data/demo/recipe/a.json", Link("torch.json")}}),
     .windows = OnWindows{"Wine shows a Unix symbolic link as what it points to"}},
    // A failure names the file it met as one line, whatever the names of the pack hold.
    {.name = "AFailedMoveIsOneLine",
     .args = {"--game", "1.21.4", "--upgrade", "p"},
     .before = With(LineFeedNamespace, {{"p/data/a\nb/recipe", File("")},
                                        {"p/data/a\nb/recipes", Dir()},
                                        {"p/data/a\nb/recipes/torch.json", File(OldTorch)}}),
     .stdoutBytes = "Failed to create directory p/data/a\\nb/recipe: mkdir p/data/a\\nb/recipe: "
                    "file exists\n",
     .status = 1,
     .windows = OnWindows{"Windows has no line feed in a file name"}},
    {.name = "AFailedRewriteIsOneLine",
     .args = {"--game", "1.21.4", "--upgrade", "p"},
     .before = With(LineFeedNamespace, {{"p/data/a\nb/recipe", Dir(0555)},
                                        {"p/data/a\nb/recipe/torch.json", File(OldTorch, 0444)}}),
     .stdoutBytes = "Failed to create file p/data/a\\nb/recipe/torch.json: open "
                    "p/data/a\\nb/recipe/torch.json: permission denied\n",
     .status = 1,
     .unprivileged = true,
     .windows = OnWindows{"Windows has no line feed in a file name"}},
};

// Every element of the array becomes a test of its own, so a new case needs no other registration.
// GoogleTest demands that the names CaseName returns are unique within the suite and hold only
// ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Upgrade, ToolCaseTest, ::testing::ValuesIn(UpgradeCases), CaseName);

}  // namespace
}  // namespace mcrecipe::testing
