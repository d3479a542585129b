// The recipe kinds beyond crafting, each at the edges of the releases that changed it, byte for
// byte as the game's own files have them; the recipe book's fields and the result's components on
// every kind; what each release would refuse; the game's own names of the kinds; and the batch.
#include <algorithm>

#include "expected_recipe.h"
#include "harness.h"

namespace mcrecipe::testing {
namespace {

// Builds the arguments of a run for one release. The new words go in front, so Game("1.14",
// {"stonecutting", "m:x", "100", "m:y"}) becomes --game 1.14 --create stonecutting m:x 100 m:y.
// The list comes by value and is changed in place, which leaves a caller's own list alone.
std::vector<std::string> Game(std::string release, std::vector<std::string> rest) {
  rest.insert(rest.begin(), {"--game", release, "--create"});
  return rest;
}
// The same without --game. What comes of it depends on the kind: a campfire recipe is written in
// the form of 1.21.1, a shapeless one in the tool's own format, while smithing and crafting_imbue
// are refused with a request for --game.
std::vector<std::string> Create(std::vector<std::string> rest) {
  rest.insert(rest.begin(), "--create");
  return rest;
}
// A tree of one file at the top level. The rows use it as the state expected after a run, where
// the file's name comes from the path of the result or, for a trim, from the recipe's own name.
Tree One(const std::string& name, const std::string& text) { return Tree{{name, File(text)}}; }

// A command refused before anything is written: the old recipe stays as it was.
ToolCase Refused(std::string name, std::vector<std::string> args, std::string message) {
  // The fields of a ToolCase in order: name, arguments, tree before the run, standard output, exit
  // status, tree after it. The {} in last place goes with a directory that is to stay as it was,
  // so OldRecipe is not repeated there. The message is the whole output and has to bring its own
  // line feed at the end.
  return {std::move(name), std::move(args), OldRecipe, std::move(message), 1, {}};
}

// One campfire command that the cases repeat release by release, so that a difference between the
// expected files comes from the release and not from the input. The count is fixed at 1; the rows
// that ask for 3 build their command with Game.
std::vector<std::string> Potato(std::string release, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"campfire_cooking", "minecraft:baked_potato", "1",
                                   "minecraft:potato"};
  // Options go behind the ingredient. A bare word in this place would be taken for another
  // ingredient, which the row TwoIngredients shows for smelting: the answer is the usage line.
  args.insert(args.end(), more.begin(), more.end());
  return Game(release, args);
}
// What the tool prints for a written recipe: its ingredients and how often each is used, not the
// result. This string and the others shared by the rows are built at program start, and the tables
// copy them then. Within one source file that happens from top to bottom, so they have to stand
// above the tables; defined in another source file, they might not be built yet when a table
// copies them.
const std::string PotatoEcho = "map[minecraft:potato:1]\n";

// The game's own baked potato of the campfire, up to 1.20.4: the result a bare item id.
const std::string PotatoOfIds = R"({
    "type": "minecraft:campfire_cooking",
    "ingredient": {
        "item": "minecraft:potato"
    },
    "result": "minecraft:baked_potato",
    "experience": 0.35,
    "cookingtime": 600
}
)";
// The form from 1.20.5 to 1.21.1: the result has become an object with an id, while the ingredient
// is still an object with an item. A single item gets no count. The same file is expected when no
// release is named.
const std::string PotatoOfObjects = R"({
    "type": "minecraft:campfire_cooking",
    "ingredient": {
        "item": "minecraft:potato"
    },
    "result": {
        "id": "minecraft:baked_potato"
    },
    "experience": 0.35,
    "cookingtime": 600
}
)";
// From 1.21.2 on the ingredient is a bare string as well. A tag is then told from an item by its #
// alone, as the row with #m:ores shows.
const std::string PotatoOfStrings = R"({
    "type": "minecraft:campfire_cooking",
    "ingredient": "minecraft:potato",
    "result": {
        "id": "minecraft:baked_potato"
    },
    "experience": 0.35,
    "cookingtime": 600
}
)";
// From 26.1 on a cooking recipe may make more than one item and its result has a count. The count
// is written even when it is 1, which the row NotificationFrom26_1 expects.
const std::string PotatoOfCounts = R"({
    "type": "minecraft:campfire_cooking",
    "ingredient": "minecraft:potato",
    "result": {
        "id": "minecraft:baked_potato",
        "count": 3
    },
    "experience": 0.35,
    "cookingtime": 600
}
)";
// Without --name the file is called after the path of the result, without its namespace:
// minecraft:baked_potato gives baked_potato.json.
Tree PotatoFile(const std::string& text) { return One("baked_potato.json", text); }

// The iron of the game's blast furnace from 1.21.2 on, with its book fields.
const std::string IronOfTheBook = R"({
    "type": "minecraft:blasting",
    "category": "misc",
    "group": "iron_ingot",
    "ingredient": "minecraft:iron_ore",
    "result": {
        "id": "minecraft:iron_ingot"
    },
    "experience": 0.7,
    "cookingtime": 100
}
)";

// The rows that compare a potato file need this, because a recipe without --experience gets 0, as
// in NotificationFrom26_1. The refused rows can do without it.
const std::vector<std::string> Experience = {"--experience", "0.35"};

