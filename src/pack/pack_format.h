// A data pack's pack.mcmeta set to the data-pack format of one release, in the grammar of that
// release's era, every other member kept as it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mcrecipe::pack {

struct PackMetaChange {
  enum Outcome { Unchanged, Rewritten, Refused } outcome;
  std::string text;  // the new text when rewritten; the fault, one clause, when refused
};

/// `text`, a pack.mcmeta, naming the data-pack format of `release` alone: up to 1.21.8 by
/// "pack_format"; from 1.21.9 by "min_format" and "max_format" as [major, minor], with
/// "pack_format" beside them as the game's own packs write it. The range fields of the other
/// era are taken out, as they would name other releases.
PackMetaChange PackMetaFor(std::string_view text, std::string_view release);

}  // namespace mcrecipe::pack
