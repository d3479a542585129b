// The create command for a chosen game release on generated argument lists, every kind and the
// options of the book, of cooking, of brewing and the result's components among them: a refused
// input leaves no recipe file, and an accepted one leaves a well-formed recipe of the chosen kind
// and format that the game would load (the grammar of tags, alternatives and counts, the nine
// cells, the cut pattern, the key, the result in the release's form, and only the members that
// the kind has in that release).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli/command.h"
#include "cli/create_command.h"
#include "exit_requested.h"
#include "files.h"
#include "game/item_check.h"
#include "game/release.h"
#include "json_check.h"

namespace {

using mcrecipe::game::KindFacts;
using mcrecipe::game::RecipeFormat;
using mcrecipe::game::ResultForm;

constexpr const char* RecipeFile = "recipe.json";

// One release of each format and of each era of the kinds, their edges, and a number past the
// newest.
constexpr const char* Releases[] = {
    "1.13",   "1.14",   "1.16",   "1.19.3", "1.19.4",  "1.20", "1.20.4", "1.20.5", "1.20.6", "1.21",
    "1.21.1", "1.21.2", "1.21.4", "1.21.5", "1.21.11", "26.1", "26.2",   "26.3",   "27.1"};

// A JSON value as the recipe file holds it; members in the order written.
struct Value {
  enum Kind { Object, Array, String, Integer, Float, Literal } kind = Integer;
  std::string text;
  std::int64_t number = 0;
  std::vector<std::string> keys;  // an object's, one for each of its elements
  std::vector<Value> elements;
};

// Reads the value at `pos` of a text that IsRecipeLayout has accepted, so layout is not checked.
Value Read(std::string_view text, std::size_t& pos) {
  const auto skipBlanks = [&] {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n')) ++pos;
  };
  skipBlanks();
  Value value;
  if (text[pos] == '"') {
    value.kind = Value::String;
    value.text = *mcrecipe::fuzz::ReadJsonString(text, pos);
  } else if (text[pos] == '{' || text[pos] == '[') {
    const bool object = text[pos++] == '{';
    value.kind = object ? Value::Object : Value::Array;
    for (;;) {
      skipBlanks();
      if (text[pos] == '}' || text[pos] == ']') break;
      if (object) {
        std::string key = *mcrecipe::fuzz::ReadJsonString(text, pos);
        pos += 2;  // ": "
        value.keys.push_back(std::move(key));
      }
      value.elements.push_back(Read(text, pos));
      skipBlanks();
      if (text[pos] == ',') ++pos;
    }
    ++pos;
  } else if (text[pos] == 't' || text[pos] == 'f' || text[pos] == 'n') {
    value.kind = Value::Literal;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= 'a' && text[pos] <= 'z') ++pos;
    value.text = text.substr(start, pos - start);
  } else {
    value.number = std::strtoll(text.data() + pos, nullptr, 10);
    const std::size_t start = pos;
    while (pos < text.size() &&
           std::string_view("-+.eE0123456789").find(text[pos]) != std::string_view::npos) {
      ++pos;
    }
    value.text = text.substr(start, pos - start);
    if (value.text.find_first_of(".eE") != std::string::npos) value.kind = Value::Float;
  }
  return value;
}

const Value* Member(const Value& object, std::string_view key) {
  for (std::size_t i = 0; i < object.keys.size(); ++i) {
    if (object.keys[i] == key) return &object.elements[i];
  }
  return nullptr;
}

bool IsName(const Value& value) { return value.kind == Value::String && !value.text.empty(); }

// One choice: a string in the newest format, where "#" makes it a tag; an object with one item or
// tag before it.
bool IsChoice(const Value& value, const RecipeFormat& format, bool inList) {
  if (format.stringIngredients) {
    if (!IsName(value) || value.text == "#") return false;
    return !(inList && value.text.starts_with('#'));
  }
  return value.kind == Value::Object && value.keys.size() == 1 &&
         (value.keys[0] == "item" || value.keys[0] == "tag") && IsName(value.elements[0]);
}

bool IsIngredient(const Value& value, const RecipeFormat& format) {
  if (value.kind != Value::Array) return IsChoice(value, format, false);
  if (value.elements.size() < 2) return false;
  for (const Value& choice : value.elements) {
    if (!IsChoice(choice, format, true)) return false;
  }
  return true;
}

