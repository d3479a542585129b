/*
 * Turns the text of a release choice into a ReleaseChoice, and that into the releases one recipe
 * file must serve; only a pack choice uses the file system.
 */
#include "cli/release_choice.h"

#include "cli/pack_releases.h"
#include "game/release.h"

namespace mcrecipe {

std::optional<ReleaseChoice> ReadReleaseChoice(std::string_view value) {
  if (value == "pack") return ReleaseChoice{ReleaseChoice::Pack, value, game::ToolFormat};
  const std::optional<game::RecipeFormat> format = game::FormatOfRelease(value);
  if (!format) return {};
  // The name is a view of `value`, whose text must outlive the choice and the RecipeReleases made
  // from it.
  return ReleaseChoice{ReleaseChoice::Named, value, *format};
}

RecipeReleases ReleasesFor(platform::FileSystem& files, const ReleaseChoice& choice,
                           std::string_view folder, const std::string& file) {
  switch (choice.source) {
    case ReleaseChoice::None: return {};
    case ReleaseChoice::Named: {
      RecipeReleases releases;
      releases.format = choice.format;
      releases.named = choice.name;
      return releases;
    }
    case ReleaseChoice::Pack: return PackReleases(files, folder, file);
  }
  return {};
}

}  // namespace mcrecipe