// The releases come in pairs on either side of a change: 1.13.2 and 1.14 for the campfire itself,
// 1.20.4 and 1.20.5 for the result, 1.21.1 and 1.21.2 for the ingredient, 1.21.11 and 26.1 for the
// count. Without --cooking-time the files expect 200 ticks for smelting, 100 for blasting and 600
// for the campfire. The refused times lie just outside the range at both ends: 0, and 2147483648,
// which is one more than a signed 32-bit integer holds.
const ToolCase CookingCases[] = {
    {"SmeltingOf1_13",
     Game("1.13",
          {"smelting", "minecraft:baked_potato", "1", "minecraft:potato", "--experience", "0.35"}),
     {},
     PotatoEcho,
     0,
     PotatoFile(R"({
    "type": "minecraft:smelting",
    "ingredient": {
        "item": "minecraft:potato"
    },
    "result": "minecraft:baked_potato",
    "experience": 0.35,
    "cookingtime": 200
}
)")},
    Refused(
        "CampfireNotIn1_13_2", Potato("1.13.2"),
        "Crafting type campfire_cooking is not in this release: the game has it from 1.14 on\n"),
    {"CampfireFrom1_14", Potato("1.14", Experience), {}, PotatoEcho, 0, PotatoFile(PotatoOfIds)},
    {"IdResultUpTo1_20_4",
     Potato("1.20.4", Experience),
     {},
     PotatoEcho,
     0,
     PotatoFile(PotatoOfIds)},
    {"ObjectResultFrom1_20_5",
     Potato("1.20.5", Experience),
     {},
     PotatoEcho,
     0,
     PotatoFile(PotatoOfObjects)},
    {"ObjectIngredientOf1_21_1",
     Potato("1.21.1", Experience),
     {},
     PotatoEcho,
     0,
     PotatoFile(PotatoOfObjects)},
    {"StringIngredientFrom1_21_2",
     Potato("1.21.2", Experience),
     {},
     PotatoEcho,
     0,
     PotatoFile(PotatoOfStrings)},
    Refused(
        "OneItemUpTo1_21_11",
        Game("1.21.11", {"campfire_cooking", "minecraft:baked_potato", "3", "minecraft:potato"}),
        "Invalid result count: 3 (a cooking recipe makes one item before 26.1)\n"),
    {"CountFrom26_1",
     Game("26.1", {"campfire_cooking", "minecraft:baked_potato", "3", "minecraft:potato",
                   "--experience", "0.35"}),
     {},
     PotatoEcho,
     0,
     PotatoFile(PotatoOfCounts)},
    {"WithoutReleaseAs1_21_1",
     Create({"campfire_cooking", "minecraft:baked_potato", "1", "minecraft:potato", "--experience",
             "0.35"}),
     {},
     PotatoEcho,
     0,
     PotatoFile(PotatoOfObjects)},
    {"BookFieldsOfTheGamesFile",
     Game("1.21.4", {"blasting", "minecraft:iron_ingot", "1", "minecraft:iron_ore", "--experience",
                     "0.7", "--group", "iron_ingot", "--category", "misc"}),
     {},
     "map[minecraft:iron_ore:1]\n",
     0,
     One("iron_ingot.json", IronOfTheBook)},
    Refused("CategoryRefusedBefore1_19_3", Potato("1.19.2", {"--category", "food"}),
            "Option --category is not for this recipe: the recipe book has categories from 1.19.3 "
            "on\n"),
    {"CategoryFrom1_19_3",
     Game("1.19.3", {"smoking", "m:x", "1", "m:y", "--category", "food", "--cooking-time", "7",
                     "--experience", "1"}),
     {},
     "map[m:y:1]\n",
     0,
     One("x.json", R"({
    "type": "minecraft:smoking",
    "category": "food",
    "ingredient": {
        "item": "m:y"
    },
    "result": "m:x",
    "experience": 1,
    "cookingtime": 7
}
)")},
    Refused("CraftingCategoryRefused", Potato("1.21.4", {"--category", "building"}),
            "Invalid category: building (cooking recipes take food, blocks or misc)\n"),
    Refused("NotificationRefusedIn1_21_11", Potato("1.21.11", {"--no-notification"}),
            "Option --no-notification is not for this recipe: shaped recipes have it from 1.19.4 "
            "on, the "
            "other kinds from 26.1 on\n"),
    {"NotificationFrom26_1",
     Game("26.1", {"smelting", "m:x", "1", "#m:ores", "--no-notification"}),
     {},
     "map[#m:ores:1]\n",
     0,
     One("x.json", R"({
    "type": "minecraft:smelting",
    "ingredient": "#m:ores",
    "result": {
        "id": "m:x",
        "count": 1
    },
    "experience": 0,
    "cookingtime": 200,
    "show_notification": false
}
)")},
    Refused("ExperienceNotANumber", Potato("1.21.4", {"--experience", "-1"}),
            "Invalid experience: -1 (a number such as 0.35)\n"),
    Refused("ExperienceWithoutDigitsAfterThePoint", Potato("1.21.4", {"--experience", "1."}),
            "Invalid experience: 1. (a number such as 0.35)\n"),
    Refused("CookingTimeZero", Potato("1.21.4", {"--cooking-time", "0"}),
            "Invalid cooking time: 0 (whole ticks from 1 to 2147483647)\n"),
    Refused("CookingTimeWithText", Potato("1.21.4", {"--cooking-time", "5 ticks"}),
            "Invalid cooking time: 5 ticks (whole ticks from 1 to 2147483647)\n"),
    // What was typed is shown with its line breaks escaped, so that the message stays one line.
    Refused("ExperienceWithALineFeed", Potato("1.21.4", {"--experience", "1\n"}),
            "Invalid experience: \"1\\n\" (a number such as 0.35)\n"),
    Refused("CookingTimeWithALineFeed", Potato("1.21.4", {"--cooking-time", "5\n"}),
            "Invalid cooking time: \"5\\n\" (whole ticks from 1 to 2147483647)\n"),
    Refused("CategoryWithALineFeed", Potato("1.21.4", {"--category", "food\n"}),
            "Invalid category: \"food\\n\" (cooking recipes take food, blocks or misc)\n"),
    Refused("CookingTimePastAnInt", Potato("1.21.4", {"--cooking-time", "2147483648"}),
            "Invalid cooking time: 2147483648 (whole ticks from 1 to 2147483647)\n"),
    Refused("TwoIngredients", Game("1.21.4", {"smelting", "m:x", "1", "a", "b"}),
            "Usage: --create smelting <result> <count> <ingredient>\n"),
    Refused("TagAmongAlternatives", Game("1.21.4", {"smelting", "m:x", "1", "a|#b"}),
            "Invalid item: a|#b (from 1.21.2 on, alternatives are item ids, not tags)\n"),
    Refused("ExperienceOnAShapedRecipe",
            Create({"shaped_crafting", "m:x", "1", "a[0]", "--experience", "1"}),
            "Option --experience is not for this recipe: smelting, blasting, smoking and "
            "campfire_cooking take it\n"),
    Refused("MissingExperience", Potato("1.21.4", {"--experience"}),
            "Missing experience after --experience\n"),
};

// CaseName supplies the last part of each test's name. gtest wants those parts unique within a
// table and made of letters, digits and underscores, which is why a release is written as 1_20_4
// in them. The prefix, here Cooking, tells the tables run by ToolCaseTest apart, so a new table
// needs a prefix of its own.
INSTANTIATE_TEST_SUITE_P(Cooking, ToolCaseTest, ::testing::ValuesIn(CookingCases), CaseName);

