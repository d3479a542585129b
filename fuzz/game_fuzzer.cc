// The create command for a chosen game release on generated argument lists: a refused input
// leaves no recipe file, and an accepted one leaves a well-formed recipe of the chosen format that
// the game would load (the grammar of tags, alternatives and counts, the nine cells, the cut
// pattern, the key, the result).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli/create_command.h"
#include "exit_requested.h"
#include "files.h"
#include "game/release.h"
#include "json_check.h"

namespace {

using mcrecipe::game::RecipeFormat;

constexpr const char* RecipeFile = "recipe.json";

// One release of each format and its edges, and a number past the newest.
constexpr const char* Releases[] = {"1.13",   "1.20.4", "1.20.5", "1.20.6", "1.21",
                                    "1.21.1", "1.21.2", "26.2",   "27.1"};

// A JSON value as the recipe file holds it; members in the order written.
struct Value {
  enum Kind { Object, Array, String, Integer } kind = Integer;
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
  } else {
    value.number = std::strtoll(text.data() + pos, nullptr, 10);
    while (pos < text.size() && (text[pos] == '-' || (text[pos] >= '0' && text[pos] <= '9'))) ++pos;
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

bool IsResult(const Value* result, const RecipeFormat& format) {
  if (result == nullptr || result->kind != Value::Object || result->keys.size() != 2) return false;
  const Value* count = Member(*result, "count");
  return result->keys[0] == format.resultItemKey && IsName(result->elements[0]) &&
         count != nullptr && count->kind == Value::Integer && count->number >= 1 &&
         count->number <= 99;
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

bool IsLoadable(const std::string& text, bool shaped, const RecipeFormat& format) {
  std::vector<std::string> strings;
  if (!mcrecipe::fuzz::IsRecipeLayout(text, strings)) return false;
  std::size_t pos = 0;
  const Value recipe = Read(text, pos);
  const Value* type = Member(recipe, "type");
  if (type == nullptr || !IsResult(Member(recipe, "result"), format)) return false;
  if (shaped) return type->text == "minecraft:crafting_shaped" && IsShaped(recipe, format);
  return type->text == "minecraft:crafting_shapeless" && IsShapeless(recipe, format);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::chdir(mcrecipe::fuzz::MakeScratchFolder("game").c_str()) != 0) std::abort();
  mcrecipe::fuzz::SendStandardOutputTo("/dev/null", O_WRONLY);
  return 0;
}

// Input: a byte that chooses the crafting type and the release, then the count and the item
// arguments separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mcrecipe;
  if (size == 0) return 0;
  const bool shaped = data[0] % 2 == 0;
  const char* release = Releases[(data[0] / 2) % std::size(Releases)];
  const RecipeFormat format = *game::FormatOfRelease(release);
  const fuzz::ArgumentList args = fuzz::SplitArguments(
      {reinterpret_cast<const char*>(data) + 1, size - 1},
      {"mcrecipe", "--create", shaped ? "shaped_crafting" : "shapeless_crafting", "fuzz:recipe"});
  ::unlink(RecipeFile);
  try {
    CarryOut(platform::SystemFileSystem(),
             ReadCreateRequest(platform::SystemFileSystem(), args.pointers,
                               {.release = {ReleaseChoice::Named, release, format}}));
    platform::Exit(platform::ExitSuccess);  // as the driver ends a run
  } catch (const platform::ExitRequested& exit) {
    const bool written = ::access(RecipeFile, F_OK) == 0;
    if (exit.status != platform::ExitSuccess) {
      if (written) std::abort();  // a refused recipe must never touch the recipe file
      return 0;
    }
    if (!written || !IsLoadable(fuzz::ReadFile(RecipeFile), shaped, format)) std::abort();
    return 0;
  }
  std::abort();  // the command always ends the process
}
