// Recipe files of any bytes carried to a release that the first byte picks: the conversion never
// crashes nor ends the process, a refusal always says why, and a new text is one that the same
// release then reads as it stands, so that a second upgrade changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pack/recipe_conversion.h"

namespace {

constexpr std::string_view Releases[] = {"1.13",   "1.16.5", "1.19.4", "1.20.4", "1.20.5", "1.21.1",
                                         "1.21.4", "1.21.5", "1.21.8", "1.21.9", "26.1",   "26.3"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using mcrecipe::pack::RecipeConversion;
  if (size == 0) return 0;
  const std::string_view release = Releases[data[0] % std::size(Releases)];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const mcrecipe::pack::TargetRelease target = mcrecipe::pack::TargetReleaseNamed(release);
  const RecipeConversion conversion = mcrecipe::pack::ConvertRecipe(text, target);
  switch (conversion.outcome) {
    case RecipeConversion::Inexpressible:
    case RecipeConversion::Malformed:
      if (conversion.reasons.empty()) std::abort();
      break;
    case RecipeConversion::Rewritten:
      if (mcrecipe::pack::ConvertRecipe(conversion.text, target).outcome !=
          RecipeConversion::Unchanged) {
        std::abort();
      }
      break;
    case RecipeConversion::Unchanged:
    case RecipeConversion::Foreign: break;
  }
  return 0;
}
