/*
 * Compares a parsed recipe tree with the rules of one release and gathers a finding, with its
 * position, wherever the two disagree. CheckRecipe makes a Checker for one file; Check looks the
 * recipe's type up in a table of kinds, and CheckKind sends it to the method for that kind's
 * shape. These methods share one list of findings and fill a list of known field names, which
 * CheckMembers then uses to report the fields left over. Ingredients, results and counts go
 * through common methods steered by the release's facts.
 */
#include "pack/check.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <span>

#include "game/kinds.h"
#include "game/resource_location.h"
#include "recipe/book.h"
#include "recipe/cooking.h"
#include "recipe/slotted.h"

namespace mcrecipe::pack {
namespace {

using game::Kind;
using game::ResultForm;
using recipe::BookTraits;

// Picks the method that checks a recipe's fields, so that kinds with the same fields share one:
// smelting and blasting are both Cooking. A new value needs its own case in the switch of
// CheckKind.
enum class Shape : std::uint8_t { Shaped, Shapeless, Cooking, Slotted, Trim, Brewing };

// What the checker knows of a kind: the writers' own rows, where the kind has one.
struct KindLayout {
  // The full id with its namespace: LayoutOf compares it whole, and CheckKind cuts DefaultPrefix
  // off it by length, so each row must start with that prefix.
  std::string_view type;
  Shape shape;
  std::optional<Kind> kind;  // none for the crafting kinds every release has
  // Must not be null, as CheckKind follows it without a test; brewing therefore points to NoBook.
  const BookTraits* book;
  // Set for the rows of shape Slotted alone, where CheckKind follows it without a test.
  const recipe::SlottedKind* slotted = nullptr;
};

constexpr std::string_view DefaultPrefix = "minecraft:";

// The table is built at the first call and not changed afterwards, so the pointers that LayoutOf
// hands out stay good while the program runs.
const std::vector<KindLayout>& Layouts() {
  static const std::vector<KindLayout> layouts = [] {
    std::vector<KindLayout> rows = {
        {"minecraft:crafting_shaped", Shape::Shaped, {}, &recipe::ShapedBook},
        {"minecraft:crafting_shapeless", Shape::Shapeless, {}, &recipe::CraftingBook},
        {"minecraft:smithing_trim", Shape::Trim, Kind::SmithingTrim, &recipe::SmithingBook},
        {"minecraft:brewing", Shape::Brewing, Kind::Brewing, &recipe::NoBook}};
    for (const recipe::CookingKind* kind :
         {&recipe::Smelting, &recipe::Blasting, &recipe::Smoking, &recipe::CampfireCooking}) {
      rows.push_back({kind->type, Shape::Cooking, kind->kind, &recipe::CookingBook});
    }
    // These rows keep the address of the kind itself, not a copy, because CheckSlotted recognises
    // transmuting and stonecutting by comparing addresses.
    for (const recipe::SlottedKind* kind :
         {&recipe::Stonecutting, &recipe::Smithing, &recipe::SmithingTransform,
          &recipe::CraftingTransmute, &recipe::CraftingDye, &recipe::CraftingImbue,
          &recipe::CraftingDecoratedPot}) {
      rows.push_back({kind->type, Shape::Slotted, kind->kind, &kind->book, kind});
    }
    return rows;
  }();
  return layouts;
}

// A type without a namespace gets the default one before the search, so "crafting_shaped" finds
// "minecraft:crafting_shaped". Null means a kind that the table does not hold, and Check then
// leaves its fields alone.
const KindLayout* LayoutOf(std::string_view type) {
  const std::string full = type.find(':') == std::string_view::npos
                               ? std::string(DefaultPrefix) + std::string(type)
                               : std::string(type);
  for (const KindLayout& layout : Layouts()) {
    if (layout.type == full) return &layout;
  }
  return nullptr;
}

// A number that is a whole one and fits; none for a fraction, an exponent or a huge one.
std::optional<std::int64_t> WholeNumber(const JsonValue& value) {
  if (value.type != JsonType::Number) return {};
  std::int64_t number = 0;
  const char* const end = value.text.data() + value.text.size();
  // from_chars stops at the first character it cannot use and still reports success: for "1.5" it
  // reads 1 and stops at the point. Only a stop at the very end shows that the whole literal was
  // an integer. One beyond 64 bits gives an error instead.
  const auto [stop, error] = std::from_chars(value.text.data(), end, number);
  if (error != std::errc() || stop != end) return {};
  return number;
}

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

// Serves for one file and one call of Check, which moves the findings out. It keeps references to
// the file and the release, so both must outlive it.
class Checker {
 public:
  Checker(const RecipeFile& file, const CheckedRelease& release)
      : file_(file), release_(release), kinds_(*release.format.kinds) {}

