#include "file/create/recipe.h"

#include <algorithm>
#include <utility>

#include "file/create/replace.h"
#include "platform/sys.h"
#include "text/json.h"
#include "text/text.h"

namespace mcrecipe::file {
namespace {

using namespace platform;
using namespace text;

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
constexpr FieldName IdField = "id";
constexpr FieldName ItemField = "item";

TextBuffer FinishRecipe(JsonWriter& writer, const Result& result,
                        const FieldName& itemField = IdField) {
  WriteField(writer, "result");
  BeginObject(writer);
  WriteField(writer, itemField);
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

// One of the things that an item argument lets the grid hold: an item, or any item of a tag.
struct Choice {
  std::string_view Name;  // a tag's without its "#"
  bool Tag;
};

Choice ChoiceOf(std::string_view text) {
  if (text.starts_with('#')) return {text.substr(1), true};
  return {text, false};
}

bool IsSingleChoice(std::string_view item) { return item.find('|') == std::string_view::npos; }

// Calls `visit` with each choice of an item argument: the item as the parser left it, or each of
// its alternatives, separated by "|", without the blanks around it, in the order written.
template <typename Visit>
void ForEachChoice(std::string_view item, Visit visit) {
  std::size_t bar = item.find('|');
  if (bar == std::string_view::npos) return visit(ChoiceOf(item));
  for (;;) {
    visit(ChoiceOf(TrimSpace(item.substr(0, bar))));
    if (bar == std::string_view::npos) return;
    item.remove_prefix(bar + 1);
    bar = item.find('|');
  }
}

// One choice as the format writes it: "ns:id" and "#ns:tag", or an object that names the item or
// the tag.
void WriteChoice(JsonWriter& writer, const Choice& choice, const RecipeFormat& format) {
  if (format.stringIngredients) {
    // A tag's text as written: its "#" stands right before its name.
    WriteString(writer, choice.Tag
                            ? std::string_view(choice.Name.data() - 1, choice.Name.size() + 1)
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

const FieldName& ResultItemField(const RecipeFormat& format) {
  return format.resultItemKey == "item" ? ItemField : IdField;
}

// An ingredient: its one choice, or the list of its alternatives.
void WriteIngredient(JsonWriter& writer, std::string_view item, const RecipeFormat& format) {
  const auto write = [&](const Choice& choice) { WriteChoice(writer, choice, format); };
  if (IsSingleChoice(item)) return ForEachChoice(item, write);
  BeginArray(writer);
  ForEachChoice(item, write);
  EndArray(writer);
}

// The rows and columns of a pattern from the first to the last that hold a symbol, as the game's
// own files have it.
struct PatternBounds {
  std::size_t top, bottom, left, right;  // inclusive
};

PatternBounds BoundsOf(const std::array<std::string, 3>& pattern) {
  PatternBounds bounds{pattern.size(), 0, std::string::npos, 0};
  for (std::size_t row = 0; row < pattern.size(); ++row) {
    const std::size_t first = pattern[row].find_first_not_of(' ');
    if (first == std::string::npos) continue;
    bounds.top = std::min(bounds.top, row);
    bounds.bottom = row;
    bounds.left = std::min(bounds.left, first);
    bounds.right = std::max(bounds.right, pattern[row].find_last_not_of(' '));
  }
  return bounds;
}

}  // namespace

TextBuffer RecipeText(const ShapelessRecipe& recipe, const RecipeFormat& format) {
  std::size_t estimate = FixedTextSize + recipe.Result.ID.size();
  for (const Ingredient& ingredient : recipe.Ingredients) {
    estimate +=
        (ElementTextSize + ingredient.Item.size()) * static_cast<std::size_t>(ingredient.Count);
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
  return FinishRecipe(writer, recipe.Result, ResultItemField(format));
}

TextBuffer RecipeText(const ShapedRecipe& recipe, const RecipeFormat& format) {
  std::size_t estimate = 2 * FixedTextSize + recipe.Result.ID.size();
  for (const KeyEntry& entry : recipe.Key) estimate += ElementTextSize + entry.Item.size();
  JsonWriter writer = BeginRecipe(recipe.Type, estimate);
  WriteField(writer, "pattern");
  BeginArray(writer);
  const PatternBounds cut = BoundsOf(recipe.Pattern);
  for (std::size_t row = cut.top; row <= cut.bottom; ++row) {
    WriteString(writer,
                std::string_view(recipe.Pattern[row]).substr(cut.left, cut.right - cut.left + 1));
  }
  EndArray(writer);
  WriteField(writer, "key");
  BeginObject(writer);
  for (const KeyEntry& entry : recipe.Key) {
    WriteKey(writer, entry.Symbol);
    WriteIngredient(writer, entry.Item, format);
  }
  EndObject(writer);
  return FinishRecipe(writer, recipe.Result, ResultItemField(format));
}

void CheckChoices(std::string_view item, const RecipeFormat& format) {
  const bool single = IsSingleChoice(item);
  ForEachChoice(item, [&](const Choice& choice) {
    if (choice.Name.empty()) Fail({"Invalid item: ", item, " (a name is empty)"});
    if (choice.Tag && !single && !format.tagsAmongAlternatives) {
      Fail({"Invalid item: ", item, " (from 1.21.2 on, alternatives are item ids, not tags)"});
    }
  });
}

void CheckResultCount(std::int64_t count) {
  if (count < 1 || count > 99) {
    Fail({"Invalid result count: ", FormatInteger(count), " (the game takes 1 to 99)"});
  }
}

namespace {

// Where the last separator of `path` stands; npos for none. A search for each of the one or two
// separators, where find_last_of would search the separators at every character.
std::size_t LastSeparator(std::string_view path, std::string_view separators) {
  std::size_t last = std::string_view::npos;
  for (const char separator : separators) {
    const std::size_t at = path.rfind(separator);
    if (at != std::string_view::npos && (last == std::string_view::npos || at > last)) last = at;
  }
  return last;
}

// The components of `path`, innermost first, until `visit` answers true.
template <typename Visit>
bool ForEachComponentInwardsOut(std::string_view path, std::string_view separators, Visit visit) {
  while (!path.empty()) {
    const std::size_t separator = LastSeparator(path, separators);
    const std::size_t start = separator == std::string_view::npos ? 0 : separator + 1;
    if (start < path.size() && visit(path.substr(start))) return true;
    path = path.substr(0, start == 0 ? 0 : separator);
  }
  return false;
}

// The name of the folder below the innermost data/<namespace>/ on the way to the folder
// `directory`/`subfolder`, where there is one. A ".." of the subfolder steps out of the component
// before it, so the folder the file lands in is judged, not the one the path passes through.
std::string_view RecipeFolderOf(std::string_view directory, std::string_view subfolder) {
  std::string_view next, afterNext;  // the components after the one at hand
  std::size_t stepsOut = 0;          // ".." components whose folder is still to be passed
  const auto visit = [&](std::string_view part) {
    if (part == ".") return false;
    if (part == "..") {
      ++stepsOut;
      return false;
    }
    if (stepsOut > 0) {
      --stepsOut;
      return false;
    }
    if (part == "data" && !afterNext.empty()) return true;
    afterNext = std::exchange(next, part);
    return false;
  };
  const std::string_view separators = SystemFileSystem().PathSeparators();
  if (ForEachComponentInwardsOut(subfolder, separators, visit)) return afterNext;
  // An absolute subfolder does not lie below the current directory.
  const bool absolute =
      !subfolder.empty() && separators.find(subfolder.front()) != std::string_view::npos;
  if (!absolute && ForEachComponentInwardsOut(directory, separators, visit)) return afterNext;
  return {};
}

// A data pack's folder for recipes whose name the release does not read gets one warning.
void WarnOfOtherFolder(const std::string& name, const RecipeFormat& format) {
  const std::string_view subfolder = std::string_view(name).substr(
      0, LastSeparator(name, SystemFileSystem().PathSeparators()) + 1);
  const std::string directory = CurrentDirectory();
  // No folder named "data" on the way, no data pack's recipe folder: most paths need no walk.
  constexpr std::string_view data = "data";
  if (directory.find(data) == std::string::npos && subfolder.find(data) == std::string::npos)
    return;
  const std::string_view recipeFolder = RecipeFolderOf(directory, subfolder);
  if ((recipeFolder == "recipe" || recipeFolder == "recipes") &&
      recipeFolder != format.recipeFolder) {
    constexpr std::string_view warning =
        "Warning: the game release chosen with --game reads recipe files from data/<namespace>/";
    PrintWarning({warning, format.recipeFolder, "/, not from ", recipeFolder, "/"});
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
  const std::optional<ReplaceFailure> failure =
      ReplaceFileText(SystemFileSystem(), *name, text, NewFileMode);
  if (!failure) {
    if (format) WarnOfOtherFolder(*name, *format);
    return;
  }
  // The user knows only the recipe file; the temporary file is never named.
  const StepText step = TextOf(failure->step);
  const std::string_view what =
      step.fileUnchanged ? "Failed to create file " : "Failed to write file ";
  Fail({what, *name, ": ", ErrorText(step.operation, *name, failure->error)});
}

}  // namespace mcrecipe::file