// The same slab for each release, made two at a time, so that a count which ends up in the wrong
// place or is left out cannot pass for a default of 1.
std::vector<std::string> Slab(std::string release, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"stonecutting", "minecraft:andesite_slab", "2",
                                   "minecraft:andesite"};
  args.insert(args.end(), more.begin(), more.end());
  return Game(release, args);
}
// The 2 of the command belongs to the result and does not appear here: the map counts the
// ingredient, which is used once.
const std::string SlabEcho = "map[minecraft:andesite:1]\n";
Tree SlabFile(const std::string& text) { return One("andesite_slab.json", text); }

// Expected by two rows: the plain command for 1.21.2, and the one for 1.21.4 that names the kind
// MINECRAFT:Stonecutting. The second shows that a kind is found with its namespace and in
// capitals, while the file gets the lower-case name.
const std::string SlabOfStrings = R"({
    "type": "minecraft:stonecutting",
    "ingredient": "minecraft:andesite",
    "result": {
        "id": "minecraft:andesite_slab",
        "count": 2
    }
}
)";

// Up to 1.20.4 the count is a field of the recipe beside a bare result id; from 1.20.5 on it sits
// inside the result object. A group is taken up to 1.21.11 and refused at 26.1, whereas a category
// is refused because of the kind, whatever the release. The count of 100 is one past the limit of
// 99, which is applied to 1.14 as well.
const ToolCase StonecuttingCases[] = {
    Refused("NotIn1_13", Slab("1.13"),
            "Crafting type stonecutting is not in this release: the game has it from 1.14 on\n"),
    {"CountBesideTheResultFrom1_14", Slab("1.14"), {}, SlabEcho, 0, SlabFile(R"({
    "type": "minecraft:stonecutting",
    "ingredient": {
        "item": "minecraft:andesite"
    },
    "result": "minecraft:andesite_slab",
    "count": 2
}
)")},
    {"CountBesideTheResultUpTo1_20_4",
     Slab("1.20.4", {"--group", "slabs"}),
     {},
     SlabEcho,
     0,
     SlabFile(R"({
    "type": "minecraft:stonecutting",
    "group": "slabs",
    "ingredient": {
        "item": "minecraft:andesite"
    },
    "result": "minecraft:andesite_slab",
    "count": 2
}
)")},
    {"CountInTheResultFrom1_20_5", Slab("1.20.5"), {}, SlabEcho, 0, SlabFile(R"({
    "type": "minecraft:stonecutting",
    "ingredient": {
        "item": "minecraft:andesite"
    },
    "result": {
        "id": "minecraft:andesite_slab",
        "count": 2
    }
}
)")},
    {"StringsFrom1_21_2", Slab("1.21.2"), {}, SlabEcho, 0, SlabFile(SlabOfStrings)},
    {"GroupUpTo1_21_11", Slab("1.21.11", {"--group", "g"}), {}, SlabEcho, 0, SlabFile(R"({
    "type": "minecraft:stonecutting",
    "group": "g",
    "ingredient": "minecraft:andesite",
    "result": {
        "id": "minecraft:andesite_slab",
        "count": 2
    }
}
)")},
    Refused("GroupGoneIn26_1", Slab("26.1", {"--group", "g"}),
            "Option --group is not for this recipe: stonecutting and smithing recipes have a group "
            "up to "
            "1.21.11\n"),
    Refused("NoCategory", Slab("26.1", {"--category", "misc"}),
            "Option --category is not for this recipe: only crafting and cooking recipes have a "
            "category\n"),
    Refused("ResultCountAHundred", Game("1.14", {"stonecutting", "m:x", "100", "m:y"}),
            "Invalid result count: 100 (the game takes 1 to 99)\n"),
    {"TheGamesName",
     Game("1.21.4",
          {"MINECRAFT:Stonecutting", "minecraft:andesite_slab", "2", "minecraft:andesite"}),
     {},
     SlabEcho,
     0,
     SlabFile(SlabOfStrings)},
};

INSTANTIATE_TEST_SUITE_P(Stonecutting, ToolCaseTest, ::testing::ValuesIn(StonecuttingCases),
                         CaseName);

// The older smithing, with a base and an addition but no template. Each slot takes one item or
// tag, so the rows that put a|b in a slot are refused.
std::vector<std::string> Axe(std::string release) {
  return Game(release, {"smithing", "minecraft:netherite_axe", "1", "minecraft:diamond_axe",
                        "minecraft:netherite_ingot"});
}
// The ingredients are listed in the order of their ids, with a blank between them, and not in the
// order typed. Here the two orders agree; in SwordEcho below they do not.
const std::string AxeEcho = "map[minecraft:diamond_axe:1 minecraft:netherite_ingot:1]\n";
// Both ends of the kind's span, 1.16 and 1.19.4, must give this same file. The result is already
// an object with an item and a count, in releases where a cooking recipe still has a bare id
// there.
const Tree AxeFile = One("netherite_axe.json", R"({
    "type": "minecraft:smithing",
    "base": {
        "item": "minecraft:diamond_axe"
    },
    "addition": {
        "item": "minecraft:netherite_ingot"
    },
    "result": {
        "item": "minecraft:netherite_axe",
        "count": 1
    }
}
)");

// The count has a parameter of its own because the rows vary it: 2 is refused for 1.20.4 and
// written for 1.20.5. It is passed as text, just as the tool receives it.
std::vector<std::string> Sword(std::string release, std::string count = "1",
                               std::vector<std::string> more = {}) {
  // The ingredients follow the count in the order template, base, addition. The first two are
  // items and the third is a tag, so that one file shows both ways of writing an ingredient.
  std::vector<std::string> args = {"smithing_transform",
                                   "minecraft:netherite_sword",
                                   count,
                                   "minecraft:netherite_upgrade_smithing_template",
                                   "minecraft:diamond_sword",
                                   "#minecraft:netherite_tool_materials"};
  args.insert(args.end(), more.begin(), more.end());
  return Game(release, args);
}
// The order is by bytes, and # comes before the letters, so the tag that was typed last is listed
// first. Of the two items, diamond_sword goes before netherite_upgrade_smithing_template, again
// the reverse of the command.
const std::string SwordEcho =
    "map[#minecraft:netherite_tool_materials:1 minecraft:diamond_sword:1 "
    "minecraft:netherite_upgrade_smithing_template:1]\n";
Tree SwordFile(const std::string& text) { return One("netherite_sword.json", text); }
// The form of 1.19.4. The tag loses its # and goes into a field called tag instead of item. The
// result has no count, since the kind makes one item before 1.20.5.
const std::string SwordOfItems = R"({
    "type": "minecraft:smithing_transform",
    "template": {
        "item": "minecraft:netherite_upgrade_smithing_template"
    },
    "base": {
        "item": "minecraft:diamond_sword"
    },
    "addition": {
        "tag": "minecraft:netherite_tool_materials"
    },
    "result": {
        "item": "minecraft:netherite_sword"
    }
}
)";