  std::vector<Finding> Check(const JsonValue& root) {
    CheckFolder();
    if (root.type != JsonType::Object) {
      Add(root, {"A recipe is a JSON object, not ", TypeName(root.type)});
      return std::move(findings_);
    }
    const JsonValue* type = root.Find("type");
    if (type == nullptr) {
      Add(root, {"Missing field: type"});
    } else if (type->type != JsonType::String) {
      Add(*type, {"Field type must be a string, not ", TypeName(type->type)});
    } else if (const KindLayout* layout = LayoutOf(type->text)) {
      CheckKind(root, *type, *layout);
    }
    SortFindings();
    return std::move(findings_);
  }

 private:
  void Add(const JsonValue& at, std::initializer_list<std::string_view> parts) {
    findings_.push_back({at.position, Join(parts)});
  }
  void AddAt(Position at, std::initializer_list<std::string_view> parts) {
    findings_.push_back({at, Join(parts)});
  }
  // The checks visit fields in their own order: CheckShaped looks at the pattern before the key
  // even if the file has them the other way round. The sort is stable, so findings at one place,
  // such as two missing fields of an object, keep the order in which they were made.
  void SortFindings() {
    std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
      return a.position.line != b.position.line ? a.position.line < b.position.line
                                                : a.position.column < b.position.column;
    });
  }

  void CheckFolder() {
    const std::string_view folder = release_.format.recipeFolder;
    if (folder.empty() || file_.folder == folder) return;
    // The finding concerns where the file lies, not its text, so it takes the first position and
    // sorts to the top.
    AddAt({1, 1}, {release_.name, " reads recipes from data/", file_.nameSpace, "/", folder,
                   "/, not from data/", file_.nameSpace, "/", file_.folder, "/"});
  }

  // --- the members of an object ---

  // Each member that is not `known`, and each second member of one name.
  void CheckMembers(const JsonValue& object, std::span<const std::string_view> known,
                    std::string_view owner) {
    for (std::size_t i = 0; i < object.members.size(); ++i) {
      const JsonMember& member = object.members[i];
      // Looks back over the members before this one, so the first of a name is not a duplicate,
      // and three of one name give two findings. An unknown field written twice is reported as
      // ignored the first time and as a duplicate the second.
      const bool second =
          std::any_of(object.members.begin(), object.members.begin() + static_cast<long>(i),
                      [&](const JsonMember& earlier) { return earlier.key == member.key; });
      if (second) {
        AddAt(member.keyPosition, {"Duplicate field: ", game::PrintableText(member.key),
                                   " (the game reads only one of them)"});
      } else if (std::find(known.begin(), known.end(), member.key) == known.end()) {
        AddAt(member.keyPosition, {"Ignored field: ", game::PrintableText(member.key), " (", owner,
                                   " has no such field)"});
      }
    }
  }

  // Null tells the caller to skip the checks of the value. The finding stands at the object,
  // because an absent field has no position of its own.
  const JsonValue* Required(const JsonValue& object, std::string_view field) {
    const JsonValue* value = object.Find(field);
    if (value == nullptr) Add(object, {"Missing field: ", field});
    return value;
  }

  bool Expect(const JsonValue& value, JsonType type, std::string_view field) {
    if (value.type == type) return true;
    Add(value, {"Field ", field, " must be ", TypeName(type), ", not ", TypeName(value.type)});
    return false;
  }

  // A field that this release lacks, though others have it.
  void Lacking(const JsonValue& object, std::string_view field, std::string_view why) {
    // Walks the members itself because Find gives the value, while the finding belongs at the key.
    // An absent field gives no finding, so callers need not test for it, and repeats of the name
    // are left to CheckMembers.
    for (const JsonMember& member : object.members) {
      if (member.key == field) {
        AddAt(member.keyPosition, {"Field ", field, " is not read in ", release_.name, ": ", why});
        return;
      }
    }
  }

  // --- ids ---

  void CheckId(const JsonValue& value, std::string_view id, game::IdRole role) {
    const game::IdVerdict verdict = game::CheckId(id, id, role, release_.items);
    if (verdict.outcome == game::IdVerdict::Refused) Add(value, {verdict.message});
  }

