/*
 * Rewrites a recipe's meaning in place so that a target release can take it, and gathers the
 * reasons where it cannot. AdaptTo runs one Adapter over the record: the kind is tested first and
 * ends the work if the target lacks it; then come the ingredients, the result and the book fields,
 * where a refusal does not stop the later steps. Names built on the way pass through meaning.Keep,
 * because the records hold only views. ReadsAsWritten is separate: it changes nothing and compares
 * just the notation of the file with what the target reads.
 */
#include "pack/adaptation.h"

#include "game/items.h"
#include "recipe/book.h"
#include "recipe/choices.h"
#include "text/overloaded.h"
#include "text/text.h"

namespace mcrecipe::pack {
namespace {

using game::ResultForm;

constexpr std::string_view MinecraftPrefix = "minecraft:";
constexpr std::string_view TrimTemplateEnd = "_armor_trim_smithing_template";

std::string_view TypeOf(const RecipeRecord& record);

// Holds the state of one adaptation. The meaning is edited directly, while `result` gathers the
// refusals and a `changed` flag that renamed items and an added or dropped trim pattern set; book
// fields moved aside leave the flag alone.
struct Adapter {
  RecipeMeaning& meaning;
  const TargetRelease& target;
  Adaptation result;

  void Refuse(std::string reason) { result.reasons.push_back(std::move(reason)); }

  // The path of an id of the minecraft namespace, none for an id of another.
  static std::optional<std::string_view> MinecraftPath(std::string_view id) {
    if (id.starts_with(MinecraftPrefix)) return id.substr(MinecraftPrefix.size());
    if (id.find(':') == std::string_view::npos) return id;
    return {};
  }

  // The id the target knows the item `id` by: itself, or the other name of its rename. An id
  // that the item table does not hold at all is left to the check of the pack.
  std::string ItemIn(std::string_view id) {
    const std::optional<std::string_view> path = MinecraftPath(id);
    // A target without an item release of its own is measured against the newest one.
    const game::ItemRelease release = target.items.value_or(game::NewestItemRelease());
    if (!path || !game::SpanOfItem(*path) || game::HasItem(release, *path)) return std::string(id);
    if (const std::optional<game::Rename> rename = game::RenameOf(*path)) {
      // A rename is followed in both directions, so the same entry serves a move to an older
      // release and to a newer one.
      const std::string_view other = rename->before == *path ? rename->after : rename->before;
      if (game::HasItem(release, other)) {
        result.changed = true;
        // The namespace stays as it was written: of "minecraft:stick" the first 15 - 5 = 10 bytes
        // are kept, of a bare "stick" none.
        return std::string(id.substr(0, id.size() - path->size())) + std::string(other);
      }
    }
    // The id is returned even when refused, so that the rest of the recipe is still gone through
    // and its other reasons are gathered too.
    Refuse(std::string(id) + " is no item of " + std::string(target.name));
    return std::string(id);
  }

  // An item argument with each of its items as the target names it.
  std::string_view IngredientIn(std::string_view item) {
    // The argument is rebuilt choice by choice with "|" between them. Tags are copied without a
    // rename lookup. A tag standing alone is accepted for every target, but in "stick|#planks" it
    // is one of several, which needs tagsAmongAlternatives.
    std::string adapted;
    bool tagAmongOthers = false;
    const bool single = recipe::IsSingleChoice(item);
    recipe::ForEachChoice(item, [&](const recipe::Choice& choice) {
      if (!adapted.empty()) adapted += '|';
      if (choice.tag) {
        tagAmongOthers = tagAmongOthers || !single;
        adapted += '#';
        adapted += choice.name;
        return;
      }
      adapted += ItemIn(choice.name);
    });
    if (tagAmongOthers && !target.format.tagsAmongAlternatives) {
      Refuse("a list of alternatives holds a tag, which " + std::string(target.name) +
             " cannot list");
    }
    // `adapted` ends with this call, so the record must get the view that Keep returns, not one of
    // the local string.
    return meaning.Keep(std::move(adapted));
  }

  void AdaptResult(recipe::Result& made, std::optional<ResultForm> form) {
    made.id = meaning.Keep(ItemIn(made.id));
    // These two forms have no place for a count, so a count other than 1 would be lost.
    const bool oneItem = form == ResultForm::Id || form == ResultForm::OneItemObject;
    if (oneItem && made.count != 1) {
      Refuse("it makes " + text::FormatInteger(made.count) + " items, where " +
             std::string(target.name) + " makes one");
    }
    if (target.format.kinds->components && made.count > 99) {
      Refuse("it makes " + text::FormatInteger(made.count) + " items, where " +
             std::string(target.name) + " makes 1 to 99");
    }
    // Components need a result written as an object; an id, alone or beside a count, has nowhere
    // to put them, even in a release that knows components.
    const bool stack = form == ResultForm::Object || form == ResultForm::OneItemObject;
    if (made.components && (!target.format.kinds->components || !stack)) {
      Refuse("its result carries components, which " + std::string(target.name) +
             " cannot give this result");
    }
  }

