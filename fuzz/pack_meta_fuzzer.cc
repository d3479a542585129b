// pack.mcmeta texts of any bytes: the reader never crashes, and gives either a fault of one line
// or a non-empty set of releases in order, each a release the tool knows.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/release.h"
#include "pack/pack_meta.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const mcrecipe::pack::PackReleases read = mcrecipe::pack::ReadPackMeta(text);
  if (read.fault.empty() == read.releases.empty()) std::abort();
  if (read.fault.find('\n') != std::string::npos) std::abort();
  for (const std::string_view release : read.releases) {
    if (!mcrecipe::game::FormatOfRelease(release)) std::abort();
  }
  return 0;
}