  // --- ingredients ---

  void CheckIngredient(const JsonValue& value, std::string_view field, bool shapeless,
                       bool single = false) {
    // A list holds alternatives for one slot. With `single` even a list of one is refused, and its
    // elements are then not looked at.
    if (value.type == JsonType::Array) {
      if (single) {
        Add(value, {"Field ", field, " takes one item or tag, not a list"});
        return;
      }
      if (value.elements.empty()) Add(value, {"An empty list of alternatives matches nothing"});
      for (const JsonValue& element : value.elements) CheckChoice(element, true, shapeless);
      return;
    }
    CheckChoice(value, false, shapeless);
  }

  void CheckChoice(const JsonValue& value, bool inList, bool shapeless) {
    // The release takes one of two notations, strings or objects. The other is refused before its
    // ids are looked at, so a wrong notation gives one finding and not several.
    const bool strings = release_.format.stringIngredients;
    if (value.type == JsonType::String) {
      if (!strings) {
        Add(value, {release_.name,
                    " reads an ingredient as {\"item\": ...} or {\"tag\": ...}, not a string"});
        return;
      }
      // A tag may stand alone but not among alternatives: "#minecraft:planks" goes on to the id
      // check, while the same text inside a list is refused.
      const bool tag = value.text.starts_with('#');
      if (tag && inList) {
        Add(value, {"Invalid item: ", game::PrintableText(value.text),
                    " (from 1.21.2 on, alternatives are item ids, not tags)"});
        return;
      }
      CheckId(value, value.text, game::IdRole::Ingredient);
      return;
    }
    if (value.type != JsonType::Object) {
      Add(value, {"An ingredient is an item or a tag, not ", TypeName(value.type)});
      return;
    }
    if (strings) {
      Add(value,
          {release_.name, " reads an ingredient as \"ns:id\" or \"#ns:tag\", not an object"});
      return;
    }
    CheckChoiceObject(value, shapeless);
  }

  void CheckChoiceObject(const JsonValue& value, bool shapeless) {
    // The count is listed as known so that it gets the fuller message below instead of being
    // reported as an ignored field.
    static constexpr std::string_view known[] = {"item", "tag", "count"};
    CheckMembers(value, known, "an ingredient");
    const JsonValue* item = value.Find("item");
    const JsonValue* tag = value.Find("tag");
    if (item == nullptr && tag == nullptr) Add(value, {"Missing field: item or tag"});
    if (item != nullptr && Expect(*item, JsonType::String, "item")) {
      CheckId(*item, item->text, game::IdRole::Ingredient);
    }
    if (tag != nullptr && Expect(*tag, JsonType::String, "tag")) {
      // The leading '#' gives the tag the form it has as a string ingredient: "minecraft:planks"
      // becomes "#minecraft:planks", and both notations then follow the same id rules.
      CheckId(*tag, "#" + tag->text, game::IdRole::Ingredient);
    }
    if (const JsonValue* count = value.Find("count")) {
      Add(*count, {"Ignored count: ", release_.name, " takes one item for each ingredient",
                   shapeless ? "; list the ingredient once for each item" : ""});
    }
  }

  // --- results ---

  void CheckResult(const JsonValue& recipe, std::string_view field, ResultForm form,
                   std::string_view oneItem) {
    const JsonValue* result = Required(recipe, field);
    if (result == nullptr) return;
    // In both of these forms the result is a bare id. They differ in whether a count stands beside
    // it, which CheckSlotted deals with.
    const bool idForm = form == ResultForm::Id || form == ResultForm::IdBesideCount;
    if (result->type == JsonType::String) {
      if (!idForm && !kinds_.bareResults) {
        Add(*result, {release_.name, " reads the ", field, " as an object {\"",
                      release_.format.resultItemKey, "\": ...}, not a string"});
        return;
      }
      CheckId(*result, result->text, game::IdRole::Result);
      return;
    }
    if (idForm && result->type == JsonType::Object) {
      Add(*result, {release_.name, " reads the ", field, " as an item id string, not an object"});
      return;
    }
    if (!Expect(*result, JsonType::Object, field)) return;
    CheckResultObject(*result, form, oneItem);
  }