  void AdaptIngredients(recipe::ShapedRecipe& shaped) {
    for (recipe::KeyEntry& entry : shaped.key) entry.item = IngredientIn(entry.item);
  }
  // The record is not used here, because the ingredients of a shapeless recipe are kept in
  // meaning.shapeless.
  void AdaptIngredients(recipe::ShapelessRecipe&) {
    for (recipe::Ingredient& ingredient : meaning.shapeless) {
      ingredient.item = IngredientIn(ingredient.item);
    }
  }
  void AdaptIngredients(recipe::CookingRecipe& cooking) {
    cooking.items.ingredient = IngredientIn(cooking.items.ingredient);
  }
  void AdaptIngredients(recipe::SlottedRecipe& slotted) {
    // Only the first fieldCount entries belong to this kind of recipe.
    for (std::size_t i = 0; i < slotted.items.kind->fieldCount; ++i) {
      slotted.items.ingredients[i] = IngredientIn(slotted.items.ingredients[i]);
    }
  }
  void AdaptIngredients(recipe::TrimRecipe& trim) {
    for (std::string_view* item :
         {&trim.items.templateItem, &trim.items.base, &trim.items.addition}) {
      *item = IngredientIn(*item);
    }
    // This runs after the loop, so the pattern is derived from the template as the target names
    // it.
    AdaptTrimPattern(trim.items);
  }
  void AdaptIngredients(recipe::BrewingRecipe& brewing) {
    brewing.items.input = IngredientIn(brewing.items.input);
    brewing.items.reagent = IngredientIn(brewing.items.reagent);
  }

  // The trim pattern that a template of the game's own naming applies, which releases before
  // 1.21.5 took from the template itself.
  static std::optional<std::string> PatternOfTemplate(std::string_view templateItem) {
    // A list or a tag names no single template and so gives no pattern.
    // "minecraft:coast_armor_trim_smithing_template" gives "minecraft:coast", with the namespace
    // kept.
    if (!recipe::IsSingleChoice(templateItem) || templateItem.starts_with('#') ||
        !templateItem.ends_with(TrimTemplateEnd)) {
      return {};
    }
    return std::string(templateItem.substr(0, templateItem.size() - TrimTemplateEnd.size()));
  }

  void AdaptTrimPattern(recipe::TrimItems& items) {
    const bool named = target.format.kinds->trimPattern;
    // Nothing is to be done where the recipe has a pattern and the target wants one, or where
    // neither is so.
    if (named == items.pattern.has_value()) return;
    const std::optional<std::string> derived = PatternOfTemplate(items.templateItem);
    if (named) {
      if (!derived) {
        return Refuse("its template names no trim pattern, which " + std::string(target.name) +
                      " needs");
      }
      items.pattern = meaning.Keep(*derived);
    } else {
      // The pattern may be dropped only when the template alone yields the same one; otherwise the
      // recipe would apply another trim in the target.
      if (!derived || *derived != *items.pattern) {
        return Refuse("its trim pattern is not its template's, which " + std::string(target.name) +
                      " cannot say");
      }
      items.pattern.reset();
    }
    result.changed = true;
  }

  void Carry(std::string key, JsonValue value) {
    meaning.kept.push_back({false, {std::move(key), {}, std::move(value)}});
  }

  static JsonValue Text(std::string_view text) {
    JsonValue value;
    value.type = JsonType::String;
    value.text = text;
    return value;
  }

  // Only the type is set; the value is the one a fresh JsonValue starts with.
  static JsonValue False() {
    JsonValue value;
    value.type = JsonType::Boolean;
    return value;
  }

  // A book field that the target lacks for this kind means nothing there; it stays in the file
  // as a member the target ignores, so that a way back finds it again.
  void AdaptBook() {
    recipe::BookFields& book = BookOf(meaning.record);
    const recipe::BookTraits& traits = BookTraitsOf(meaning.record);
    const game::KindFacts& kinds = *target.format.kinds;
    using recipe::BookField;
    // In each of these three steps the field is carried over before it is cleared, since clearing
    // it first would lose its value.
    if (book.group && recipe::MissingBookField(BookField::Group, traits, kinds)) {
      Carry("group", Text(*book.group));
      book.group.reset();
    }
    if (book.category && recipe::MissingBookField(BookField::Category, traits, kinds)) {
      Carry("category", Text(*book.category));
      book.category.reset();
    }
    if (book.noNotification && recipe::MissingBookField(BookField::Notification, traits, kinds)) {
      // The field is stored the other way round: noNotification being true is written as
      // show_notification false.
      Carry("show_notification", False());
      book.noNotification = false;
    }
  }

