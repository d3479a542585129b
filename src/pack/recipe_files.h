// The recipe files of a data pack: every data/<namespace>/recipe/**.json and
// data/<namespace>/recipes/**.json under its folder, as the game's releases look for them.
//
// A symbolic link inside the pack is followed, as the game follows it: the files it leads to are
// listed under the link's own name. A link that leads out of the pack, that leads nowhere, or
// that leads back into a folder the walk is already in is listed among the skipped links and not
// followed, so that a walk never reads or rewrites a file outside the pack and always ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace mcrecipe::pack {

struct RecipeFile {
  std::string path;       // the pack's path as given, then "/data/<namespace>/<folder>/<id>.json"
  std::string nameSpace;  // "minecraft"
  std::string folder;     // "recipe" or "recipes"
  std::string id;         // the recipe id's path: "tools/iron_axe"
  bool link = false;      // a symbolic link itself, which leads to the file the walk read
};

enum class SkipReason { LeadsOut, LeadsNowhere, LeadsBack };

struct SkippedLink {
  std::string path;
  SkipReason reason;
};

/// A folder that could not be listed, with the platform's error.
struct UnlistedFolder {
  std::string path;
  int error;
};

struct RecipeListing {
  std::vector<RecipeFile> files;  // in byte order of their paths
  std::vector<SkippedLink> skipped;
  std::vector<UnlistedFolder> unlisted;
};

/// The recipe files of the pack whose folder is `pack`; a missing pack folder is one unlisted
/// folder.
RecipeListing ListRecipeFiles(platform::FileSystem& files, const std::string& pack);

/// Why the file `name` of the pack's own folder (its pack.mcmeta) is not to be followed: a link
/// that leads out of the pack; nothing for a file inside it, or for none at all.
std::optional<SkipReason> SkipOfPackFile(platform::FileSystem& files, const std::string& pack,
                                         std::string_view name);

/// Why a link was skipped, as a message says it.
std::string_view SkipMessage(SkipReason reason);

}  // namespace mcrecipe::pack