// A trim makes no item, so the word after the kind is the recipe's own name, ns:bolt, and the
// three slots follow it without a result or a count. The file is called bolt.json after that name.
// Where a row gives a trim pattern, it is the first word of `more`, ahead of the options.
std::vector<std::string> Trim(std::string release, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"smithing_trim", "ns:bolt",
                                   "minecraft:bolt_armor_trim_smithing_template",
                                   "#minecraft:trimmable_armor", "#minecraft:trim_materials"};
  args.insert(args.end(), more.begin(), more.end());
  return Game(release, args);
}
// Both tags begin with trim, so the next byte decides: _ is 0x5F and m is 0x6D, which puts
// trim_materials before trimmable_armor.
const std::string TrimEcho =
    "map[#minecraft:trim_materials:1 #minecraft:trimmable_armor:1 "
    "minecraft:bolt_armor_trim_smithing_template:1]\n";
// The form for 1.21.4, with neither a pattern nor a result. Two rows expect this text under
// different names, bolt.json and trims/bolt.json, since --name changes where the file goes and not
// what is in it.
const std::string TrimOfStrings = R"({
    "type": "minecraft:smithing_trim",
    "template": "minecraft:bolt_armor_trim_smithing_template",
    "base": "#minecraft:trimmable_armor",
    "addition": "#minecraft:trim_materials"
}
)";

// Three kinds with spans of their own: smithing from 1.16 to 1.19.4, smithing_transform and
// smithing_trim from 1.19.4 on, so that 1.19.4 has them all. A trim pattern is refused up to
// 1.21.4 and required from 1.21.5 on. For 1.21.2 the transform writes a count of 1, which a
// cooking recipe of that release leaves out. The row TrimNameNamesTheFile starts with the
// directory trims in place, so it does not depend on the tool making one.
const ToolCase SmithingCases[] = {
    Refused("TwoSlotsNotIn1_15_2", Axe("1.15.2"),
            "Crafting type smithing is not in this release: the game has it in 1.16 to 1.19.4; "
            "from 1.20 "
            "on, smithing_transform\n"),
    {"TwoSlotsFrom1_16", Axe("1.16"), {}, AxeEcho, 0, AxeFile},
    {"TwoSlotsUpTo1_19_4", Axe("1.19.4"), {}, AxeEcho, 0, AxeFile},
    Refused("TwoSlotsGoneIn1_20", Axe("1.20"),
            "Crafting type smithing is not in this release: the game has it in 1.16 to 1.19.4; "
            "from 1.20 "
            "on, smithing_transform\n"),
    Refused("TwoSlotsWithoutRelease", Create({"smithing", "m:x", "1", "a", "b"}),
            "Crafting type smithing needs --game: the game has it in 1.16 to 1.19.4; from 1.20 on, "
            "smithing_transform\n"),
    Refused("TwoSlotsTakeNoAlternatives", Game("1.16", {"smithing", "m:x", "1", "a|b", "c"}),
            "Invalid item: a|b (smithing takes one item or tag in each slot)\n"),
    Refused("TwoSlotsTakeNoAlternativesWithALineFeed",
            Game("1.16", {"smithing", "m:x", "1", "a\n|b", "c"}),
            "Invalid item: \"a\\n|b\" (smithing takes one item or tag in each slot)\n"),
    Refused("TwoSlotsHaveNoBook",
            Game("1.16", {"smithing", "m:x", "1", "m:a", "m:c", "--group", "g"}),
            "Option --group is not for this recipe: smithing, brewing and crafting_decorated_pot "
            "recipes "
            "have no group\n"),
    Refused("TransformNotIn1_19_3", Sword("1.19.3"),
            "Crafting type smithing_transform is not in this release: the game has it from 1.19.4 "
            "on\n"),
    {"TransformFrom1_19_4", Sword("1.19.4"), {}, SwordEcho, 0, SwordFile(SwordOfItems)},
    Refused("TransformOneItemUpTo1_20_4", Sword("1.20.4", "2"),
            "Invalid result count: 2 (smithing_transform makes one item before 1.20.5)\n"),
    {"TransformCountFrom1_20_5", Sword("1.20.5", "2"), {}, SwordEcho, 0, SwordFile(R"({
    "type": "minecraft:smithing_transform",
    "template": {
        "item": "minecraft:netherite_upgrade_smithing_template"
    },
    "base": {
        "item": "minecraft:diamond_sword"
    },
    "addition": {
        "tag": "minecraft:netherite_tool_materials"
    },
    "result": {
        "id": "minecraft:netherite_sword",
        "count": 2
    }
}
)")},
    {"TransformOfTheGamesFile", Sword("1.21.2"), {}, SwordEcho, 0, SwordFile(R"({
    "type": "minecraft:smithing_transform",
    "template": "minecraft:netherite_upgrade_smithing_template",
    "base": "minecraft:diamond_sword",
    "addition": "#minecraft:netherite_tool_materials",
    "result": {
        "id": "minecraft:netherite_sword",
        "count": 1
    }
}
)")},
    Refused("TransformWithoutArguments", Game("1.21.2", {"smithing_transform", "m:x", "1", "a"}),
            "Usage: --create smithing_transform <result> <count> <template> <base> <addition>\n"),
    Refused("TrimNotIn1_19_3", Trim("1.19.3"),
            "Crafting type smithing_trim is not in this release: the game has it from 1.19.4 on\n"),
    // The bolt came in 1.20.5; the first templates came with the kind.
    Refused("TrimTemplateOfALaterRelease", Trim("1.19.4"),
            "Unknown item minecraft:bolt_armor_trim_smithing_template in 1.19.4: "
            "minecraft:bolt_armor_trim_smithing_template is an item from 1.20.5\n"),
    {"TrimOf1_19_4",
     Game("1.19.4", {"smithing_trim", "ns:coast", "minecraft:coast_armor_trim_smithing_template",
                     "#minecraft:trimmable_armor", "#minecraft:trim_materials"}),
     {},
     "map[#minecraft:trim_materials:1 #minecraft:trimmable_armor:1 "
     "minecraft:coast_armor_trim_smithing_template:1]\n",
     0,
     One("coast.json", CoastTrimOfObjects)},
    {"TrimWithoutPatternUpTo1_21_4",
     Trim("1.21.4"),
     {},
     TrimEcho,
     0,
     One("bolt.json", TrimOfStrings)},
    Refused(
        "TrimPatternRefusedBefore1_21_5", Trim("1.21.4", {"minecraft:bolt"}),
        "Invalid pattern: minecraft:bolt (smithing_trim names its trim pattern from 1.21.5 on, not "
        "before)\n"),
    Refused("TrimPatternMissingFrom1_21_5", Trim("1.21.5"),
            "Missing pattern: smithing_trim names its trim pattern from 1.21.5 on\n"),
    Refused("TrimPatternFrom1_21_5", Trim("1.21.5", {"minecraft:bolt", "--no-notification"}),
            "Option --no-notification is not for this recipe: shaped recipes have it from 1.19.4 "
            "on, the "
            "other kinds from 26.1 on\n"),
    {"TrimWithNotificationFrom26_1",
     Trim("26.1", {"minecraft:bolt", "--no-notification"}),
     {},
     TrimEcho,
     0,
     One("bolt.json", R"({
    "type": "minecraft:smithing_trim",
    "template": "minecraft:bolt_armor_trim_smithing_template",
    "base": "#minecraft:trimmable_armor",
    "addition": "#minecraft:trim_materials",
    "pattern": "minecraft:bolt",
    "show_notification": false
}
)")},
    Refused("TrimHasNoResultForComponents", Trim("1.21.4", {"--components", "{}"}),
            "Option --components is not for this recipe: it makes no result item\n"),
    {"TrimNameNamesTheFile",
     Trim("1.21.4", {"--name", "ns:trims/bolt"}),
     {{"trims", Dir()}},
     TrimEcho,
     0,
     Tree{{"trims", Dir()}, {"trims/bolt.json", File(TrimOfStrings)}}},
};