bool IsCount(const Value* count) {
  return count != nullptr && count->kind == Value::Integer && count->number >= 1 &&
         count->number <= 99;
}

// The result in the release's form: an item id, or an object of the item, its count where the
// form has one, and components where the release reads them.
bool IsResult(const Value* result, ResultForm form, const RecipeFormat& format) {
  if (result == nullptr) return false;
  if (form == ResultForm::Id || form == ResultForm::IdBesideCount) return IsName(*result);
  if (result->kind != Value::Object || result->keys.empty()) return false;
  const std::size_t counted = form == ResultForm::Object ? 2 : 1;
  const Value* components = Member(*result, "components");
  if (components != nullptr && (!format.kinds->components || components->kind != Value::Object ||
                                result->keys.back() != "components")) {
    return false;
  }
  return result->keys.size() == counted + (components != nullptr ? 1 : 0) &&
         result->keys[0] == format.resultItemKey && IsName(result->elements[0]) &&
         (counted == 1 || (result->keys[1] == "count" && IsCount(&result->elements[1])));
}

bool IsShapeless(const Value& recipe, const RecipeFormat& format) {
  const Value* ingredients = Member(recipe, "ingredients");
  if (ingredients == nullptr || ingredients->kind != Value::Array ||
      ingredients->elements.empty() || ingredients->elements.size() > 9) {
    return false;
  }
  for (const Value& ingredient : ingredients->elements) {
    if (!IsIngredient(ingredient, format)) return false;
  }
  return true;
}

// 1 to 3 rows of one width from 1 to 3, cut to the rows and columns that hold a symbol; every
// symbol in the key and every key symbol in the pattern.
bool IsShaped(const Value& recipe, const RecipeFormat& format) {
  const Value* pattern = Member(recipe, "pattern");
  const Value* key = Member(recipe, "key");
  if (pattern == nullptr || key == nullptr || pattern->kind != Value::Array ||
      key->kind != Value::Object || pattern->elements.empty() || pattern->elements.size() > 3) {
    return false;
  }
  const std::size_t width = pattern->elements[0].text.size();
  std::string firstColumn, lastColumn, symbols;
  for (const Value& row : pattern->elements) {
    if (row.kind != Value::String || width == 0 || width > 3 || row.text.size() != width)
      return false;
    firstColumn += row.text.front();
    lastColumn += row.text.back();
    for (const char cell : row.text) {
      if (cell != ' ' && Member(*key, std::string(1, cell)) == nullptr) return false;
    }
    symbols += row.text;
  }
  const auto blank = [](const std::string& cells) {
    return cells.find_first_not_of(' ') == std::string::npos;
  };
  if (blank(pattern->elements.front().text) || blank(pattern->elements.back().text) ||
      blank(firstColumn) || blank(lastColumn)) {
    return false;
  }
  for (std::size_t i = 0; i < key->keys.size(); ++i) {
    const std::string& symbol = key->keys[i];
    if (symbol.size() != 1 || symbols.find(symbol) == std::string::npos ||
        !IsIngredient(key->elements[i], format)) {
      return false;
    }
  }
  return true;
}

ResultForm AnObject(const KindFacts&) { return ResultForm::Object; }

// What a kind is made of: its type word, its ingredient members, its result, and the members it
// may have beside them in the release of `format`.
struct Shape {
  std::string_view word;
  std::vector<std::string> ingredients;
  std::string_view resultMember = "result";  // empty for a kind without a result
  ResultForm (*form)(const KindFacts&) = AnObject;
  enum Book { NoBook, Crafting, Shaped, Cooking, Smithing } book = Crafting;
};