  void CheckResultObject(const JsonValue& result, ResultForm form, std::string_view oneItem) {
    const std::string_view key = release_.format.resultItemKey;
    const std::string_view other = key == "id" ? "item" : "id";
    // Both spellings of the item's key are known here, so the wrong one is reported once, below,
    // and not as an ignored field too.
    static constexpr std::string_view known[] = {"id", "item", "count", "components"};
    CheckMembers(result, known, "a result");
    // When only the wrong key is there, one finding names both keys, in place of a missing field
    // and a stray one.
    if (result.Find(key) == nullptr && result.Find(other) != nullptr) {
      Add(*result.Find(other),
          {release_.name, " names the result's item with \"", key, "\", not \"", other, "\""});
    } else if (const JsonValue* item = Required(result, key);
               item != nullptr && Expect(*item, JsonType::String, key)) {
      CheckId(*item, item->text, game::IdRole::Result);
    }
    if (const JsonValue* count = result.Find("count")) CheckCount(*count, form, oneItem);
    if (const JsonValue* components = result.Find("components")) {
      if (!kinds_.components) {
        Lacking(result, "components", "result items carry components from 1.20.5 on");
      } else {
        Expect(*components, JsonType::Object, "components");
      }
    }
  }

  void CheckCount(const JsonValue& count, ResultForm form, std::string_view oneItem) {
    if (!Expect(count, JsonType::Number, "count")) return;
    const std::optional<std::int64_t> number = WholeNumber(count);
    const bool stacks = kinds_.components;  // the item-stack codec of 1.20.5 takes 1 to 99
    // A fraction or an exponent gives no number and so counts as out of range. Where results carry
    // components, 99 passes and 100 does not; elsewhere 100 passes, and 0 is refused in both
    // cases.
    const bool inRange = number && *number >= 1 && (!stacks || *number <= 99);
    if (!inRange) {
      Add(count, {"Invalid result count: ", count.text,
                  stacks ? " (the game takes 1 to 99)" : " (the game takes a positive count)"});
    } else if (*number != 1 && (form == ResultForm::Id || form == ResultForm::OneItemObject)) {
      // The count is in range but the form makes just one item, so 2 is refused with the kind's
      // own reason. `oneItem` is used here alone, which is why callers with other forms may pass
      // an empty text.
      Add(count, {"Invalid result count: ", count.text, " (", oneItem, ")"});
    }
  }

  // --- the recipe book ---

  void CheckBook(const JsonValue& recipe, const BookTraits& traits) {
    using recipe::BookField;
    // True means that the field is present, read by this release and of the right type, which is
    // why the category below can be followed without a test for null. A field that the release
    // lacks is reported once, and its type is then not checked.
    const auto field = [&](BookField which, std::string_view name, JsonType type) {
      const JsonValue* value = recipe.Find(name);
      if (value == nullptr) return false;
      if (const auto why = recipe::MissingBookField(which, traits, kinds_)) {
        Lacking(recipe, name, *why);
        return false;
      }
      return Expect(*value, type, name);
    };
    field(BookField::Group, "group", JsonType::String);
    if (field(BookField::Category, "category", JsonType::String)) {
      const JsonValue& category = *recipe.Find("category");
      if (const auto why = recipe::CategoryFault(category.text, traits.categories)) {
        Add(category, {"Invalid category: ", game::PrintableText(category.text), " (", *why, ")"});
      }
    }
    field(BookField::Notification, "show_notification", JsonType::Boolean);
  }

  // --- the kinds ---

  void CheckKind(const JsonValue& recipe, const JsonValue& type, const KindLayout& layout) {
    // A row without a kind passes in each release. For a kind that the release lacks, one finding
    // at the type is enough, as the rules for its fields do not apply.
    if (layout.kind && !game::Has(kinds_, *layout.kind)) {
      // Before it had fields, the decorated pot was a recipe of its type alone.
      if (*layout.kind == Kind::CraftingDecoratedPot && recipe.members.size() == 1) return;
      Add(type, {"Recipe kind ", game::PrintableText(type.text), " is not in ", release_.name, " (",
                 game::ReleasesOf(*layout.kind), ")"});
      return;
    }
    // Starts with the common fields; the shape's method adds its own. The book fields are listed
    // even where the release does not read them, since CheckBook reports those with a reason.
    std::vector<std::string_view> known = {"type", "group", "category", "show_notification"};
    switch (layout.shape) {
      case Shape::Shaped: CheckShaped(recipe, known); break;
      case Shape::Shapeless: CheckShapeless(recipe, known); break;
      case Shape::Cooking: CheckCooking(recipe, known); break;
      case Shape::Slotted: CheckSlotted(recipe, *layout.slotted, known); break;
      case Shape::Trim: CheckTrim(recipe, known); break;
      case Shape::Brewing: CheckBrewing(recipe, known); break;
    }
    CheckBook(recipe, *layout.book);
    // Has to come after the shape's method, which completes `known`; run earlier, it would report
    // fields such as "result" as ignored.
    CheckMembers(recipe, known,
                 "a " + std::string(layout.type.substr(DefaultPrefix.size())) + " recipe");
  }