INSTANTIATE_TEST_SUITE_P(Smithing, ToolCaseTest, ::testing::ValuesIn(SmithingCases), CaseName);

// Dyes a shulker box. A row that passes options has to give the count too, even when it is the
// default, as in Box("1.21.4", "1", {"--components", "{}"}).
std::vector<std::string> Box(std::string release, std::string count = "1",
                             std::vector<std::string> more = {}) {
  // The last two words are the input and the material, in that order. Swapped, the dye would be
  // written into the input field and the tag into the material.
  std::vector<std::string> args = {"crafting_transmute", "minecraft:blue_shulker_box", count,
                                   "#minecraft:shulker_boxes", "minecraft:blue_dye"};
  args.insert(args.end(), more.begin(), more.end());
  return Game(release, args);
}
const std::string BoxEcho = "map[#minecraft:shulker_boxes:1 minecraft:blue_dye:1]\n";
// Named after the result, as for the other kinds that make an item; the input, a tag here, has no
// part in it.
Tree BoxFile(const std::string& text) { return One("blue_shulker_box.json", text); }

// The four ingredient words fill back, left, right and front in that order, so the sherd typed
// third lands in right. The output expected beside it adds up equal places: three bricks and one
// sherd.
const std::string Pot = R"({
    "type": "minecraft:crafting_decorated_pot",
    "back": "minecraft:brick",
    "left": "minecraft:brick",
    "right": "minecraft:angler_pottery_sherd",
    "front": "minecraft:brick",
    "result": {
        "id": "minecraft:decorated_pot",
        "count": 1
    }
}
)";

// The result of crafting_transmute is a bare id up to 1.21.4, with no room for a count or
// components, so a count of 2 and --components are both refused there; from 1.21.5 on it is an
// object with an id and a count. In the files the category stands before the group, even where
// --group was typed first. crafting_decorated_pot is refused a category in spite of its name. The
// imbue row gives its kind with the namespace, which the tool accepts for this kind as well.
const ToolCase CraftingKindCases[] = {
    Refused("TransmuteNotIn1_21_1", Box("1.21.1"),
            "Crafting type crafting_transmute is not in this release: the game has it from 1.21.2 "
            "on\n"),
    {"TransmuteOfTheGamesFile",
     Box("1.21.2", "1", {"--group", "shulker_box_dye", "--category", "misc"}),
     {},
     BoxEcho,
     0,
     BoxFile(R"({
    "type": "minecraft:crafting_transmute",
    "category": "misc",
    "group": "shulker_box_dye",
    "input": "#minecraft:shulker_boxes",
    "material": "minecraft:blue_dye",
    "result": "minecraft:blue_shulker_box"
}
)")},
    Refused("TransmuteOneItemUpTo1_21_4", Box("1.21.4", "2"),
            "Invalid result count: 2 (crafting_transmute makes one item before 1.21.5)\n"),
    Refused(
        "TransmuteIdTakesNoComponents", Box("1.21.4", "1", {"--components", "{}"}),
        "Option --components is not for this recipe: its result is an item id in this release, not "
        "an item stack\n"),
    {"TransmuteStackFrom1_21_5",
     Box("1.21.5", "2", {"--category", "equipment"}),
     {},
     BoxEcho,
     0,
     BoxFile(R"({
    "type": "minecraft:crafting_transmute",
    "category": "equipment",
    "input": "#minecraft:shulker_boxes",
    "material": "minecraft:blue_dye",
    "result": {
        "id": "minecraft:blue_shulker_box",
        "count": 2
    }
}
)")},
    Refused(
        "TransmuteCookingCategory", Box("1.21.5", "1", {"--category", "food"}),
        "Invalid category: food (crafting recipes take building, redstone, equipment or misc)\n"),
    Refused("DyeNotIn1_21_11",
            Game("1.21.11", {"crafting_dye", "minecraft:leather_boots", "1",
                             "minecraft:leather_boots", "#minecraft:dyes"}),
            "Crafting type crafting_dye is not in this release: the game has it from 26.1 on\n"),
    {"DyeOfTheGamesFile",
     Game("26.1", {"crafting_dye", "minecraft:leather_boots", "1", "minecraft:leather_boots",
                   "#minecraft:dyes", "--category", "misc", "--group", "dyed_armor"}),
     {},
     "map[#minecraft:dyes:1 minecraft:leather_boots:1]\n",
     0,
     One("leather_boots.json", R"({
    "type": "minecraft:crafting_dye",
    "category": "misc",
    "group": "dyed_armor",
    "target": "minecraft:leather_boots",
    "dye": "#minecraft:dyes",
    "result": {
        "id": "minecraft:leather_boots",
        "count": 1
    }
}
)")},
    {"ImbueOfTheGamesFile",
     Game("26.1", {"minecraft:crafting_imbue", "minecraft:tipped_arrow", "8",
                   "minecraft:lingering_potion", "minecraft:arrow", "--no-notification"}),
     {},
     "map[minecraft:arrow:1 minecraft:lingering_potion:1]\n",
     0,
     One("tipped_arrow.json", R"({
    "type": "minecraft:crafting_imbue",
    "source": "minecraft:lingering_potion",
    "material": "minecraft:arrow",
    "result": {
        "id": "minecraft:tipped_arrow",
        "count": 8
    },
    "show_notification": false
}
)")},
    {"PotCountsEachPlace",
     Game("26.2", {"crafting_decorated_pot", "minecraft:decorated_pot", "1", "minecraft:brick",
                   "minecraft:brick", "minecraft:angler_pottery_sherd", "minecraft:brick"}),
     {},
     "map[minecraft:angler_pottery_sherd:1 minecraft:brick:3]\n",
     0,
     One("decorated_pot.json", Pot)},
    Refused("PotHasNoCategory",
            Game("26.1", {"crafting_decorated_pot", "m:p", "1", "m:a", "m:a", "m:a", "m:a",
                          "--category", "misc"}),
            "Option --category is not for this recipe: only crafting and cooking recipes have a "
            "category\n"),
    Refused("ImbueWithoutRelease", Create({"crafting_imbue", "m:x", "1", "a", "b"}),
            "Crafting type crafting_imbue needs --game: the game has it from 26.1 on\n"),
};

