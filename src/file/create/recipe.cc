#include "file/create/recipe.h"

#include "platform/json.h"
#include "platform/replace.h"
#include "platform/sys.h"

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
TextBuffer FinishRecipe(JsonWriter& writer, const Result& result) {
  WriteField(writer, "result");
  BeginObject(writer);
  WriteField(writer, "id");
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
    case ReplaceStep::Truncate: return {"truncate", true};
    case ReplaceStep::Write: return {"write", false};
    case ReplaceStep::Name: return {"link", false};
    case ReplaceStep::Close: return {"close", false};
    case ReplaceStep::Rename: return {"rename", false};
    default: return {"open", true};
  }
}

}  // namespace

void WriteRecipeFile(std::string_view result, std::string_view text) {
  const std::optional<std::string> name = RecipeFileName(result);
  if (!name) Fail({"Invalid result identifier: ", result});
  const ReplaceFailure failure = ReplaceFileText(SystemFileSystem(), *name, text, NewFileMode);
  if (failure.step == ReplaceStep::None) return;
  // The user knows only the recipe file; the temporary file is never named.
  const StepText step = TextOf(failure.step);
  const std::string_view what =
      step.fileUnchanged ? "Failed to create file " : "Failed to write file ";
  Fail({what, *name, ": ", ErrorText(step.operation, *name, failure.error)});
}

}  // namespace mcrecipe::file