  void CheckShapeless(const JsonValue& recipe, std::vector<std::string_view>& known) {
    known.insert(known.end(), {"ingredients", "result"});
    if (const JsonValue* list = Required(recipe, "ingredients");
        list != nullptr && Expect(*list, JsonType::Array, "ingredients")) {
      const std::size_t count = list->elements.size();
      if (count < 1 || count > static_cast<std::size_t>(recipe::GridCells)) {
        Add(*list, {"A shapeless recipe takes 1 to 9 ingredients, not ", std::to_string(count)});
      }
      for (const JsonValue& ingredient : list->elements) {
        CheckIngredient(ingredient, "ingredients", true);
      }
    }
    CheckResult(recipe, "result", ResultForm::Object, "");
  }

  void CheckShaped(const JsonValue& recipe, std::vector<std::string_view>& known) {
    known.insert(known.end(), {"pattern", "key", "result"});
    const JsonValue* pattern = Required(recipe, "pattern");
    const JsonValue* key = Required(recipe, "key");
    // A value of the wrong type is treated as absent from here on, so the other of the two can
    // still be checked by itself.
    if (pattern != nullptr && !Expect(*pattern, JsonType::Array, "pattern")) pattern = nullptr;
    if (key != nullptr && !Expect(*key, JsonType::Object, "key")) key = nullptr;
    std::string symbols;
    if (pattern != nullptr) symbols = CheckPattern(*pattern, key);
    // Without a readable pattern a null is passed, not an empty text, which would make each key
    // symbol look unused.
    if (key != nullptr) CheckKey(*key, pattern != nullptr ? &symbols : nullptr);
    CheckResult(recipe, "result", ResultForm::Object, "");
  }

  // The symbols of the pattern, each once; a symbol that the key lacks is reported.
  std::string CheckPattern(const JsonValue& pattern, const JsonValue* key) {
    const std::size_t rows = pattern.elements.size();
    if (rows < 1 || rows > 3)
      Add(pattern, {"A pattern has 1 to 3 rows, not ", std::to_string(rows)});
    // Holds each symbol once: the rows "AB" and "A " give "AB". A symbol without a key is
    // therefore reported at the first row that has it and not again.
    std::string symbols;
    std::optional<std::size_t> width;
    for (const JsonValue& row : pattern.elements) {
      if (!Expect(row, JsonType::String, "pattern")) continue;
      const std::size_t size = row.text.size();
      if (size < 1 || size > 3) {
        Add(row, {"A pattern row has 1 to 3 symbols, not ", std::to_string(size)});
      } else if (width && size != *width) {
        Add(row,
            {"Every row of the pattern must be as wide as the first, ", std::to_string(*width)});
      }
      // The first row that is a string sets the width, even if its own size is wrong, and later
      // rows are measured against it.
      if (!width) width = size;
      for (const char symbol : row.text) {
        if (symbol == ' ' || symbols.find(symbol) != std::string::npos) continue;
        symbols += symbol;
        if (key != nullptr && key->Find(std::string_view(&symbol, 1)) == nullptr) {
          Add(row, {"Symbol '", game::PrintableText(std::string_view(&symbol, 1)),
                    "' of the pattern has no key"});
        }
      }
    }
    if (rows > 0 && symbols.empty()) Add(pattern, {"The pattern holds no symbol"});
    return symbols;
  }

  void CheckKey(const JsonValue& key, const std::string* symbols) {
    for (const JsonMember& member : key.members) {
      if (member.key.size() != 1 || member.key == " ") {
        AddAt(member.keyPosition, {"A key symbol is one character other than a blank, not \"",
                                   game::PrintableText(member.key), "\""});
      } else if (symbols != nullptr && symbols->find(member.key[0]) == std::string::npos) {
        AddAt(member.keyPosition, {"Key symbol '", game::PrintableText(member.key),
                                   "' is not used in the pattern (the game refuses it)"});
      }
      CheckIngredient(member.value, "key", false);
    }
  }

