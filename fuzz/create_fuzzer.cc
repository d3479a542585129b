// The whole create command in one process on generated argument lists: it never crashes, a
// failure leaves no recipe file, and a success leaves one well-formed recipe file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "json_check.h"
#include "main/create_command.h"
#include "platform/exit_requested.h"

namespace {

// Every run writes here and nowhere else: the result identifier is fixed.
constexpr const char* RecipeFile = "recipe.json";

std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char scratch[] = "/tmp/mcrecipe-create-fuzz-XXXXXX";
  if (::mkdtemp(scratch) == nullptr || ::chdir(scratch) != 0) std::abort();
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  return 0;
}

// Input: a crafting-type byte, then the count and the item arguments separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mcrecipe;
  if (size == 0) return 0;
  const char* const types[] = {"shaped_crafting", "SHAPELESS_CRAFTING", "shapeless"};
  std::vector<std::string_view> args = {"mcrecipe", "--create", types[data[0] % 3],
                                        "fuzz:recipe"};
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  ::unlink(RecipeFile);
  try {
    RunCreateCommand(args);
  } catch (const platform::ExitRequested& exit) {
    struct stat status {};
    const bool written = ::stat(RecipeFile, &status) == 0;
    if (exit.status != platform::ExitSuccess) {
      if (written) std::abort();  // a bad argument must never touch the recipe file
      return 0;
    }
    std::vector<std::string> strings;
    if (!written || !fuzz::IsRecipeLayout(ReadAll(RecipeFile), strings)) std::abort();
    return 0;
  }
  std::abort();  // the command always ends the process
}