  void Run() {
    // A meaning without a kind skips this test. A missing kind ends the run before anything is
    // adapted, so it is then the only reason given.
    if (meaning.kind && !game::Has(*target.format.kinds, *meaning.kind)) {
      return Refuse(std::string(target.name) + " has no " + std::string(TypeOf(meaning.record)) +
                    " recipes (" + std::string(game::ReleasesOf(*meaning.kind)) + ")");
    }
    std::visit([&](auto& record) { AdaptIngredients(record); }, meaning.record);
    // A recipe that makes no result of its own yields null here and has no count or components to
    // test.
    if (recipe::Result* made = ResultOf(meaning.record)) {
      AdaptResult(*made, ResultFormIn(meaning.record, *target.format.kinds));
    }
    AdaptBook();
  }
};

// Cooking and slotted recipes take their type from their kind, trims and brewing have a fixed one,
// and the last lambda catches the crafting records, which carry their own.
std::string_view TypeOf(const RecipeRecord& record) {
  return std::visit(
      Overloaded{
          [](const recipe::CookingRecipe& r) { return r.items.kind->type; },
          [](const recipe::SlottedRecipe& r) { return r.items.kind->type; },
          [](const recipe::TrimRecipe&) { return std::string_view("minecraft:smithing_trim"); },
          [](const recipe::BrewingRecipe&) { return std::string_view("minecraft:brewing"); },
          [](const auto& crafting) { return crafting.type; }},
      record);
}

bool ResultFits(const Notation& notation, std::optional<ResultForm> form,
                const recipe::Result* made, const TargetRelease& target) {
  // A bare id can stand for a result object when it means exactly one item and the target reads
  // bare results; with a count of 2 the id alone would say too little.
  const bool bare = made != nullptr && made->count == 1 && target.format.kinds->bareResults;
  switch (notation.result) {
    case ResultShape::None: return !form;
    case ResultShape::Id:
      return form == ResultForm::Id ||
             (bare && (form == ResultForm::Object || form == ResultForm::OneItemObject));
    case ResultShape::IdAndCount: return form == ResultForm::IdBesideCount;
    case ResultShape::Object:
      // The object must name its item under the target's key, and where the form allows one item
      // only, a written count rules it out, even a count of 1.
      return notation.resultItemKey == target.format.resultItemKey &&
             (form == ResultForm::Object ||
              (form == ResultForm::OneItemObject && !notation.resultCount));
  }
  return false;
}

}  // namespace

// The meaning may be partly rewritten even when reasons come back, so a caller has to look at the
// reasons before using it.
Adaptation AdaptTo(RecipeMeaning& meaning, const TargetRelease& target) {
  Adapter adapter{meaning, target, {}};
  adapter.Run();
  return std::move(adapter.result);
}

// Both crafting types give an object whatever the target; for the others the items and the
// target's kinds decide, and none means that the recipe has no result to write.
std::optional<ResultForm> ResultFormIn(const RecipeRecord& record, const game::KindFacts& kinds) {
  return std::visit(Overloaded{[](const recipe::ShapedRecipe&) -> std::optional<ResultForm> {
                                 return ResultForm::Object;
                               },
                               [](const recipe::ShapelessRecipe&) -> std::optional<ResultForm> {
                                 return ResultForm::Object;
                               },
                               [&](const auto& other) -> std::optional<ResultForm> {
                                 return recipe::ResultFormOf(other.items, kinds);
                               }},
                    record);
}

// Neither the kind nor the item names are looked at here. Counted ingredients rule out every
// target, and strings and objects must each match what the target reads; after that the result's
// shape decides.
bool ReadsAsWritten(const RecipeMeaning& meaning, const TargetRelease& target) {
  const Notation& notation = meaning.notation;
  const game::RecipeFormat& format = target.format;
  if (notation.countedIngredients) return false;
  if (notation.objectIngredients && format.stringIngredients) return false;
  if (notation.stringIngredients && !format.stringIngredients) return false;
  return ResultFits(notation, ResultFormIn(meaning.record, *format.kinds), ResultOf(meaning.record),
                    target);
}

}  // namespace mcrecipe::pack