  void CheckCooking(const JsonValue& recipe, std::vector<std::string_view>& known) {
    known.insert(known.end(), {"ingredient", "result", "experience", "cookingtime"});
    if (const JsonValue* ingredient = Required(recipe, "ingredient")) {
      CheckIngredient(*ingredient, "ingredient", false);
    }
    CheckResult(recipe, "result", kinds_.cookingResult,
                "a cooking recipe makes one item before 26.1");
    if (const JsonValue* experience = recipe.Find("experience")) {
      Expect(*experience, JsonType::Number, "experience");
    }
    // The time may be left out. WholeNumber is asked only once the value is known to be a number,
    // so a text gets the finding of Expect and 200.5 the one below.
    if (const JsonValue* time = recipe.Find("cookingtime");
        time != nullptr && Expect(*time, JsonType::Number, "cookingtime") && !WholeNumber(*time)) {
      Add(*time, {"Field cookingtime must be a whole number of ticks, not ", time->text});
    }
  }

  void CheckSlotted(const JsonValue& recipe, const recipe::SlottedKind& kind,
                    std::vector<std::string_view>& known) {
    known.push_back("result");
    for (std::size_t i = 0; i < kind.fieldCount; ++i) {
      known.push_back(kind.fields[i]);
      if (const JsonValue* ingredient = Required(recipe, kind.fields[i])) {
        CheckIngredient(*ingredient, kind.fields[i], false, kind.singleChoices);
      }
    }
    // Made known for this kind alone; in another slotted kind CheckMembers reports these two as
    // ignored.
    if (&kind == &recipe::CraftingTransmute) {
      known.insert(known.end(), {"material_count", "add_material_count_to_result"});
    }
    const ResultForm form = kind.resultForm(kinds_);
    CheckResult(recipe, "result", form, kind.oneItem);
    // In the other slotted kinds a count beside the result stays unknown, and CheckMembers reports
    // it as ignored.
    if (&kind != &recipe::Stonecutting) return;
    known.push_back("count");
    // A bare id has no room for a count, so the count must stand beside it and is checked like one
    // inside a result. In another form the field is known but not read, and Lacking gives the
    // reason.
    if (form == ResultForm::IdBesideCount) {
      if (const JsonValue* count = Required(recipe, "count")) CheckCount(*count, form, "");
    } else {
      Lacking(recipe, "count", "the count stands in the result from 1.20.5 on");
    }
  }

  void CheckTrim(const JsonValue& recipe, std::vector<std::string_view>& known) {
    // No result is asked for or made known here, so CheckMembers reports a "result" in a trim
    // recipe as ignored.
    for (const std::string_view field : {"template", "base", "addition"}) {
      known.push_back(field);
      if (const JsonValue* ingredient = Required(recipe, field)) {
        CheckIngredient(*ingredient, field, false);
      }
    }
    known.push_back("pattern");
    if (!kinds_.trimPattern) {
      Lacking(recipe, "pattern", "smithing_trim names its trim pattern from 1.21.5 on");
    } else if (const JsonValue* pattern = Required(recipe, "pattern")) {
      Expect(*pattern, JsonType::String, "pattern");
    }
  }

  void CheckBrewing(const JsonValue& recipe, std::vector<std::string_view>& known) {
    for (const std::string_view field : {"input", "reagent"}) {
      known.push_back(field);
      const JsonValue* slot = Required(recipe, field);
      // A slot is an object around its ingredient, with members of its own to check. One that is
      // absent or of the wrong type is skipped, and the loop goes on.
      if (slot == nullptr || !Expect(*slot, JsonType::Object, field)) continue;
      static constexpr std::string_view slotFields[] = {"item", "potion_contents"};
      CheckMembers(*slot, slotFields, "a brewing slot");
      if (const JsonValue* item = Required(*slot, "item")) CheckIngredient(*item, "item", false);
    }
    known.push_back("output");
    CheckResult(recipe, "output", ResultForm::Object, "");
  }

  const RecipeFile& file_;
  const CheckedRelease& release_;
  const game::KindFacts& kinds_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckRecipe(const JsonValue& root, const RecipeFile& file,
                                 const CheckedRelease& release) {
  return Checker(file, release).Check(root);
}

}  // namespace mcrecipe::pack
