// The create command: reads and tests every argument, echoes the parsed items, then hands them to
// the writer of the recipe's kind.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/release_choice.h"
#include "game/format.h"
#include "platform/file_system.h"
#include "recipe/brewing.h"
#include "recipe/cooking.h"
#include "recipe/ids.h"
#include "recipe/recipe.h"
#include "recipe/shaped.h"
#include "recipe/shapeless.h"
#include "recipe/slotted.h"
#include "recipe/smithing_trim.h"

namespace mcrecipe {

/// What the options give a recipe beyond the book, each taken by the kinds that have it.
struct KindOptions {
  std::optional<std::string_view> components;  // of the result item stack, a JSON object
  std::optional<std::string_view> experience;  // cooking
  std::optional<std::string_view> cookingTime;
  std::optional<std::string_view> inputPotion;  // brewing
};

/// What a create command shows on standard output besides its failures.
struct OutputOptions {
  bool quiet = false;  // no echo line
  bool print = false;  // the recipe's text in place of the echo line, and no file written
};

/// How a create command writes its file, as the options of its line (or its batch) say.
struct CreateOptions {
  ReleaseChoice release;
  std::optional<std::string_view> recipeName;  // the file's name apart from the result's
  bool noClobber = false;                      // an existing recipe file is refused
  recipe::BookFields book = {};
  KindOptions kind = {};
  OutputOptions output = {};
  // Where the line's working directory is from the current one, while it is not entered yet.
  std::string_view folder;
};

/// A create command read whole: what it makes, from which items, for which releases and how. Its
/// texts are views of the argument list.
struct CreateRequest {
  std::string_view result;
  std::int64_t count = 0;
  std::variant<recipe::ItemSlots, recipe::ItemCounts, recipe::CookingItems, recipe::SlottedItems,
               recipe::TrimItems, recipe::BrewingItems>
      items;
  CreateOptions options;
  RecipeReleases releases;
  // What the release may not load after all, said only once the file is written.
  recipe::IdWarnings warnings;
};

/// Reads and tests every argument of a create command (`args` without the line's options; entry
/// 1 is "--create"). The first bad one prints its message and ends the process with ExitFailure;
/// nothing else is printed. Where a game release reads the file, what it would refuse to load
/// is refused too; a data pack's releases are read through `files`.
CreateRequest ReadCreateRequest(platform::FileSystem& files, std::span<char* const> args,
                                const CreateOptions& options = {});

/// The name of the request's recipe file: after its own name where it has one, else after its
/// result. A name that names no file prints its message and ends the process with ExitFailure.
std::string RecipeFileOf(const CreateRequest& request);

/// Prints the echo line and writes the recipe file, making the folders that the recipe's own name
/// asks for; returns once it is written. A failure prints
/// its message and ends the process with ExitFailure.
void CarryOut(platform::FileSystem& files, const CreateRequest& request);

/// The crafting types that --create takes, in upper case, without the game's spellings of the
/// shaped and shapeless ones.
std::vector<std::string_view> CraftingTypeWords();

/// Parse item arguments by the grammar of each crafting type; the first bad one prints its
/// message and ends the process with ExitFailure.
recipe::ItemSlots ParseShapedItems(std::span<char* const> itemPairs);
recipe::ItemCounts ParseShapelessItems(std::span<char* const> itemPairs);

}  // namespace mcrecipe
