// The game release a command line chooses (--game, else MCRECIPE_GAME): none, one by name, or
// those of the data pack its recipe file lands in ("pack"); and the releases it comes to for one
// recipe file.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/format.h"
#include "game/release.h"
#include "platform/file_system.h"

namespace mcrecipe {

struct ReleaseChoice {
  enum Source { None, Named, Pack } source = None;
  std::string_view name;                         // as written, for a named release
  game::RecipeFormat format = game::ToolFormat;  // of a named release
};

/// "pack", or a release the tool knows; none for anything else.
std::optional<ReleaseChoice> ReadReleaseChoice(std::string_view value);

/// The releases a recipe file is written for, oldest first, and the format that the newest reads,
/// which the file is written in.
struct RecipeReleases {
  game::RecipeFormat format = game::ToolFormat;
  std::string_view named;                // the one named release
  std::vector<std::string_view> ofPack;  // or those of the data pack
  std::string packFile;                  // the pack.mcmeta they come from

  std::span<const std::string_view> Names() const {
    return ofPack.empty() ? std::span<const std::string_view>(&named, named.empty() ? 0 : 1)
                          : std::span<const std::string_view>(ofPack);
  }

  /// Calls `visit` with the format of each release that reads the file; the one format where no
  /// data pack names them.
  template <typename Visit>
  void ForEachFormat(Visit visit) const {
    if (ofPack.empty()) return visit(format);
    for (const std::string_view release : ofPack) visit(*game::FormatOfRelease(release));
  }
};

/// The releases of `choice` for the recipe file `file`, which lies in the folder `folder` from the
/// current directory ("" for the current one). For a data pack's, the nearest pack.mcmeta in the
/// folders above the file is read; one that is missing, unreadable or names no release is refused
/// with one line and ExitFailure.
RecipeReleases ReleasesFor(platform::FileSystem& files, const ReleaseChoice& choice,
                           std::string_view folder, const std::string& file);

}  // namespace mcrecipe
