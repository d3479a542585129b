// What one game release would refuse to load, or silently ignore, in a recipe file that a data
// pack already has: the reading side of the rules that the writers follow.
#pragma once

#include <string>
#include <vector>

#include "game/format.h"
#include "game/item_check.h"
#include "pack/json_tree.h"
#include "pack/recipe_files.h"

namespace mcrecipe::pack {

struct Finding {
  Position position;  // of the offending value
  std::string message;
};

/// The release a pack is checked against: its name, its format and its items.
struct CheckedRelease {
  std::string_view name;
  game::RecipeFormat format;
  game::ItemsOfRelease items;
};

/// The findings in the recipe `root` of `file`, in the order of the file. A kind that the tool
/// does not know is checked for being JSON only.
std::vector<Finding> CheckRecipe(const JsonValue& root, const RecipeFile& file,
                                 const CheckedRelease& release);

}  // namespace mcrecipe::pack
