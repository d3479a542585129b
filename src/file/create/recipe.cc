#include "file/create/recipe.h"

#include <algorithm>

#include "platform/json.h"
#include "platform/replace.h"
#include "platform/sys.h"
#include "platform/text.h"

namespace mcrecipe::file {
namespace {

using namespace platform;

constexpr unsigned NewFileMode = 0666;

// Room for the fixed members and the indentation around each element, so that the text grows
// in one allocation for ordinary identifiers.
constexpr std::size_t FixedTextSize = 160;
constexpr std::size_t ElementTextSize = 80;

// The opening of every recipe: the object and its "type".
JsonWriter BeginRecipe(std::string_view type, std::size_t estimate) {
  JsonWriter writer;
  Reserve(writer.text, estimate);
  BeginObject(writer);
  WriteField(writer, "type");
  WriteString(writer, type);
  return writer;
}

// The close of every recipe: its "result", the end of the object and of the document.
TextBuffer FinishRecipe(JsonWriter& writer, const Result& result,
                        std::string_view itemKey = "id") {
  WriteField(writer, "result");
  BeginObject(writer);
  WriteKey(writer, itemKey);
  WriteString(writer, result.ID);
  WriteField(writer, "count");
  WriteInteger(writer, result.Count);
  EndObject(writer);
  EndObject(writer);
  EndDocument(writer);
  return std::move(writer.text);
}

}  // namespace

TextBuffer RecipeText(const ShapelessRecipe& recipe) {
  std::size_t estimate = FixedTextSize + recipe.Result.ID.size();
  for (const Ingredient& ingredient : recipe.Ingredients) {
    estimate += ElementTextSize + ingredient.Item.size();
  }
  JsonWriter writer = BeginRecipe(recipe.Type, estimate);
  WriteField(writer, "ingredients");
  BeginArray(writer);
  for (const Ingredient& ingredient : recipe.Ingredients) {
    BeginObject(writer);
    WriteField(writer, "item");
    WriteString(writer, ingredient.Item);
    WriteField(writer, "count");
    WriteInteger(writer, ingredient.Count);
    EndObject(writer);
  }
  EndArray(writer);
  return FinishRecipe(writer, recipe.Result);
}

TextBuffer RecipeText(const ShapedRecipe& recipe) {
  std::size_t estimate = 2 * FixedTextSize + recipe.Result.ID.size();
  for (const KeyEntry& entry : recipe.Key) estimate += ElementTextSize + entry.Item.size();
  JsonWriter writer = BeginRecipe(recipe.Type, estimate);
  WriteField(writer, "pattern");
  BeginArray(writer);
  for (const std::string& row : recipe.Pattern) WriteString(writer, row);
  EndArray(writer);
  WriteField(writer, "key");
  BeginObject(writer);
  for (const KeyEntry& entry : recipe.Key) {
    WriteKey(writer, entry.Symbol);
    BeginObject(writer);
    WriteField(writer, "item");
    WriteString(writer, entry.Item);
    EndObject(writer);
  }
  EndObject(writer);
  return FinishRecipe(writer, recipe.Result);
}

namespace {

// One choice as the format writes it: "ns:id" and "#ns:tag", or an object that names the item or
// the tag.
void WriteChoice(JsonWriter& writer, const Choice& choice, const RecipeFormat& format) {
  if (format.stringIngredients) {
    // A tag's text as written: its "#" stands right before its name.
    WriteString(writer, choice.Tag ? std::string_view(choice.Name.data() - 1, choice.Name.size() + 1)
                                   : choice.Name);
    return;
  }
  BeginObject(writer);
  if (choice.Tag) {
    WriteField(writer, "tag");
  } else {
    WriteField(writer, "item");
  }
  WriteString(writer, choice.Name);
  EndObject(writer);
}

// An ingredient: its one choice, or the list of its alternatives.
void WriteIngredient(JsonWriter& writer, std::string_view item, const RecipeFormat& format) {
  const std::vector<Choice> choices = ChoicesOf(item);
  if (choices.size() == 1) return WriteChoice(writer, choices.front(), format);
  BeginArray(writer);
  for (const Choice& choice : choices) WriteChoice(writer, choice, format);
  EndArray(writer);
}

// The rows and columns of the pattern from the first to the last that hold a symbol, as the
// game's own files have it.
std::vector<std::string_view> CutPattern(const std::array<std::string, 3>& pattern) {
  std::size_t top = pattern.size(), bottom = 0, left = std::string::npos, right = 0;
  for (std::size_t row = 0; row < pattern.size(); ++row) {
    const std::size_t first = pattern[row].find_first_not_of(' ');
    if (first == std::string::npos) continue;
    top = std::min(top, row);
    bottom = row;
    left = std::min(left, first);
    right = std::max(right, pattern[row].find_last_not_of(' '));
  }
  std::vector<std::string_view> rows;
  for (std::size_t row = top; row <= bottom && row < pattern.size(); ++row) {
    rows.push_back(std::string_view(pattern[row]).substr(left, right - left + 1));
  }
  return rows;
}

}  // namespace

TextBuffer RecipeText(const ShapelessRecipe& recipe, const RecipeFormat& format) {
  std::size_t estimate = FixedTextSize + recipe.Result.ID.size();
  for (const Ingredient& ingredient : recipe.Ingredients) {
    estimate += (ElementTextSize + ingredient.Item.size()) * static_cast<std::size_t>(ingredient.Count);
  }
  JsonWriter writer = BeginRecipe(recipe.Type, estimate);
  WriteField(writer, "ingredients");
  BeginArray(writer);
  for (const Ingredient& ingredient : recipe.Ingredients) {
    for (std::int64_t n = 0; n < ingredient.Count; ++n) {
      WriteIngredient(writer, ingredient.Item, format);
    }
  }
  EndArray(writer);
  return FinishRecipe(writer, recipe.Result, format.resultItemKey);
}

TextBuffer RecipeText(const ShapedRecipe& recipe, const RecipeFormat& format) {
  std::size_t estimate = 2 * FixedTextSize + recipe.Result.ID.size();
  for (const KeyEntry& entry : recipe.Key) estimate += ElementTextSize + entry.Item.size();
  JsonWriter writer = BeginRecipe(recipe.Type, estimate);
  WriteField(writer, "pattern");
  BeginArray(writer);
  for (const std::string_view row : CutPattern(recipe.Pattern)) WriteString(writer, row);
  EndArray(writer);
  WriteField(writer, "key");
  BeginObject(writer);
  for (const KeyEntry& entry : recipe.Key) {
    WriteKey(writer, entry.Symbol);
    WriteIngredient(writer, entry.Item, format);
  }
  EndObject(writer);
  return FinishRecipe(writer, recipe.Result, format.resultItemKey);
}

std::vector<Choice> ChoicesOf(std::string_view item) {
  std::vector<Choice> choices;
  for (;;) {
    const std::size_t bar = item.find('|');
    std::string_view name = TrimSpace(item.substr(0, bar));
    const bool tag = name.starts_with('#');
    if (tag) name.remove_prefix(1);
    choices.push_back({name, tag});
    if (bar == std::string_view::npos) return choices;
    item.remove_prefix(bar + 1);
  }
}

void CheckChoices(std::string_view item, const RecipeFormat& format) {
  const std::vector<Choice> choices = ChoicesOf(item);
  for (const Choice& choice : choices) {
    if (choice.Name.empty()) Fail({"Invalid item: ", item, " (a name is empty)"});
    if (choice.Tag && choices.size() > 1 && !format.tagsAmongAlternatives) {
      Fail({"Invalid item: ", item, " (from 1.21.2 on, alternatives are item ids, not tags)"});
    }
  }
}

void CheckResultCount(std::int64_t count) {
  if (count < 1 || count > 99) {
    Fail({"Invalid result count: ", FormatInteger(count), " (the game takes 1 to 99)"});
  }
}

namespace {

// The name of the folder below data/<namespace>/ on the way to `folder`, where there is one.
std::string_view RecipeFolderOf(const std::string& folder) {
  // The components, outermost first.
  std::vector<std::string_view> parts;
  std::string_view rest = folder;
  while (!rest.empty()) {
    const auto separator = std::find_if(rest.begin(), rest.end(), IsSeparator);
    const auto size = static_cast<std::size_t>(separator - rest.begin());
    if (size > 0) parts.push_back(rest.substr(0, size));
    rest.remove_prefix(std::min(size + 1, rest.size()));
  }
  // The innermost data/<namespace>/<folder>/ on the way to the file.
  for (std::size_t i = parts.size(); i >= 3; --i) {
    if (parts[i - 3] == "data") return parts[i - 1];
  }
  return {};
}

// A data pack's folder for recipes whose name the release does not read gets one warning.
void WarnOfOtherFolder(const std::string& name, const RecipeFormat& format) {
  std::string folder = CurrentDirectory();
  folder += '/';
  folder += name;
  folder.erase(std::find_if(folder.rbegin(), folder.rend(), IsSeparator).base(), folder.end());
  const std::string_view recipeFolder = RecipeFolderOf(folder);
  if ((recipeFolder == "recipe" || recipeFolder == "recipes") &&
      recipeFolder != format.recipeFolder) {
    PrintWarning({"Warning: the game release chosen with --game reads recipe files from "
                  "data/<namespace>/",
                  format.recipeFolder, "/, not from ", recipeFolder, "/"});
  }
}

}  // namespace

std::optional<std::string> RecipeFileName(std::string_view result) {
  const std::size_t first = result.find(':');
  if (first == std::string_view::npos) return {};
  const std::string_view rest = result.substr(first + 1);
  std::string name(rest.substr(0, rest.find(':')));
  name += ".json";
  return name;
}

namespace {

// The operation word of the failed step's message, and whether the file is still as it was.
struct StepText {
  std::string_view operation;
  bool fileUnchanged;
};

StepText TextOf(ReplaceStep step) {
  switch (step) {
    case ReplaceStep::Lock: return {"lock", true};
    case ReplaceStep::Reserve: return {"reserve", true};
    case ReplaceStep::Truncate: return {"truncate", true};
    case ReplaceStep::CarryMetadata: return {"copy metadata", true};
    case ReplaceStep::Write: return {"write", false};
    case ReplaceStep::Name: return {"link", false};
    case ReplaceStep::Close: return {"close", false};
    case ReplaceStep::Rename: return {"rename", false};
    default: return {"open", true};
  }
}

}  // namespace

void WriteRecipeFile(std::string_view result, std::string_view text,
                     const std::optional<RecipeFormat>& format) {
  const std::optional<std::string> name = RecipeFileName(result);
  if (!name) Fail({"Invalid result identifier: ", result});
  const ReplaceFailure failure = ReplaceFileText(SystemFileSystem(), *name, text, NewFileMode);
  if (failure.step == ReplaceStep::None) {
    if (format) WarnOfOtherFolder(*name, *format);
    return;
  }
  // The user knows only the recipe file; the temporary file is never named.
  const StepText step = TextOf(failure.step);
  const std::string_view what =
      step.fileUnchanged ? "Failed to create file " : "Failed to write file ";
  Fail({what, *name, ": ", ErrorText(step.operation, *name, failure.error)});
}

}  // namespace mcrecipe::file
