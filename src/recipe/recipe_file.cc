#include "recipe/recipe_file.h"

#include "game/resource_location.h"
#include "platform/sys.h"
#include "recipe/folder_warning.h"
#include "replace/replace.h"

namespace mcrecipe::recipe {
namespace {

using replace::ReplaceStep;

constexpr unsigned NewFileMode = 0666;

// The operation word of the failed step's message, and whether the file is still as it was.
struct StepText {
  std::string_view operation;
  bool fileUnchanged;
};

StepText TextOf(ReplaceStep step) {
  switch (step) {
    case ReplaceStep::Open:
    case ReplaceStep::Inspect:
    case ReplaceStep::CreateTemporary: return {"open", true};
    case ReplaceStep::Lock: return {"lock", true};
    case ReplaceStep::Reserve: return {"reserve", true};
    case ReplaceStep::Truncate: return {"truncate", true};
    case ReplaceStep::CarryMetadata: return {"copy metadata", true};
    case ReplaceStep::Write: return {"write", false};
    case ReplaceStep::Name: return {"link", false};
    case ReplaceStep::Close: return {"close", false};
    case ReplaceStep::Rename: return {"rename", false};
    case ReplaceStep::Claim: return {"link", true};
  }
  return {"open", true};  // not reached: every step has its case
}

// A recipe's id is the path of its file in the recipe folder: every folder and the file have a
// name, and none of them is "." or "..", which would put the file elsewhere.
bool NamesFileInFolder(std::string_view path) {
  for (;;) {
    const std::size_t separator = path.find_first_of("/\\");
    const std::string_view component = path.substr(0, separator);
    if (component.empty() || component == "." || component == "..") return false;
    if (separator == std::string_view::npos) return true;
    path.remove_prefix(separator + 1);
  }
}

// `shown` names the file in a failure.
void Store(platform::FileSystem& files, const std::string& name, std::string_view text,
           ExistingFile existing, const std::string& shown) {
  const std::optional<replace::ReplaceFailure> failure =
      existing == ExistingFile::Kept ? replace::CreateFileText(files, name, text, NewFileMode)
                                     : replace::ReplaceFileText(files, name, text, NewFileMode);
  if (!failure) return;
  if (failure->step == ReplaceStep::Claim) {
    platform::Fail({"Recipe file ", game::ShownValue(name), " already exists"});
  }
  // The user knows only the recipe file; the temporary file is never named.
  const StepText step = TextOf(failure->step);
  const std::string_view what =
      step.fileUnchanged ? "Failed to create file " : "Failed to write file ";
  platform::Fail({what, shown, ": ", platform::ErrorText(step.operation, shown, failure->error)});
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

std::string RecipeFileNameOrFail(std::string_view result) {
  std::optional<std::string> name = RecipeFileName(result);
  if (!name) platform::Fail({"Invalid result identifier: ", result});
  return std::move(*name);
}

std::string NamedRecipeFileOrFail(std::string_view recipeName) {
  const std::size_t colon = recipeName.find(':');
  const std::string_view path =
      colon == std::string_view::npos ? recipeName : recipeName.substr(colon + 1);
  if (path.find(':') != std::string_view::npos || !NamesFileInFolder(path)) {
    platform::Fail({"Invalid recipe name: ", game::ShownValue(recipeName),
                    " (a name is NAMESPACE:PATH or PATH)"});
  }
  std::string name(path);
  name += ".json";
  return name;
}

void WriteRecipeFile(platform::FileSystem& files, const std::string& name, std::string_view text,
                     const game::RecipeFormat& format, ExistingFile existing) {
  Store(files, name, text, existing, name);
  WarnOfOtherFolder(files, name, format);
}

void StoreRecipeFile(platform::FileSystem& files, const std::string& name, std::string_view text,
                     ExistingFile existing) {
  Store(files, name, text, existing, game::PrintableText(name));
}

void PrintRecipeText(platform::FileSystem& files, const std::string& name, std::string_view text,
                     const game::RecipeFormat& format) {
  WarnOfOtherFolder(files, name, format);
  platform::PrintText(text);
}

}  // namespace mcrecipe::recipe
