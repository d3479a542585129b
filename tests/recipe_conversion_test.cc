/*
 * Checks that a recipe carried from one game release's notation to another keeps its meaning, and
 * that what cannot be carried is reported with its reason. Two tests write the same eight recipes
 * for each of seven releases and convert them across all pairs, comparing meaning by reading the
 * result and writing it anew for one release. A table then converts single files and fixes the
 * outcome, with the exact text, reasons or position where there are any. The first pair test and
 * the table convert their new text a second time, which must then come back as Unchanged.
 */
#include "pack/recipe_conversion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/release.h"
#include "pack/json_tree.h"
#include "pack/recipe_reading.h"

namespace mcrecipe::pack {
namespace {

using Outcome = RecipeConversion::Outcome;

// ---------------------------------------------------------------------------------------------
// The game's own recipes of a release, as the tool's writers give them for it: the same recipes in
// every release, each in that release's notation, with the ids and fields that release has.

std::string Written(const RecipeRecord& record, const game::RecipeFormat& format) {
  text::TextBuffer text =
      std::visit([&](const auto& r) { return recipe::RecipeText(r, format); }, record);
  return text::Take(text);
}

struct OwnRecipes {
  game::RecipeFormat format;
  // Keyed by name because the tests pair the files of two releases by it: a name added for one
  // release has to be there for all, or the lookup with `at` throws.
  std::map<std::string, std::string> files;  // name → text
};

// Builds the texts from records, so that one description serves all releases. `release` has to be
// a name that both FormatOfRelease and ItemReleaseNamed know, since their results are dereferenced
// at once.
OwnRecipes OwnRecipesOf(std::string_view release) {
  OwnRecipes own{*game::FormatOfRelease(release), {}};
  const game::KindFacts& kinds = *own.format.kinds;
  // The id is chosen by asking whether the release has the item, not by comparing release names:
  // 1.21.8 has no iron_chain and gets minecraft:chain, while 1.21.9 gets minecraft:iron_chain.
  const bool ironChain = game::HasItem(*game::ItemReleaseNamed(release), "iron_chain");
  const std::string_view chain = ironChain ? "minecraft:iron_chain" : "minecraft:chain";
  // Writes with `own.format`, which therefore has to be set before the first call. A name used
  // twice would replace the earlier text without notice.
  const auto add = [&](const std::string& name, const RecipeRecord& record) {
    own.files[name] = Written(record, own.format);
  };

  // The result's id differs between releases here, so the pair test fails if a conversion changes
  // the notation but leaves the item's old name.
  add("chain", recipe::ShapedRecipe{"minecraft:crafting_shaped",
                                    {"N", "I", "N"},
                                    {{"I", "minecraft:iron_ingot"}, {"N", "minecraft:iron_nugget"}},
                                    {chain, 1, {}},
                                    {{}, "misc", false}});
  // Within one ingredient string, `|` separates alternatives and `#` marks a tag, so X stands for
  // coal or charcoal and the key's # for any planks. The pattern is padded with blank columns and
  // a blank last row, which puts unused grid space before the writers too.
  add("torch_shaped",
      recipe::ShapedRecipe{"minecraft:crafting_shaped",
                           {" X ", " # ", "   "},
                           {{"#", "#minecraft:planks"}, {"X", "minecraft:coal|minecraft:charcoal"}},
                           {"minecraft:torch", 4, {}},
                           {{}, "misc", false}});
  // Counts stand in for repeated entries: one stick, one coal or charcoal and two planks make four
  // ingredients. Static storage builds the table once and keeps it alive beyond the call.
  static const recipe::ItemCounts torchItems = {
      {"minecraft:stick", 1}, {"minecraft:coal|minecraft:charcoal", 1}, {"#minecraft:planks", 2}};
  add("torch", recipe::ShapelessRecipe{
                   "minecraft:crafting_shapeless", torchItems, {"minecraft:torch", 4, {}}, {}});
  add("baked_potato", recipe::CookingRecipe{{&recipe::Smelting, "minecraft:potato", "0.35", 200},
                                            {"minecraft:baked_potato", 1, {}},
                                            {{}, "food", false}});
  add("baked_potato_from_campfire_cooking",
      recipe::CookingRecipe{{&recipe::CampfireCooking, "minecraft:potato", "0.35", 600},
                            {"minecraft:baked_potato", 1, {}},
                            {{}, "food", false}});
  // A count above one matters for this kind: where the result is a bare id, as in 1.20.4, the
  // count stands beside it in the recipe, and otherwise inside the result object. Moving it either
  // way has to keep the 2.
  add("andesite_slab_from_stonecutting",
      recipe::SlottedRecipe{
          {&recipe::Stonecutting, {"minecraft:andesite"}}, {"minecraft:andesite_slab", 2, {}}, {}});
  // The slots are told apart by position alone: template, base, addition. Swapping two would still
  // compile and describe another recipe.
  add("netherite_sword_smithing",
      recipe::SlottedRecipe{{&recipe::SmithingTransform,
                             {"minecraft:netherite_upgrade_smithing_template",
                              "minecraft:diamond_sword", "#minecraft:netherite_tool_materials"}},
                            {"minecraft:netherite_sword", 1, {}},
                            {}});
  // The pattern is set only where the release's smithing_trim has such a field. Going from a
  // release without it to one with it, the conversion has to find it from the template:
  // coast_armor_trim_smithing_template gives minecraft:coast, the very value set here.
  std::optional<std::string_view> pattern;
  if (kinds.trimPattern) pattern = "minecraft:coast";
  add("coast_armor_trim_smithing_template_smithing_trim",
      recipe::TrimRecipe{{"minecraft:coast_armor_trim_smithing_template",
                          "#minecraft:trimmable_armor", "#minecraft:trim_materials", pattern},
                         {},
                         {}});
  return own;
}

// The eras of notation, ids and fields that recipes have passed through.
const std::vector<std::string_view> Eras = {"1.20.1", "1.20.6", "1.21.1", "1.21.4",
                                            "1.21.8", "1.21.9", "26.1"};

// A recipe's meaning, written by the tool in `release`'s notation: two files that give the same
// text here mean the same to that release.
std::string InGameTerms(const std::string& text, std::string_view release) {
  const JsonReading tree = ReadJsonTree(text);
  EXPECT_FALSE(tree.error) << text;
  RecipeReading reading = ReadRecipe(tree.root);
  const auto* meaning = std::get_if<RecipeMeaning>(&reading);
  // ASSERT macros return without a value and so cannot stand in a function that returns a string;
  // hence ADD_FAILURE and an explicit return. Two unreadable texts would both give the empty
  // string and compare equal, but the test has failed by then.
  if (!meaning) {
    ADD_FAILURE() << "unreadable: " << text;
    return {};
  }
  return Written(meaning->record, *game::FormatOfRelease(release));
}

// The file's text once carried to `release`, failing where it could not be.
std::string Carried(const std::string& text, std::string_view release) {
  RecipeConversion conversion = ConvertRecipe(text, TargetReleaseNamed(release));
  EXPECT_TRUE(conversion.outcome == Outcome::Unchanged || conversion.outcome == Outcome::Rewritten)
      << (conversion.reasons.empty() ? text : conversion.reasons.front());
  // Unchanged means that the input already serves, so the input itself is returned and
  // `conversion.text` is not looked at. A failed conversion returns the input too, which lets the
  // caller go on to its other files.
  return conversion.outcome == Outcome::Rewritten ? conversion.text : text;
}

// Each release's own recipes, carried to another release, mean there what that release's own
// recipes mean, file for file; and they are in its notation, so that carrying them again to it
// changes nothing.
TEST(RecipeConversionTest, OwnRecipesOfOneReleaseBecomeThoseOfAnother) {
  // The pairs include each release with itself: seven times seven pairs with eight recipes each
  // give 392 conversions, and a change in notation is met in both directions.
  for (const std::string_view from : Eras) {
    const OwnRecipes source = OwnRecipesOf(from);
    for (const std::string_view to : Eras) {
      const OwnRecipes target = OwnRecipesOf(to);
      for (const auto& [name, text] : source.files) {
        // Failures raised in InGameTerms or Carried point at lines of those helpers; the trace
        // adds which two releases and which recipe were at work.
        SCOPED_TRACE(std::string(from) + " to " + std::string(to) + ": " + name);
        const std::string carried = Carried(text, to);
        EXPECT_EQ(InGameTerms(carried, to), InGameTerms(target.files.at(name), to));
        EXPECT_EQ(ConvertRecipe(carried, TargetReleaseNamed(to)).outcome, Outcome::Unchanged);
        // For a release paired with itself the letters count as well: a file already in its
        // notation must not even be laid out anew.
        if (from == to) {
          EXPECT_EQ(carried, text);
        }
      }
    }
  }
}

// Needs no second set of recipes: each text goes to `to` and back and is compared with itself in
// `from`'s notation. From 1.21.8 by way of 1.21.9, for instance, chain has to become iron_chain
// and then chain again, so a renaming that worked in one direction only would fail.
TEST(RecipeConversionTest, ThereAndBackGivesTheOriginalMeaning) {
  for (const std::string_view from : Eras) {
    for (const std::string_view to : Eras) {
      // Looping over a member of the temporary keeps the whole OwnRecipes alive until the loop
      // ends. If a function returned a reference to the map instead, the language rules before
      // C++23 would let it go before the first pass.
      for (const auto& [name, text] : OwnRecipesOf(from).files) {
        SCOPED_TRACE(std::string(from) + " to " + std::string(to) + " and back: " + name);
        EXPECT_EQ(InGameTerms(Carried(Carried(text, to), from), from), InGameTerms(text, from));
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// One file at a time.

struct ConversionCase {
  // Becomes part of the test's name through CaseName, so it has to be unique in the table and made
  // of letters, digits and underscores, as in ComponentsBefore1_20_5.
  std::string name;
  std::string release;
  std::string input;
  Outcome outcome;
  // Left empty where there is nothing to compare: for Unchanged and Foreign, and for a Malformed
  // file of which only the outcome is checked, as with DeepNesting.
  std::string expected;  // the new text, or a reason, or the fault with its position "L:C: …"
};

// Positions count from one and include the indentation inside a raw string, so shifting a row's
// text means changing its expected column. In AHugeCount the second line has nine spaces, the text
// up to the number takes columns 10 to 54, and the number starts at 55. A fault in a member's
// value points at that value: in AMemberTwice, 2:24 is where the second ingredient's value begins,
// not its name. A missing result has no place of its own and is reported at 1:1, where the recipe
// starts.
const ConversionCase Cases[] = {
    {"ObjectsBecomeStrings", "1.21.2",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "minecraft:stick"},
         [{"item": "minecraft:coal"}, {"item": "minecraft:charcoal"}], {"tag": "minecraft:planks"}],
         "result": {"id": "minecraft:torch", "count": 4}})",
     Outcome::Rewritten,
     "{\n    \"type\": \"minecraft:crafting_shapeless\",\n    \"ingredients\": [\n"
     "        \"minecraft:stick\",\n        [\n            \"minecraft:coal\",\n"
     "            \"minecraft:charcoal\"\n        ],\n        \"#minecraft:planks\"\n    ],\n"
     "    \"result\": {\n        \"id\": \"minecraft:torch\",\n        \"count\": 4\n    }\n}\n"},
    {"StringsBecomeObjectsAndIdBecomesItem", "1.20.4",
     R"({"type": "minecraft:stonecutting", "ingredient": "#minecraft:stone_crafting_materials",
         "result": {"count": 2, "id": "minecraft:andesite_slab"}})",
     Outcome::Rewritten,
     "{\n    \"type\": \"minecraft:stonecutting\",\n    \"ingredient\": {\n"
     "        \"tag\": \"minecraft:stone_crafting_materials\"\n    },\n"
     "    \"result\": \"minecraft:andesite_slab\",\n    \"count\": 2\n}\n"},
    {"CookingResultBecomesAnObject", "1.21",
     R"({"type": "smelting", "ingredient": {"item": "minecraft:potato"},
         "result": "minecraft:baked_potato", "experience": 0.35, "cookingtime": 200})",
     Outcome::Rewritten,
     "{\n    \"type\": \"minecraft:smelting\",\n    \"ingredient\": {\n"
     "        \"item\": \"minecraft:potato\"\n    },\n    \"result\": {\n"
     "        \"id\": \"minecraft:baked_potato\"\n    },\n    \"experience\": 0.35,\n"
     "    \"cookingtime\": 200\n}\n"},
    {"ChainBecomesIronChain", "1.21.9",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:chain"],
         "result": {"id": "minecraft:iron_nugget", "count": 9}})",
     Outcome::Rewritten,
     "{\n    \"type\": \"minecraft:crafting_shapeless\",\n    \"ingredients\": [\n"
     "        \"minecraft:iron_chain\"\n    ],\n    \"result\": {\n"
     "        \"id\": \"minecraft:iron_nugget\",\n        \"count\": 9\n    }\n}\n"},
    {"IronChainBecomesChainGoingBack", "1.21.8",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:iron_ingot"],
         "result": {"id": "minecraft:iron_chain"}})",
     Outcome::Rewritten,
     "{\n    \"type\": \"minecraft:crafting_shapeless\",\n    \"ingredients\": [\n"
     "        \"minecraft:iron_ingot\"\n    ],\n    \"result\": {\n"
     "        \"id\": \"minecraft:chain\",\n        \"count\": 1\n    }\n}\n"},
    {"UnknownMembersStayInTheRecipeAndTheResult", "1.21.2",
     R"({"type": "minecraft:crafting_shapeless", "neoforge:conditions": [{"a": 1.50}],
         "ingredients": [{"item": "minecraft:stick"}],
         "result": {"id": "minecraft:torch", "later": true}})",
     Outcome::Rewritten,
     "{\n    \"type\": \"minecraft:crafting_shapeless\",\n    \"ingredients\": [\n"
     "        \"minecraft:stick\"\n    ],\n    \"result\": {\n"
     "        \"id\": \"minecraft:torch\",\n        \"count\": 1,\n        \"later\": true\n"
     "    },\n    \"neoforge:conditions\": [\n        {\n            \"a\": 1.50\n        }\n"
     "    ]\n}\n"},
    {"ABookFieldTheReleaseLacksStays", "1.19.2",
     R"({"type": "minecraft:smelting", "category": "food", "ingredient": "minecraft:potato",
         "result": {"id": "minecraft:baked_potato"}, "experience": 0.35, "cookingtime": 200})",
     Outcome::Rewritten,
     "{\n    \"type\": \"minecraft:smelting\",\n    \"ingredient\": {\n"
     "        \"item\": \"minecraft:potato\"\n    },\n"
     "    \"result\": \"minecraft:baked_potato\",\n    \"experience\": 0.35,\n"
     "    \"cookingtime\": 200,\n    \"category\": \"food\"\n}\n"},
    {"TheTemplateNamesTheTrimPattern", "1.21.5",
     R"({"type": "minecraft:smithing_trim", "addition": "#minecraft:trim_materials",
         "base": "#minecraft:trimmable_armor",
         "template": "minecraft:bolt_armor_trim_smithing_template"})",
     Outcome::Rewritten,
     "{\n    \"type\": \"minecraft:smithing_trim\",\n"
     "    \"template\": \"minecraft:bolt_armor_trim_smithing_template\",\n"
     "    \"base\": \"#minecraft:trimmable_armor\",\n"
     "    \"addition\": \"#minecraft:trim_materials\",\n    \"pattern\": \"minecraft:bolt\"\n}\n"},

    // What the release reads as it stands is left as it is, whatever its layout.
    {"TheReleasesOwnNotationStays", "1.21.4",
     R"({"type":"minecraft:crafting_shaped","pattern":["# ","# "],"key":{"#":"minecraft:stick"},
         "result":{"id":"minecraft:stick","count":4}})",
     Outcome::Unchanged, ""},
    {"ABareResultStaysFrom26_1", "26.1",
     R"({"type": "minecraft:smelting", "ingredient": "minecraft:potato",
         "result": "minecraft:baked_potato"})",
     Outcome::Unchanged, ""},
    {"AFieldOfALaterReleaseStays", "1.21.1",
     R"({"type": "minecraft:stonecutting", "ingredient": {"item": "minecraft:andesite"},
         "result": {"id": "minecraft:andesite_slab", "count": 2}, "show_notification": false})",
     Outcome::Unchanged, ""},
    {"ASpecialRecipeIsForeign", "1.21.4", R"({"type": "minecraft:crafting_special_bookcloning"})",
     Outcome::Foreign, ""},
    {"AModsKindIsForeign", "1.21.4", R"({"type": "create:mixing", "ingredients": []})",
     Outcome::Foreign, ""},

    // What the release cannot say.
    {"AKindTheReleaseLacks", "1.21.1",
     R"({"type": "minecraft:crafting_transmute", "input": "#minecraft:shulker_boxes",
         "material": "minecraft:blue_dye", "result": "minecraft:blue_shulker_box"})",
     Outcome::Inexpressible, "1.21.1 has no minecraft:crafting_transmute recipes (from 1.21.2 on)"},
    {"TwoSlotSmithingAfterItWent", "1.20",
     R"({"type": "minecraft:smithing", "base": {"item": "minecraft:diamond_axe"},
         "addition": {"item": "minecraft:netherite_ingot"},
         "result": {"item": "minecraft:netherite_axe"}})",
     Outcome::Inexpressible,
     "1.20 has no minecraft:smithing recipes (in 1.16 to 1.19.4; from 1.20 on, "
     "smithing_transform)"},
    {"AnItemOfLaterReleasesOnly", "1.20.4",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:breeze_rod"],
         "result": {"id": "minecraft:stick", "count": 4}})",
     Outcome::Inexpressible, "minecraft:breeze_rod is no item of 1.20.4"},
    {"ComponentsBefore1_20_5", "1.20.4",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"],
         "result": {"id": "minecraft:stick", "components": {"minecraft:custom_name": "\"A\""}}})",
     Outcome::Inexpressible, "its result carries components, which 1.20.4 cannot give this result"},
    {"MoreThanOneCookedItemBefore26_1", "1.21.11",
     R"({"type": "minecraft:smelting", "ingredient": "minecraft:potato",
         "result": {"id": "minecraft:baked_potato", "count": 3}})",
     Outcome::Inexpressible, "it makes 3 items, where 1.21.11 makes one"},
    {"ATagAmongAlternativesFrom1_21_2", "1.21.2",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": [[{"item": "minecraft:coal"},
         {"tag": "minecraft:coals"}]], "result": {"id": "minecraft:torch"}})",
     Outcome::Inexpressible, "a list of alternatives holds a tag, which 1.21.2 cannot list"},
    {"ATemplateWithoutAPattern", "1.21.5",
     R"({"type": "minecraft:smithing_trim", "addition": "#minecraft:trim_materials",
         "base": "#minecraft:trimmable_armor", "template": "#minecraft:trim_templates"})",
     Outcome::Inexpressible, "its template names no trim pattern, which 1.21.5 needs"},
    {"APatternOtherThanTheTemplates", "1.21.4",
     R"({"type": "minecraft:smithing_trim", "addition": "#minecraft:trim_materials",
         "base": "#minecraft:trimmable_armor",
         "template": "minecraft:bolt_armor_trim_smithing_template", "pattern": "minecraft:flow"})",
     Outcome::Inexpressible, "its trim pattern is not its template's, which 1.21.4 cannot say"},
    {"AResultMemberWhereTheResultIsAnId", "1.20.4",
     R"({"type": "minecraft:smelting", "ingredient": "minecraft:potato",
         "result": {"id": "minecraft:baked_potato", "later": 1}})",
     Outcome::Inexpressible,
     "its result's member \"later\" has no place in 1.20.4, whose result is an id"},

    // Files that are no recipe the tool reads: a fault at its place, never a crash.
    {"Truncated", "1.21.4", "{\"type\": \"minecraft:crafting_shaped\",\n  \"pattern\": [",
     Outcome::Malformed, "2:15: expected a value, found the end of the file"},
    {"AByteOrderMark", "1.21.4", "\xEF\xBB\xBF{}", Outcome::Malformed,
     "1:1: the file starts with a byte order mark, which JSON does not allow"},
    {"NoObject", "1.21.4", "[1, 2]", Outcome::Malformed, "1:1: a recipe is an object, not a list"},
    {"AHugeCount", "1.21.4",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"],
         "result": {"id": "minecraft:stick", "count": 1e400}})",
     Outcome::Malformed, "2:55: \"count\" must be a whole number"},
    {"AHugeWholeCount", "1.21.4",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"],
         "result": {"id": "minecraft:stick", "count": 99999999999999999999999}})",
     Outcome::Malformed, "2:55: \"count\" must be a whole number"},
    // A tag without a name, and an item spelt as a tag: carried, each would become another thing.
    {"ATagWithoutAName", "1.20.4",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": ["#"],
         "result": {"id": "minecraft:stick"}})",
     Outcome::Malformed, "1:58: \"#\" names no item or tag"},
    {"AnItemSpeltAsATag", "1.21.4",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": [{"item": "#minecraft:planks"}],
         "result": {"item": "minecraft:stick"}})",
     Outcome::Malformed, "1:67: \"#minecraft:planks\" names no item"},
    {"DeepNesting", "1.21.4",
     "{\"type\": \"minecraft:crafting_shapeless\", \"x\": " + std::string(200, '[') +
         std::string(200, ']') + "}",
     Outcome::Malformed, ""},
    {"ASymbolWithoutAKey", "1.21.4",
     R"({"type": "minecraft:crafting_shaped", "pattern": ["#X"], "key": {"#": "minecraft:stick"},
         "result": {"id": "minecraft:stick"}})",
     Outcome::Malformed, "1:50: the symbol X has no entry in the key"},
    {"AMemberTwice", "1.21.4",
     R"({"type": "minecraft:smelting", "ingredient": "minecraft:potato",
         "ingredient": "minecraft:carrot", "result": {"id": "minecraft:baked_potato"}})",
     Outcome::Malformed, "2:24: \"ingredient\" stands twice in one object"},
    {"AComponentThatIsNone", "1.21.4",
     R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:stick"],
         "result": {"id": "minecraft:stick", "components": {"Minecraft:x": 1}}})",
     Outcome::Malformed,
     "2:60: Invalid components at byte 19: \"Minecraft:x\" is no component id (NAMESPACE:PATH, "
     "or ! before it to remove one)"},
    {"NoResult", "1.21.4", R"({"type": "minecraft:smelting", "ingredient": "minecraft:potato"})",
     Outcome::Malformed, "1:1: it has no \"result\""},
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside ConversionCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ConversionCaseTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionCaseTest, Converts) {
  const ConversionCase& c = GetParam();
  const RecipeConversion conversion = ConvertRecipe(c.input, TargetReleaseNamed(c.release));
  // The outcome is settled first and ends the test when wrong, because it decides which of text,
  // reasons and position the rest looks at. The message then shows the first reason, or the text
  // if no reason was given.
  ASSERT_EQ(conversion.outcome, c.outcome)
      << (conversion.reasons.empty() ? conversion.text : conversion.reasons.front());
  if (c.outcome == Outcome::Rewritten) {
    // Compared letter for letter, with indent, order of members and final line break, so a change
    // in the writers' layout shows up here even if the meaning stays.
    EXPECT_EQ(conversion.text, c.expected);
    // The new text is in the release's notation, so that a second run leaves it alone.
    EXPECT_EQ(ConvertRecipe(conversion.text, TargetReleaseNamed(c.release)).outcome,
              Outcome::Unchanged);
  }
  // The whole list is compared, so a second reason beside the expected one fails the case as well.
  if (c.outcome == Outcome::Inexpressible) {
    EXPECT_EQ(conversion.reasons, std::vector<std::string>{c.expected});
  }
  if (c.outcome == Outcome::Malformed && !c.expected.empty()) {
    // Both assertions guard what follows: the position is dereferenced and the first reason
    // indexed only once they are known to be there.
    ASSERT_TRUE(conversion.position);
    ASSERT_EQ(conversion.reasons.size(), 1U);
    EXPECT_EQ(std::to_string(conversion.position->line) + ":" +
                  std::to_string(conversion.position->column) + ": " + conversion.reasons[0],
              c.expected);
  }
}

std::string CaseName(const ::testing::TestParamInfo<ConversionCase>& param) {
  return param.param.name;
}

// Takes in the whole array, so a new row becomes a test with no further registration.
INSTANTIATE_TEST_SUITE_P(Recipes, ConversionCaseTest, ::testing::ValuesIn(Cases), CaseName);

// Every reason a recipe cannot be carried is listed, not only the first.
TEST(RecipeConversionTest, EveryReasonIsGiven) {
  // One item is an ingredient and the other the result, so a fault in the first must not end the
  // search. The order is tested too: ingredient before result.
  const RecipeConversion conversion = ConvertRecipe(
      R"({"type": "minecraft:crafting_shapeless", "ingredients": ["minecraft:breeze_rod"],
          "result": {"id": "minecraft:mace", "count": 1}})",
      TargetReleaseNamed("1.20.4"));
  EXPECT_EQ(conversion.reasons,
            (std::vector<std::string>{"minecraft:breeze_rod is no item of 1.20.4",
                                      "minecraft:mace is no item of 1.20.4"}));
}

}  // namespace
}  // namespace mcrecipe::pack
