// The whole create command in one process on generated argument lists: it never crashes, a
// failure leaves no recipe file, and a success leaves one well-formed recipe file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli/create_command.h"
#include "exit_requested.h"
#include "files.h"
#include "json_check.h"

namespace {

// Every run writes here and nowhere else: the result identifier is fixed.
constexpr const char* RecipeFile = "recipe.json";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::chdir(mcrecipe::fuzz::MakeScratchFolder("create").c_str()) != 0) std::abort();
  mcrecipe::fuzz::SendStandardOutputTo("/dev/null", O_WRONLY);
  return 0;
}

// Input: a crafting-type byte, then the count and the item arguments separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mcrecipe;
  if (size == 0) return 0;
  const char* const types[] = {"shaped_crafting", "SHAPELESS_CRAFTING", "shapeless"};
  const fuzz::ArgumentList args =
      fuzz::SplitArguments({reinterpret_cast<const char*>(data) + 1, size - 1},
                           {"mcrecipe", "--create", types[data[0] % 3], "fuzz:recipe"});
  ::unlink(RecipeFile);
  try {
    CarryOut(platform::SystemFileSystem(),
             ReadCreateRequest(platform::SystemFileSystem(), args.pointers));
    platform::Exit(platform::ExitSuccess);  // as the driver ends a run
  } catch (const platform::ExitRequested& exit) {
    struct stat status {};
    const bool written = ::stat(RecipeFile, &status) == 0;
    if (exit.status != platform::ExitSuccess) {
      if (written) std::abort();  // a bad argument must never touch the recipe file
      return 0;
    }
    std::vector<std::string> strings;
    if (!written || !fuzz::IsRecipeLayout(fuzz::ReadFile(RecipeFile), strings)) std::abort();
    return 0;
  }
  std::abort();  // the command always ends the process
}
