// What each release has of the recipe kinds beyond crafting, of the recipe book's fields and of
// result data. The release table gives every release one of these eras.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace mcrecipe::game {

enum class Kind : std::uint8_t {
  Smelting,
  Blasting,
  Smoking,
  CampfireCooking,
  Stonecutting,
  Smithing,  // the two slots of 1.16 to 1.19.4
  SmithingTransform,
  SmithingTrim,
  CraftingTransmute,
  CraftingDye,
  CraftingImbue,
  CraftingDecoratedPot,
  Brewing,
};

/// How a recipe names its result's item.
enum class ResultForm : std::uint8_t {
  Id,             // "result": "ns:id", one item
  IdBesideCount,  // "result": "ns:id", and the "count" a member of the recipe
  OneItemObject,  // {"item" or "id": …} without a count: one item
  Object,         // {"item" or "id": …, "count": N}, with room for components from 1.20.5 on
};

struct KindFacts {
  std::uint32_t kinds;  // one bit for each Kind that the release has
  ResultForm cookingResult;
  ResultForm stonecuttingResult;
  ResultForm transformResult;  // smithing_transform's
  ResultForm transmuteResult;
  bool category;            // the recipe book's tabs
  bool shapedNotification;  // "show_notification" on shaped recipes
  bool everyNotification;   // "show_notification" on every kind that has the field
  bool smithingGroup;       // the "group" that stonecutting and smithing recipes had, unused
  bool components;          // result item stacks carry data components
  bool trimPattern;         // smithing_trim names its pattern
  bool bareResults;         // a result item stack may also be a bare "ns:id", one item
};

constexpr std::uint32_t KindBits(std::initializer_list<Kind> kinds) {
  std::uint32_t bits = 0;
  for (const Kind kind : kinds) bits |= std::uint32_t{1} << static_cast<unsigned>(kind);
  return bits;
}

constexpr bool Has(const KindFacts& facts, Kind kind) {
  return (facts.kinds & KindBits({kind})) != 0;
}

// The eras, each named by its first release and written as what changed since the one before.
inline constexpr KindFacts Kinds1_13{.kinds = KindBits({Kind::Smelting}),
                                     .cookingResult = ResultForm::Id,
                                     .stonecuttingResult = ResultForm::IdBesideCount,
                                     .transformResult = ResultForm::OneItemObject,
                                     .transmuteResult = ResultForm::Id,
                                     .category = false,
                                     .shapedNotification = false,
                                     .everyNotification = false,
                                     .smithingGroup = true,
                                     .components = false,
                                     .trimPattern = false,
                                     .bareResults = false};

constexpr KindFacts Adding(KindFacts facts, std::initializer_list<Kind> kinds) {
  facts.kinds |= KindBits(kinds);
  return facts;
}
constexpr KindFacts Dropping(KindFacts facts, Kind kind) {
  facts.kinds &= ~KindBits({kind});
  return facts;
}

inline constexpr KindFacts Kinds1_14 =
    Adding(Kinds1_13, {Kind::Blasting, Kind::Smoking, Kind::CampfireCooking, Kind::Stonecutting});
inline constexpr KindFacts Kinds1_16 = Adding(Kinds1_14, {Kind::Smithing});
inline constexpr KindFacts Kinds1_19_3 = [] {
  KindFacts facts = Kinds1_16;
  facts.category = true;
  return facts;
}();
inline constexpr KindFacts Kinds1_19_4 = [] {
  KindFacts facts = Adding(Kinds1_19_3, {Kind::SmithingTransform, Kind::SmithingTrim});
  facts.shapedNotification = true;
  return facts;
}();
inline constexpr KindFacts Kinds1_20 = Dropping(Kinds1_19_4, Kind::Smithing);
inline constexpr KindFacts Kinds1_20_5 = [] {
  KindFacts facts = Kinds1_20;
  facts.cookingResult = ResultForm::OneItemObject;
  facts.stonecuttingResult = ResultForm::Object;
  facts.transformResult = ResultForm::Object;
  facts.components = true;
  return facts;
}();
inline constexpr KindFacts Kinds1_21_2 = Adding(Kinds1_20_5, {Kind::CraftingTransmute});
inline constexpr KindFacts Kinds1_21_5 = [] {
  KindFacts facts = Kinds1_21_2;
  facts.transmuteResult = ResultForm::Object;
  facts.trimPattern = true;
  return facts;
}();
inline constexpr KindFacts Kinds26_1 = [] {
  KindFacts facts =
      Adding(Kinds1_21_5, {Kind::CraftingDye, Kind::CraftingImbue, Kind::CraftingDecoratedPot});
  facts.cookingResult = ResultForm::Object;
  facts.everyNotification = true;
  facts.smithingGroup = false;
  facts.bareResults = true;
  return facts;
}();
inline constexpr KindFacts Kinds26_3 = Adding(Kinds26_1, {Kind::Brewing});

/// The releases that have a kind, as the message that refuses it ends.
constexpr std::string_view ReleasesOf(Kind kind) {
  switch (kind) {
    case Kind::Smelting: return "from 1.13 on";
    case Kind::Blasting:
    case Kind::Smoking:
    case Kind::CampfireCooking:
    case Kind::Stonecutting: return "from 1.14 on";
    case Kind::Smithing: return "in 1.16 to 1.19.4; from 1.20 on, smithing_transform";
    case Kind::SmithingTransform:
    case Kind::SmithingTrim: return "from 1.19.4 on";
    case Kind::CraftingTransmute: return "from 1.21.2 on";
    case Kind::CraftingDye:
    case Kind::CraftingImbue:
    case Kind::CraftingDecoratedPot: return "from 26.1 on";
    case Kind::Brewing: return "from 26.3 on";
  }
  return "";  // not reached: every kind has its case
}

}  // namespace mcrecipe::game
