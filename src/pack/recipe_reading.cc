/*
 * Turns the tree of one recipe file into a RecipeMeaning, a ForeignRecipe or a RecipeFault. Read
 * looks at the type first and picks the Reader method for it; that method takes the members it
 * understands through Members, notes the notation it met, and puts its texts into the meaning,
 * which the record then only views. What no reader took is copied out at the end, so the leftovers
 * are gathered after the record is made. A fault at any depth is thrown by Refuse and becomes a
 * returned value in ReadRecipe alone.
 */
#include "pack/recipe_reading.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>

#include "recipe/components.h"

namespace mcrecipe::pack {
namespace {

using recipe::BookFields;
using recipe::Result;

// A fault met in a nested reader, carried out to the one place that returns it.
struct Unreadable {
  RecipeFault fault;
};

// Throws rather than returns, so the readers below can use a value right after checking it. The
// position is that of the value passed in, so pass the innermost one at fault; for a missing
// member that is the object that lacks it.
[[noreturn]] void Refuse(const JsonValue& at, std::string message) {
  throw Unreadable{{at.position, std::move(message)}};
}

constexpr std::string_view MinecraftPrefix = "minecraft:";

// The kinds the tool has a record for, by their type without the namespace.
struct KindEntry {
  std::string_view type;
  game::Kind kind;
  // At most one of the two pointers is set, and ReadKind picks the reader by it. A row with
  // neither needs its own branch there: whatever is not a trim is read as brewing.
  const recipe::CookingKind* cooking;
  const recipe::SlottedKind* slotted;
};

// Null for a type the table does not list, which includes the two crafting types that
// CraftingOfType answers for. The table is static, so the pointer returned stays good.
const KindEntry* KindOfType(std::string_view type) {
  static const KindEntry kinds[] = {
      {"smelting", game::Kind::Smelting, &recipe::Smelting, nullptr},
      {"blasting", game::Kind::Blasting, &recipe::Blasting, nullptr},
      {"smoking", game::Kind::Smoking, &recipe::Smoking, nullptr},
      {"campfire_cooking", game::Kind::CampfireCooking, &recipe::CampfireCooking, nullptr},
      {"stonecutting", game::Kind::Stonecutting, nullptr, &recipe::Stonecutting},
      {"smithing", game::Kind::Smithing, nullptr, &recipe::Smithing},
      {"smithing_transform", game::Kind::SmithingTransform, nullptr, &recipe::SmithingTransform},
      {"smithing_trim", game::Kind::SmithingTrim, nullptr, nullptr},
      {"crafting_transmute", game::Kind::CraftingTransmute, nullptr, &recipe::CraftingTransmute},
      {"crafting_dye", game::Kind::CraftingDye, nullptr, &recipe::CraftingDye},
      {"crafting_imbue", game::Kind::CraftingImbue, nullptr, &recipe::CraftingImbue},
      {"crafting_decorated_pot", game::Kind::CraftingDecoratedPot, nullptr,
       &recipe::CraftingDecoratedPot},
      {"brewing", game::Kind::Brewing, nullptr, nullptr},
  };
  for (const KindEntry& entry : kinds) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

// The crafting kinds, which have no Kind of their own: every release has them.
enum class Crafting { None, Shaped, Shapeless };

Crafting CraftingOfType(std::string_view type) {
  if (type == "crafting_shaped") return Crafting::Shaped;
  if (type == "crafting_shapeless") return Crafting::Shapeless;
  return Crafting::None;
}

// The recipe object's members, each taken by the reader of its kind; what is left is kept.
class Members {
 public:
  // Finding a key gives one value, so a second member of the same name would be lost without a
  // word; it is refused at the later one's value. Only the objects wrapped in a Members get this
  // check.
  explicit Members(const JsonValue& object) : object_(object) {
    std::set<std::string_view> seen;
    for (const JsonMember& member : object.members) {
      if (!seen.insert(member.key).second) {
        Refuse(member.value, "\"" + member.key + "\" stands twice in one object");
      }
    }
  }

  // Marks a member as understood only when it is there, and null means it is absent. The set
  // stores the view it is given, so the key's text must outlive this object, as a literal or a
  // kind's field name does.
  const JsonValue* Take(std::string_view key) {
    const JsonValue* value = object_.Find(key);
    if (value) taken_.insert(key);
    return value;
  }

  const JsonValue& Require(std::string_view key) {
    const JsonValue* value = Take(key);
    if (!value) Refuse(object_, "it has no \"" + std::string(key) + "\"");
    return *value;
  }

  // Appends copies in the file's order, so the result's leftovers and the recipe's can share one
  // list, told apart by `inResult`. Call it after the last Take, or a member is both read and
  // kept.
  void KeepTheRest(std::vector<KeptMember>& kept, bool inResult) const {
    for (const JsonMember& member : object_.members) {
      if (!taken_.contains(member.key)) kept.push_back({inResult, member});
    }
  }

 private:
  // Only referred to, so the tree must outlive this object.
  const JsonValue& object_;
  std::set<std::string_view> taken_;
};

const std::string& StringOf(const JsonValue& value, std::string_view what) {
  if (value.type != JsonType::String) {
    Refuse(value,
           std::string(what) + " must be a string, not " + std::string(TypeName(value.type)));
  }
  return value.text;
}

// The whole literal must be digits with an optional minus: 200 passes, while 200.0 and 2e2 stop
// the parse early and are refused, as is a number beyond 64 bits. The type is checked too, since
// the string "200" has the same text as the number.
std::int64_t IntegerOf(const JsonValue& value, std::string_view what) {
  std::int64_t number = 0;
  const std::string& literal = value.text;
  const auto [end, error] =
      std::from_chars(literal.data(), literal.data() + literal.size(), number);
  if (value.type != JsonType::Number || error != std::errc() ||
      end != literal.data() + literal.size()) {
    Refuse(value, std::string(what) + " must be a whole number");
  }
  return number;
}

// Fills the meaning it refers to. Each text a record is to view must go through Keep or be a
// literal, because the temporaries built here end with their statement.
struct Reader {
  RecipeMeaning& meaning;

  // One choice of an ingredient: "ns:id", "#ns:tag", {"item": …} or {"tag": …}.
  std::string ChoiceOf(const JsonValue& value) {
    // The notation flags are only ever set, not cleared, so a recipe that mixes ids and objects
    // ends with both.
    if (value.type == JsonType::String) {
      meaning.notation.stringIngredients = true;
      return CheckedChoice(value, value.text);
    }
    if (value.type != JsonType::Object || value.members.size() != 1) {
      Refuse(value, "an ingredient must be an id, a tag or one {\"item\"} or {\"tag\"}");
    }
    meaning.notation.objectIngredients = true;
    const JsonMember& only = value.members.front();
    if (only.key == "item") {
      // An item's id has no "#": read as one, it would be written as a tag.
      const std::string item = StringOf(only.value, "an item");
      if (item.starts_with('#')) Refuse(only.value, "\"" + item + "\" names no item");
      return CheckedChoice(only.value, item);
    }
    if (only.key == "tag") {
      std::string tag(1, '#');
      return tag.append(CheckedChoice(only.value, StringOf(only.value, "a tag")));
    }
    Refuse(value, "an ingredient must be an id, a tag or one {\"item\"} or {\"tag\"}");
  }

  // An item argument of the writers' notation: the choices of a list joined by "|".
  static std::string CheckedChoice(const JsonValue& at, const std::string& choice) {
    // One leading "#" marks a tag and is set aside before the name is checked: "#minecraft:planks"
    // passes, "#" and "##planks" do not. A "|" is refused because it would later read as the
    // border between two choices.
    const std::string_view name = std::string_view(choice).substr(choice.starts_with('#') ? 1 : 0);
    if (name.empty() || name.starts_with('#') || choice.find('|') != std::string::npos) {
      Refuse(at, "\"" + choice + "\" names no item or tag");
    }
    return choice;
  }

  // Gives one text for the whole ingredient: ["minecraft:coal", {"tag": "minecraft:logs"}] becomes
  // "minecraft:coal|#minecraft:logs". A list inside a list is refused by ChoiceOf, which takes no
  // arrays.
  std::string_view Ingredient(const JsonValue& value) {
    if (value.type != JsonType::Array) return meaning.Keep(ChoiceOf(value));
    if (value.elements.empty()) Refuse(value, "a list of alternatives must hold one at least");
    std::string item;
    for (const JsonValue& element : value.elements) {
      // An empty text can only mean the first round, since no choice is ever empty.
      if (!item.empty()) item += '|';
      item += ChoiceOf(element);
    }
    return meaning.Keep(std::move(item));
  }

  // Reads the result from the member `field`, with a count of 1 where none is given. `countBeside`
  // lets a plain id take its count from the recipe object itself; without it such a "count" is not
  // taken and ends among the kept members.
  Result ReadResult(Members& members, std::string_view field, bool countBeside) {
    const JsonValue& value = members.Require(field);
    Result made{{}, 1, {}};
    if (value.type == JsonType::String) {
      made.id = meaning.Keep(value.text);
      meaning.notation.result = ResultShape::Id;
      if (const JsonValue* count = countBeside ? members.Take("count") : nullptr) {
        made.count = IntegerOf(*count, "\"count\"");
        meaning.notation.result = ResultShape::IdAndCount;
      }
      return made;
    }
    if (value.type != JsonType::Object) Refuse(value, "the result must be an id or an object");
    Members fields(value);
    const JsonValue* item = fields.Take("item");
    const JsonValue* id = fields.Take("id");
    // True when both are missing and when both are there, so exactly one name passes.
    if ((item == nullptr) == (id == nullptr)) {
      Refuse(value, "the result must name its item by \"id\" or by \"item\"");
    }
    meaning.notation.result = ResultShape::Object;
    meaning.notation.resultItemKey = item ? "item" : "id";
    made.id = meaning.Keep(StringOf(item ? *item : *id, "the result's item"));
    if (const JsonValue* count = fields.Take("count")) {
      made.count = IntegerOf(*count, "\"count\"");
      meaning.notation.resultCount = true;
    }
    if (const JsonValue* components = fields.Take("components")) {
      if (components->type != JsonType::Object) Refuse(*components, "components must be an object");
      // The components are written out again as text and kept, and it is this text that is
      // checked, since it is what the record carries.
      made.components = meaning.Keep(JsonTreeText(*components));
      if (const std::optional<std::string> fault = recipe::ComponentsFault(*made.components)) {
        Refuse(*components, *fault);
      }
    }
    // The result's own leftovers have to be gathered here, while `fields` still knows what was
    // taken.
    fields.KeepTheRest(meaning.kept, true);
    return made;
  }

  // A member is taken only where the kind's traits allow it. One that the kind does not have, such
  // as a category where there are none, is left untaken and so carried as it stands.
  BookFields ReadBook(Members& members, const recipe::BookTraits& traits) {
    BookFields book;
    if (traits.group != recipe::GroupRule::Never) {
      if (const JsonValue* group = members.Take("group")) {
        book.group = meaning.Keep(StringOf(*group, "\"group\""));
      }
    }
    if (traits.categories != recipe::Categories::None) {
      if (const JsonValue* category = members.Take("category")) {
        book.category = meaning.Keep(StringOf(*category, "\"category\""));
      }
    }
    if (traits.notification != recipe::NotificationRule::Never) {
      if (const JsonValue* notification = members.Take("show_notification")) {
        if (notification->type != JsonType::Boolean) {
          Refuse(*notification, "\"show_notification\" must be true or false");
        }
        // The record holds the opposite of the file's member: "show_notification": false gives
        // true here.
        book.noNotification = !notification->boolean;
      }
    }
    return book;
  }

  recipe::ShapedRecipe Shaped(Members& members) {
    recipe::ShapedRecipe shaped{"minecraft:crafting_shaped", {}, {}, {}, {}};
    const JsonValue& pattern = members.Require("pattern");
    if (pattern.type != JsonType::Array || pattern.elements.empty() ||
        pattern.elements.size() > shaped.pattern.size()) {
      Refuse(pattern, "a pattern is 1 to 3 rows");
    }
    for (std::size_t row = 0; row < pattern.elements.size(); ++row) {
      const std::string& text = StringOf(pattern.elements[row], "a row of the pattern");
      // Row 0 is compared with itself and has passed StringOf by then, so later rows measure
      // against a real string. "XX" over "X " passes; "XX" over "X" is refused at the second row.
      if (text.empty() || text.size() > 3 || text.size() != pattern.elements[0].text.size()) {
        Refuse(pattern.elements[row], "the rows of a pattern are 1 to 3 cells, all as wide");
      }
      shaped.pattern[row] = text;
    }
    const JsonValue& key = members.Require("key");
    if (key.type != JsonType::Object) Refuse(key, "the key must be an object");
    // Made only for its constructor, which refuses a symbol defined twice.
    const Members unique(key);
    for (const JsonMember& entry : key.members) {
      // A symbol is one byte long, because the pattern is walked byte by byte below. A blank
      // stands for an empty cell and so cannot have an entry.
      if (entry.key.size() != 1 || entry.key == " ") {
        Refuse(entry.value, "a symbol of the key is one character other than a blank");
      }
      shaped.key.push_back({meaning.Keep(entry.key), Ingredient(entry.value)});
    }
    // Orders the entries by symbol, so the record does not depend on the order the file gives them
    // in.
    std::sort(
        shaped.key.begin(), shaped.key.end(),
        [](const recipe::KeyEntry& a, const recipe::KeyEntry& b) { return a.symbol < b.symbol; });
    // Rows the file did not give are still empty strings and count as blank, so a one-row pattern
    // is judged by that row.
    if (std::all_of(shaped.pattern.begin(), shaped.pattern.end(), [](const std::string& row) {
          return row.find_first_not_of(' ') == std::string::npos;
        })) {
      Refuse(pattern, "a pattern needs a symbol");
    }
    for (const std::string& row : shaped.pattern) {
      for (const char cell : row) {
        if (cell != ' ' && !key.Find(std::string_view(&cell, 1))) {
          Refuse(pattern, std::string("the symbol ") + cell + " has no entry in the key");
        }
      }
    }
    shaped.result = ReadResult(members, "result", false);
    shaped.book = ReadBook(members, recipe::ShapedBook);
    return shaped;
  }

  // A shapeless entry: one item in the grid, or in the tool's own notation an item and its count.
  recipe::Ingredient ShapelessEntry(const JsonValue& value) {
    // Only an object with a "count" takes the counted path; every other form is an ordinary
    // ingredient that stands for one item.
    const JsonValue* count = value.type == JsonType::Object ? value.Find("count") : nullptr;
    if (!count) return {Ingredient(value), 1};
    const JsonValue* item = value.Find("item");
    // Two members, with both names found, leave no room for a third or for a repeated one.
    if (!item || value.members.size() != 2)
      Refuse(value, "a counted ingredient is an item and its count");
    meaning.notation.countedIngredients = true;
    meaning.notation.objectIngredients = true;
    const std::int64_t n = IntegerOf(*count, "an ingredient's count");
    if (n < 1 || n > recipe::GridCells) Refuse(*count, "an ingredient's count is 1 to 9");
    return {meaning.Keep(CheckedChoice(*item, StringOf(*item, "an item"))), n};
  }

  recipe::ShapelessRecipe Shapeless(Members& members) {
    const JsonValue& ingredients = members.Require("ingredients");
    if (ingredients.type != JsonType::Array) Refuse(ingredients, "the ingredients must be a list");
    // The list is filled before the record takes its view of it, since adding an entry later could
    // move those already there.
    for (const JsonValue& entry : ingredients.elements) {
      meaning.shapeless.push_back(ShapelessEntry(entry));
    }
    recipe::ShapelessRecipe shapeless{"minecraft:crafting_shapeless", meaning.shapeless, {}, {}};
    shapeless.result = ReadResult(members, "result", false);
    shapeless.book = ReadBook(members, recipe::CraftingBook);
    return shapeless;
  }

  // Experience and time may be absent, and then "0" and the default time stand: 200 for smelting,
  // 100 for the other cooking kinds.
  recipe::CookingRecipe Cooking(Members& members, const recipe::CookingKind& kind) {
    // The game's code has its own defaults, which its files do not show: 100 for campfires too.
    constexpr std::int64_t SmeltingTime = 200;
    constexpr std::int64_t OtherTime = 100;
    recipe::CookingItems items{&kind, Ingredient(members.Require("ingredient")), "0",
                               kind.kind == game::Kind::Smelting ? SmeltingTime : OtherTime};
    if (const JsonValue* experience = members.Take("experience")) {
      if (experience->type != JsonType::Number) Refuse(*experience, "experience must be a number");
      // Kept as the literal in the file, so 0.35 stays those digits and is not rounded through a
      // floating-point number.
      items.experience = meaning.Keep(experience->text);
    }
    if (const JsonValue* time = members.Take("cookingtime")) {
      items.cookingTime = IntegerOf(*time, "\"cookingtime\"");
    }
    recipe::CookingRecipe cooking{items, ReadResult(members, "result", false), {}};
    cooking.book = ReadBook(members, recipe::CookingBook);
    return cooking;
  }

  recipe::SlottedRecipe Slotted(Members& members, const recipe::SlottedKind& kind) {
    recipe::SlottedItems items{&kind, {}};
    // The kind names its ingredient members and their order, and each is required. Slots past
    // `fieldCount` stay empty.
    for (std::size_t i = 0; i < kind.fieldCount; ++i) {
      items.ingredients[i] = Ingredient(members.Require(kind.fields[i]));
    }
    // Stonecutting alone may give its result as an id with "count" next to it.
    const bool countBeside = kind.kind == game::Kind::Stonecutting;
    recipe::SlottedRecipe slotted{items, ReadResult(members, "result", countBeside), {}};
    slotted.book = ReadBook(members, kind.book);
    return slotted;
  }

  // No result is read, so the notation keeps ResultShape::None. The pattern is optional here,
  // while the three ingredients are required and are read in the order written.
  recipe::TrimRecipe Trim(Members& members) {
    recipe::TrimItems items{Ingredient(members.Require("template")),
                            Ingredient(members.Require("base")),
                            Ingredient(members.Require("addition")),
                            {}};
    if (const JsonValue* pattern = members.Take("pattern")) {
      items.pattern = meaning.Keep(StringOf(*pattern, "\"pattern\""));
    }
    recipe::TrimRecipe trim{items, {}, {}};
    trim.book = ReadBook(members, recipe::SmithingBook);
    return trim;
  }

  // An ingredient of the brewing stand: {"item": INGREDIENT, "potion_contents"?: {"potions"}}.
  std::string_view StandItem(const JsonValue& value, std::optional<std::string_view>* potion) {
    if (value.type != JsonType::Object) Refuse(value, "a brewing ingredient must be an object");
    Members fields(value);
    const std::string_view item = Ingredient(fields.Require("item"));
    const JsonValue* contents = potion ? fields.Take("potion_contents") : nullptr;
    if (contents) {
      const JsonValue* potions = contents->Find("potions");
      if (contents->type != JsonType::Object || contents->members.size() != 1 || !potions) {
        Refuse(*contents, "potion_contents names one potion by \"potions\"");
      }
      *potion = meaning.Keep(StringOf(*potions, "\"potions\""));
    }
    // A kept member can belong only to the recipe object or its result, so one found in here has
    // no place to be carried in and is refused instead.
    std::vector<KeptMember> rest;
    fields.KeepTheRest(rest, false);
    if (!rest.empty()) Refuse(rest.front().member.value, "the tool cannot carry this member");
    return item;
  }

  // The result stands under "output", and its leftovers are still marked as the result's. No book
  // fields are read, so a "group" here is kept as it stands.
  recipe::BrewingRecipe Brewing(Members& members) {
    recipe::BrewingItems items{};
    items.input = StandItem(members.Require("input"), &items.inputPotion);
    items.reagent = StandItem(members.Require("reagent"), nullptr);
    return {items, ReadResult(members, "output", false), {}};
  }

  void ReadKind(Members& members, const KindEntry& entry) {
    meaning.kind = entry.kind;
    if (entry.cooking) {
      meaning.record = Cooking(members, *entry.cooking);
    } else if (entry.slotted) {
      meaning.record = Slotted(members, *entry.slotted);
    } else if (entry.kind == game::Kind::SmithingTrim) {
      meaning.record = Trim(members);
    } else {
      meaning.record = Brewing(members);
    }
  }
};

// The type without its namespace, none for a type of another namespace.
std::optional<std::string_view> MinecraftType(std::string_view type) {
  // "minecraft:smelting" and "smelting" both give "smelting", while "othermod:smelting" gives
  // none, so another mod's kind is not taken for the game's.
  if (type.starts_with(MinecraftPrefix)) return type.substr(MinecraftPrefix.size());
  if (type.find(':') == std::string_view::npos) return type;
  return {};
}

RecipeReading Read(const JsonValue& root) {
  if (root.type != JsonType::Object) {
    Refuse(root, "a recipe is an object, not " + std::string(TypeName(root.type)));
  }
  // Made before the type is known, so a repeated member is a fault even in a recipe of a foreign
  // type.
  Members members(root);
  const std::optional<std::string_view> type =
      MinecraftType(StringOf(members.Require("type"), "\"type\""));
  const Crafting crafting = type ? CraftingOfType(*type) : Crafting::None;
  const KindEntry* entry = type ? KindOfType(*type) : nullptr;
  // The decorated pot was a special recipe of its type alone before 26.1 gave it fields.
  const bool specialPot =
      entry && entry->kind == game::Kind::CraftingDecoratedPot && !root.Find("back");
  // Past this line either `crafting` is set or `entry` is not null, which the last branch below
  // relies on.
  if ((crafting == Crafting::None && !entry) || specialPot) return ForeignRecipe{};
  RecipeMeaning meaning;
  Reader reader{meaning};
  if (crafting == Crafting::Shaped) {
    meaning.record = reader.Shaped(members);
  } else if (crafting == Crafting::Shapeless) {
    meaning.record = reader.Shapeless(members);
  } else {
    reader.ReadKind(members, *entry);
  }
  members.KeepTheRest(meaning.kept, false);
  // Moved because a meaning cannot be copied: a copy's views would still point into the first
  // one's texts. Moving the deque leaves its strings where they are, so the record's views stay
  // good.
  return RecipeReading(std::move(meaning));
}

}  // namespace

// Catches only the readers' own refusals; any other exception, such as running out of memory,
// passes on to the caller.
RecipeReading ReadRecipe(const JsonValue& root) {
  try {
    return Read(root);
  } catch (const Unreadable& unreadable) {
    return unreadable.fault;
  }
}

}  // namespace mcrecipe::pack