const Shape Shapes[] = {
    {"shaped_crafting", {"pattern", "key"}, "result", AnObject, Shape::Shaped},
    {"shapeless_crafting", {"ingredients"}},
    {"smelting",
     {"ingredient"},
     "result",
     [](const KindFacts& kinds) { return kinds.cookingResult; },
     Shape::Cooking},
    {"campfire_cooking",
     {"ingredient"},
     "result",
     [](const KindFacts& kinds) { return kinds.cookingResult; },
     Shape::Cooking},
    {"stonecutting",
     {"ingredient"},
     "result",
     [](const KindFacts& kinds) { return kinds.stonecuttingResult; },
     Shape::Smithing},
    {"smithing", {"base", "addition"}, "result", AnObject, Shape::NoBook},
    {"smithing_transform",
     {"template", "base", "addition"},
     "result",
     [](const KindFacts& kinds) { return kinds.transformResult; },
     Shape::Smithing},
    {"smithing_trim", {"template", "base", "addition"}, "", AnObject, Shape::Smithing},
    {"crafting_transmute",
     {"input", "material"},
     "result",
     [](const KindFacts& kinds) { return kinds.transmuteResult; }},
    {"crafting_dye", {"target", "dye"}},
    {"crafting_decorated_pot",
     {"back", "left", "right", "front"},
     "result",
     AnObject,
     Shape::NoBook},
    {"brewing", {"input", "reagent"}, "output", AnObject, Shape::NoBook},
};

bool IsBookMember(const std::string& key, const Value& value, const Shape& shape,
                  const KindFacts& kinds) {
  if (shape.book == Shape::NoBook) return false;
  if (key == "group") {
    return value.kind == Value::String && (shape.book != Shape::Smithing || kinds.smithingGroup);
  }
  if (key == "category") {
    const std::string_view crafting = " building redstone equipment misc ";
    const std::string_view cooking = " food blocks misc ";
    const std::string_view known = shape.book == Shape::Cooking ? cooking : crafting;
    return kinds.category && shape.book != Shape::Smithing && value.kind == Value::String &&
           known.find(" " + value.text + " ") != std::string_view::npos;
  }
  if (key == "show_notification") {
    return value.kind == Value::Literal && value.text == "false" &&
           (kinds.everyNotification || (shape.book == Shape::Shaped && kinds.shapedNotification));
  }
  return false;
}

// A brewing stand's ingredient: the item, and the potion it must hold.
bool IsStandItem(const Value& value, const RecipeFormat& format) {
  if (value.kind != Value::Object || value.keys.empty() || value.keys[0] != "item" ||
      !IsIngredient(value.elements[0], format)) {
    return false;
  }
  if (value.keys.size() == 1) return true;
  const Value& potion = value.elements[1];
  return value.keys.size() == 2 && value.keys[1] == "potion_contents" &&
         potion.kind == Value::Object && potion.keys.size() == 1 && potion.keys[0] == "potions" &&
         IsName(potion.elements[0]);
}

bool IsBody(const Value& recipe, const Shape& shape, const RecipeFormat& format) {
  if (shape.word == "shaped_crafting") return IsShaped(recipe, format);
  if (shape.word == "shapeless_crafting") return IsShapeless(recipe, format);
  for (const std::string& member : shape.ingredients) {
    const Value* ingredient = Member(recipe, member);
    if (ingredient == nullptr) return false;
    if (shape.word == "brewing" ? !IsStandItem(*ingredient, format)
                                : !IsIngredient(*ingredient, format)) {
      return false;
    }
    if (shape.word == "smithing" && ingredient->kind == Value::Array) return false;
  }
  return true;
}

// Every member is the kind's own in the release: its ingredients, its result (and the count
// beside it), the cooking time and experience, the trim's pattern where the release has one, and
// the book fields that the kind has there.
bool HasOnlyItsMembers(const Value& recipe, const Shape& shape, const RecipeFormat& format) {
  const KindFacts& kinds = *format.kinds;
  const ResultForm form = shape.form(kinds);
  for (std::size_t i = 0; i < recipe.keys.size(); ++i) {
    const std::string& key = recipe.keys[i];
    const Value& value = recipe.elements[i];
    const bool own =
        key == "type" || key == shape.resultMember ||
        std::find(shape.ingredients.begin(), shape.ingredients.end(), key) !=
            shape.ingredients.end() ||
        (key == "count" && form == ResultForm::IdBesideCount && shape.word == "stonecutting" &&
         IsCount(&value)) ||
        (shape.book == Shape::Cooking && key == "experience" &&
         (value.kind == Value::Integer || value.kind == Value::Float) && value.number >= 0) ||
        (shape.book == Shape::Cooking && key == "cookingtime" && value.kind == Value::Integer &&
         value.number >= 1) ||
        (shape.word == "smithing_trim" && key == "pattern" && kinds.trimPattern && IsName(value)) ||
        IsBookMember(key, value, shape, kinds);
    if (!own) return false;
  }
  const bool cooking = shape.book == Shape::Cooking;
  return (!cooking || (Member(recipe, "experience") && Member(recipe, "cookingtime"))) &&
         (shape.word != "smithing_trim" ||
          kinds.trimPattern == (Member(recipe, "pattern") != nullptr));
}