INSTANTIATE_TEST_SUITE_P(CraftingKinds, ToolCaseTest, ::testing::ValuesIn(CraftingKindCases),
                         CaseName);

// Brews one potion into another. Input and result have the same id, minecraft:potion, so only
// their contents tell them apart: --input-potion describes what goes in, and --components what
// comes out. The JSON text is a single argument, written as a raw string to keep its quotes
// readable.
std::vector<std::string> Freezing(std::string release, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {
      "brewing",
      "minecraft:potion",
      "1",
      "minecraft:potion",
      "minecraft:redstone",
      "--input-potion",
      "minecraft:freezing",
      "--components",
      R"({"minecraft:potion_contents":{"potion":"minecraft:long_freezing"}})"};
  args.insert(args.end(), more.begin(), more.end());
  return Game(release, args);
}

// The kind begins with 26.3, so 26.2 is the nearest release to refuse it. Input and reagent are
// objects with an item, although the other kinds write bare strings from 1.21.2 on, and the result
// is called output. The potion of the input goes under potions, the one in the result's component
// under potion. The smelting row also runs for 26.3, so that its refusal is due to the kind and
// not to the release.
const ToolCase BrewingCases[] = {
    Refused("NotIn26_2", Freezing("26.2"),
            "Crafting type brewing is not in this release: the game has it from 26.3 on\n"),
    {"OfTheGamesFile",
     Freezing("26.3"),
     {},
     "map[minecraft:potion:1 minecraft:redstone:1]\n",
     0,
     One("potion.json", R"({
    "type": "minecraft:brewing",
    "input": {
        "item": "minecraft:potion",
        "potion_contents": {
            "potions": "minecraft:freezing"
        }
    },
    "reagent": {
        "item": "minecraft:redstone"
    },
    "output": {
        "id": "minecraft:potion",
        "count": 1,
        "components": {
            "minecraft:potion_contents": {
                "potion": "minecraft:long_freezing"
            }
        }
    }
}
)")},
    Refused("NoBook", Freezing("26.3", {"--no-notification"}),
            "Option --no-notification is not for this recipe: smithing, brewing and "
            "crafting_decorated_pot recipes have no notification\n"),
    Refused("InputPotionOnSmelting",
            Game("26.3", {"smelting", "m:x", "1", "m:a", "--input-potion", "minecraft:water"}),
            "Option --input-potion is not for this recipe: brewing takes it\n"),
};

INSTANTIATE_TEST_SUITE_P(Brewing, ToolCaseTest, ::testing::ValuesIn(BrewingCases), CaseName);

// The book's fields and components on the crafting kinds, in the tool's own format too.
std::vector<std::string> Torch(std::vector<std::string> more) {
  // With no release given, the files are expected in the tool's own format, where an ingredient is
  // an object with its count; the shapeless row for 26.1 has a bare string instead. In
  // minecraft:stick=1 the number after = says how many, whereas m:a[4] in the shaped rows names a
  // place in the grid.
  std::vector<std::string> args = {"shapeless_crafting", "minecraft:torch", "4",
                                   "minecraft:stick=1"};
  args.insert(args.end(), more.begin(), more.end());
  return Create(args);
}
const std::string TorchEcho = "map[minecraft:stick:1]\n";

const ToolCase BookAndComponentCases[] = {
    {"ShapelessBookInTheToolsFormat",
     Torch({"--group", "torches", "--category", "equipment"}),
     {},
     TorchEcho,
     0,
     One("torch.json", R"({
    "type": "minecraft:crafting_shapeless",
    "category": "equipment",
    "group": "torches",
    "ingredients": [
        {
            "item": "minecraft:stick",
            "count": 1
        }
    ],
    "result": {
        "id": "minecraft:torch",
        "count": 4
    }
}
)")},
    Refused("ShapelessNotificationNotInTheToolsFormat", Torch({"--no-notification"}),
            "Option --no-notification is not for this recipe: shaped recipes have it from 1.19.4 "
            "on, the "
            "other kinds from 26.1 on\n"),
    {"ShapedNotificationFrom1_19_4",
     Game("1.19.4", {"crafting_shaped", "m:r", "1", "m:a[4]", "--no-notification"}),
     {},
     "map[m:a:[4]]\n",
     0,
     One("r.json", R"({
    "type": "minecraft:crafting_shaped",
    "pattern": [
        "#"
    ],
    "key": {
        "#": {
            "item": "m:a"
        }
    },
    "result": {
        "item": "m:r",
        "count": 1
    },
    "show_notification": false
}
)")},
    Refused("ShapedNotificationRefusedIn1_19_3",
            Game("1.19.3", {"shaped_crafting", "m:r", "1", "m:a[4]", "--no-notification"}),
            "Option --no-notification is not for this recipe: shaped recipes have it from 1.19.4 "
            "on, the "
            "other kinds from 26.1 on\n"),
    {"ShapelessNotificationFrom26_1",
     Game("26.1", {"minecraft:crafting_shapeless", "m:r", "1", "m:a=1", "--no-notification"}),
     {},
     "map[m:a:1]\n",
     0,
     One("r.json", R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        "m:a"
    ],
    "result": {
        "id": "m:r",
        "count": 1
    },
    "show_notification": false
}
)")},
    {"ComponentsInTheirOrderAndLayout",
     Torch({"--components",
            R"( {"minecraft:custom_name" : "Fire <3", "!minecraft:food":{},)"
            R"("minecraft:lore":[["a\u00e9\n"],-1.5e3,true,null,18446744073709551615,[],{}]} )"}),
     {},
     TorchEcho,
     0,
     One("torch.json", R"({
    "type": "minecraft:crafting_shapeless",
    "ingredients": [
        {
            "item": "minecraft:stick",
            "count": 1
        }
    ],
    "result": {
        "id": "minecraft:torch",
        "count": 4,
        "components": {
            "minecraft:custom_name": "Fire \u003c3",
            "!minecraft:food": {},
            "minecraft:lore": [
                [
                    "aé\n"
                ],
                -1.5e3,
                true,
                null,
                18446744073709551615,
                [],
                {}
            ]
        }
    }
}
)")},
    Refused("ComponentsRefusedBefore1_20_5",
            Game("1.20.4", {"shaped_crafting", "m:r", "1", "m:a[4]", "--components", "{}"}),
            "Option --components is not for this recipe: result items carry components from 1.20.5 "
            "on\n"),
    Refused(
        "ComponentsMalformed", Torch({"--components", R"({"a": tru})"}),
        "Invalid components at byte 10: syntax error while parsing value - invalid literal; last "
        "read: '\"a\": tru}'\n"),
    Refused("ComponentsNotAnObject", Torch({"--components", "[]"}),
            "Invalid components at byte 1: not a JSON object\n"),
    Refused(
        "ComponentsKeyNoId",
        Torch({"--components", R"({"minecraft:ok": {"Any Key": 1}, "Bad": 1})"}),
        "Invalid components at byte 38: \"Bad\" is no component id (NAMESPACE:PATH, or ! before it "
        "to remove one)\n"),
    Refused(
        "ComponentsTrailingText", Torch({"--components", "{} x"}),
        "Invalid components at byte 4: syntax error while parsing value - invalid literal; last "
        "read: '{} x'; expected end of input\n"),
};