bool IsLoadable(const std::string& text, const Shape& shape, const RecipeFormat& format) {
  std::vector<std::string> strings;
  if (!mcrecipe::fuzz::IsRecipeLayout(text, strings)) return false;
  std::size_t pos = 0;
  const Value recipe = Read(text, pos);
  const Value* type = Member(recipe, "type");
  const std::string gameType = shape.word == "shaped_crafting"      ? "crafting_shaped"
                               : shape.word == "shapeless_crafting" ? "crafting_shapeless"
                                                                    : std::string(shape.word);
  if (type == nullptr || type->text != "minecraft:" + gameType) return false;
  if (!shape.resultMember.empty() &&
      !IsResult(Member(recipe, shape.resultMember), shape.form(*format.kinds), format)) {
    return false;
  }
  return IsBody(recipe, shape, format) && HasOnlyItsMembers(recipe, shape, format);
}

}  // namespace

// Every id of the minecraft namespace that an accepted recipe names is an item of its release.
// Components, a trim's pattern and a potion name entries of other registries, and are left out.
bool NamesOnlyItemsOf(const std::string& text, const Shape& shape, std::string_view release) {
  if (shape.word == "smithing_trim" || shape.word == "brewing" ||
      text.find("\"components\"") != std::string::npos) {
    return true;
  }
  std::vector<std::string> strings;
  if (!mcrecipe::fuzz::IsRecipeLayout(text, strings)) return false;
  const mcrecipe::game::ItemsOfRelease items = mcrecipe::game::ItemsFor(release);
  for (const std::string& value : strings) {
    // The type names the kind, and an object's tag stands without its "#".
    const auto standsAs = [&](const char* member) {
      return text.find("\"" + std::string(member) + "\": \"" + value + "\"") != std::string::npos;
    };
    if (!value.starts_with("minecraft:") || standsAs("type") || standsAs("tag")) continue;
    const mcrecipe::game::IdVerdict verdict =
        mcrecipe::game::CheckId(value, value, mcrecipe::game::IdRole::Ingredient, items);
    if (verdict.outcome == mcrecipe::game::IdVerdict::Refused) return false;
  }
  return true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::chdir(mcrecipe::fuzz::MakeScratchFolder("game").c_str()) != 0) std::abort();
  mcrecipe::fuzz::SendStandardOutputTo("/dev/null", O_WRONLY);
  return 0;
}

// Input: a byte that chooses the kind, one that chooses the release, then the arguments after
// the result (or the trim's name) separated by NUL bytes, among which the line's options may stand.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mcrecipe;
  if (size < 2) return 0;
  const Shape& shape = Shapes[data[0] % std::size(Shapes)];
  const char* release = Releases[data[1] % std::size(Releases)];
  fuzz::ArgumentList args =
      fuzz::SplitArguments({reinterpret_cast<const char*>(data) + 2, size - 2},
                           {"mcrecipe", "--create", std::string(shape.word), "fuzz:recipe"});
  ::unlink(RecipeFile);
  try {
    std::span<char*> line(args.pointers);
    LineOptions options = TakeOptions(line);
    // The file must be the one this target looks at, in the release it judges by.
    options.recipeName.reset();
    options.release = ReadReleaseChoice(release);
    const CreateOptions create = CreateOptionsOf(options);
    CarryOut(platform::SystemFileSystem(),
             ReadCreateRequest(platform::SystemFileSystem(), line, create));
    platform::Exit(platform::ExitSuccess);  // as the driver ends a run
  } catch (const platform::ExitRequested& exit) {
    const bool written = ::access(RecipeFile, F_OK) == 0;
    if (exit.status != platform::ExitSuccess) {
      if (written) std::abort();  // a refused recipe must never touch the recipe file
      return 0;
    }
    const std::string text = fuzz::ReadFile(RecipeFile);
    if (!written || !IsLoadable(text, shape, *game::FormatOfRelease(release)) ||
        !NamesOnlyItemsOf(text, shape, release)) {
      std::abort();
    }
    return 0;
  }
  std::abort();  // the command always ends the process
}