INSTANTIATE_TEST_SUITE_P(BookAndComponents, ToolCaseTest,
                         ::testing::ValuesIn(BookAndComponentCases), CaseName);

// A batch line takes every kind and option; the options before --batch hold for every line.
const ToolCase BatchCases[] = {
    {"KindsAndOptionsOnLines",
     {"--game", "26.1", "--group", "g", "--batch", "list"},
     {{"list", File("--create smoking m:x 1 m:y --experience 0.1 --cooking-time 50\n"
                    "--create crafting_dye m:z 1 m:z m:y --group own --category misc\n")}},
     "map[m:y:1]\nmap[m:y:1 m:z:1]\n",
     0,
     Tree{{"list", File("--create smoking m:x 1 m:y --experience 0.1 --cooking-time 50\n"
                        "--create crafting_dye m:z 1 m:z m:y --group own --category misc\n")},
          {"x.json", File(R"({
    "type": "minecraft:smoking",
    "group": "g",
    "ingredient": "m:y",
    "result": {
        "id": "m:x",
        "count": 1
    },
    "experience": 0.1,
    "cookingtime": 50
}
)")},
          {"z.json", File(R"({
    "type": "minecraft:crafting_dye",
    "category": "misc",
    "group": "own",
    "target": "m:z",
    "dye": "m:y",
    "result": {
        "id": "m:z",
        "count": 1
    }
}
)")}}},
    {"BatchNotificationHoldsForEveryLine",
     {"--game", "26.1", "--no-notification", "--batch", "list"},
     {{"list", File("--create smelting m:x 1 m:y\n")}},
     "map[m:y:1]\n",
     0,
     Tree{{"list", File("--create smelting m:x 1 m:y\n")}, {"x.json", File(R"({
    "type": "minecraft:smelting",
    "ingredient": "m:y",
    "result": {
        "id": "m:x",
        "count": 1
    },
    "experience": 0,
    "cookingtime": 200,
    "show_notification": false
}
)")}}},
    {"BatchOptionRefusedOnALineBeforeAnythingIsWritten",
     {"--game", "1.21.4", "--category", "misc", "--batch", "list"},
     {{"list", File("--create smoking m:x 1 m:y\n--create stonecutting m:z 1 m:y\n")}},
     "list:2: Option --category is not for this recipe: only crafting and cooking recipes have a "
     "category\n",
     1,
     {}},
};

INSTANTIATE_TEST_SUITE_P(KindsInABatch, ToolCaseTest, ::testing::ValuesIn(BatchCases), CaseName);

// Every refusal of a kind beyond crafting is one line on standard output and nothing on standard
// error, however many ids a release newer than the item table would have warned of by then: the
// warnings stand for a written file, and none is written.
struct OneLineRefusal {
  // Becomes the last part of the test's name as well, so it may hold letters, digits and
  // underscores and must not occur twice in the table.
  std::string name;
  // The whole command after the program's name, with --game and --create or --batch included.
  std::vector<std::string> args;
  std::string lineStart;  // the one line begins so
  std::string list = {};  // the batch file "list", where the case runs one
};

// gtest finds this function by argument-dependent lookup, so it has to stay in the namespace of
// OneLineRefusal. Without it, a failed test would show the parameter as raw bytes instead of the
// row's name.
void PrintTo(const OneLineRefusal& refusal, std::ostream* os) { *os << refusal.name; }

// root_ comes from ScratchDirTest; WithParamInterface adds the GetParam that a TEST_P body reads
// its row from.
class OneLineRefusalTest : public ScratchDirTest,
                           public ::testing::WithParamInterface<OneLineRefusal> {};

// Counts line feeds, so a last line that lacks one is not counted: "a\nb" gives 1. The cast turns
// the signed result of std::count into the unsigned type that the test compares with 1u.
std::size_t LinesOf(const std::string& bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// Three checks together say "one line": there is a single line feed, it is the last byte, and the
// text before it begins as expected. How the line goes on after lineStart is left open, since
// these rows are about the number of lines and not the full wording.
TEST_P(OneLineRefusalTest, PrintsOneLine) {
  const OneLineRefusal& refusal = GetParam();
  // The batch file has to be there before the tool starts, under the name that the row's arguments
  // give after --batch.
  if (!refusal.list.empty()) MakeTree(root_, {{"list", File(refusal.list)}});
  const Outcome outcome = RunTool(root_, refusal.args);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(LinesOf(outcome.stdoutBytes), 1u) << outcome.stdoutBytes;
  EXPECT_TRUE(outcome.stdoutBytes.starts_with(refusal.lineStart)) << outcome.stdoutBytes;
  EXPECT_TRUE(outcome.stdoutBytes.ends_with("\n")) << outcome.stdoutBytes;
  EXPECT_EQ(LinesOf(outcome.stderrBytes), 0u) << outcome.stderrBytes;
  // A count of zero line feeds would still pass a text that has none at its end, so the bytes
  // themselves must be empty too.
  EXPECT_EQ(outcome.stderrBytes, "");
}

// Appends the second list to the first, which comes by value and is returned: With({"a"}, {"b",
// "c"}) gives a, b, c.
std::vector<std::string> With(std::vector<std::string> before, std::vector<std::string> rest) {
  before.insert(before.end(), rest.begin(), rest.end());
  return before;
}

// Past the item table, so that every minecraft id below that no release knows would be warned of.
const std::string LaterRelease = "26.3";
// An id that no release has. For 26.3 the tool would do no more than warn of it, so it cannot be
// the cause of a refusal in these rows, and a warning about it must not show up beside the
// refusal.
const std::string Template = "minecraft:nosuch_armor_trim_smithing_template";
// The kind's words after --game and --create, then `rest`.
std::vector<std::string> Later(std::vector<std::string> words, std::vector<std::string> rest = {},
                               std::string release = LaterRelease) {
  // Game puts --game, the release and --create in front, and With adds `rest` behind the kind's
  // words, where options and a trim's pattern belong.
  return With(Game(std::move(release), std::move(words)), std::move(rest));
}
// A trim without its pattern, which for 26.3 has to be the first word of `rest`. So {} leaves the
// pattern out, {""} gives an empty one and {"Bad"} a misspelt one, and each is refused with a
// message of its own. The release can be changed for the row that gives a pattern to 1.21.4, where
// the kind takes none.
std::vector<std::string> Trimmed(std::vector<std::string> rest,
                                 std::string release = LaterRelease) {
  return Later(
      {"smithing_trim", "my:trim", Template, "#minecraft:trimmable_armor", "minecraft:nosuch_gem"},
      std::move(rest), std::move(release));
}
// `rest` comes first because most rows change the options and keep the ingredient. A bare word in
// `rest` counts as a second ingredient, so minecraft:nosuch_fuel is answered with the usage line.
std::vector<std::string> Smelt(std::vector<std::string> rest,
                               std::string ingredient = "minecraft:nosuch_ore") {
  return Later({"smelting", "minecraft:nosuch_ingot", "1", std::move(ingredient)}, std::move(rest));
}
// The count has no default here. One row passes 100, past the limit of 99; the others pass 1, so
// that their refusal comes from the input potion.
std::vector<std::string> Brew(std::string count, std::vector<std::string> rest = {}) {
  return Later({"brewing", "minecraft:nosuch_potion", std::move(count), "minecraft:nosuch_bottle",
                "minecraft:nosuch_dust"},
               std::move(rest));
}
// Stonecutting has neither a category nor experience, so these rows use it for options that belong
// to other kinds, and for a misspelt ingredient. Its count of 2 is valid and cannot be what is
// refused.
std::vector<std::string> Cut(std::vector<std::string> rest,
                             std::string ingredient = "minecraft:nosuch_block") {
  return Later({"stonecutting", "minecraft:nosuch_slab", "2", std::move(ingredient)},
               std::move(rest));
}

const OneLineRefusal OneLineRefusals[] = {
    {"KindNotInTheRelease",
     Game("1.21.4",
          {"brewing", "minecraft:potion", "1", "minecraft:glass_bottle", "minecraft:sugar"}),
     "Crafting type brewing is not in this release"},
    {"WordsOfAnotherKind", Smelt({"minecraft:nosuch_fuel"}), "Usage: --create smelting"},
    {"Experience", Smelt({"--experience", "x\ny"}), "Invalid experience: \"x\\ny\""},
    {"CookingTime", Smelt({"--cooking-time", "0"}), "Invalid cooking time: 0"},
    {"ResultCount", Brew("100"), "Invalid result count: 100"},
    {"EmptyChoice", Smelt({}, "minecraft:nosuch_ore|"), "Invalid item: minecraft:nosuch_ore|"},
    {"TagAmongAlternatives",
     Game("1.21.4", {"smelting", "minecraft:stone", "1", "minecraft:cobblestone|#minecraft:b\nc"}),
     "Invalid item: minecraft:cobblestone|#minecraft:b\\nc"},
    {"MissingPattern", Trimmed({}), "Missing pattern"},
    {"PatternBeforeItsRelease", Trimmed({"minecraft:bolt\nsecond"}, "1.21.4"),
     "Invalid pattern: minecraft:bolt\\nsecond"},
    {"EmptyPattern", Trimmed({""}), "Invalid pattern:  (a name is empty)"},
    {"MisspeltPattern", Trimmed({"Bad"}), "Invalid id Bad"},
    {"MisspeltIngredient", Cut({}, "Bad"), "Invalid id Bad"},
    {"ComponentsOfNoResult", Trimmed({"minecraft:bolt", "--components", "{}"}),
     "Option --components is not for this recipe"},
    {"BadComponents", Smelt({"--components", "{"}), "Invalid components at byte"},
    {"CategoryOfNoBook", Cut({"--category", "misc"}), "Option --category is not for this recipe"},
    {"BadCategory", Smelt({"--category", "tools"}), "Invalid category: tools"},
    {"ExperienceOfNoCooking", Cut({"--experience", "1"}),
     "Option --experience is not for this recipe"},
    {"PotionOfNoBrewing", Smelt({"--input-potion", "minecraft:water"}),
     "Option --input-potion is not for this recipe"},
    {"EmptyInputPotion", Brew("1", {"--input-potion", ""}),
     "Invalid input potion:  (a name is empty)"},
    {"MisspeltInputPotion", Brew("1", {"--input-potion", "Bad"}), "Invalid id Bad"},
    {"LaterLineOfABatch",
     {"--game", LaterRelease, "--batch", "list"},
     "list:2: Option --category",
     "--create smelting minecraft:nosuch_ingot 1 minecraft:nosuch_ore\n"
     "--category misc --create stonecutting minecraft:nosuch_slab 2 minecraft:nosuch_block\n"},
};

// The lambda hands gtest the name of each row; without it the tests would just be numbered, and a
// failure would have to be looked up by counting rows.
INSTANTIATE_TEST_SUITE_P(OtherKinds, OneLineRefusalTest, ::testing::ValuesIn(OneLineRefusals),
                         [](const auto& refusal) { return refusal.param.name; });

}  // namespace
}  // namespace mcrecipe::testing
