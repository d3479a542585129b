#include "main/driver.h"

#include <algorithm>
#include <optional>
#include <string>

#include "file/delete/delete.h"
#include "main/create_command.h"
#include "platform/sys.h"

namespace mcrecipe {
namespace {

using namespace platform;

constexpr unsigned NewDirectoryMode = 0755;

bool IsDirectoryOption(std::string_view arg) { return arg == "--dir" || arg == "--directory"; }

// Takes the first working-directory option and its value out of `args`; the entries behind them
// move up by two.
std::optional<std::string> TakeWorkingDir(std::span<char*>& args) {
  const auto option = std::find_if(args.begin(), args.end(), IsDirectoryOption);
  if (option == args.end()) return {};
  if (option + 1 == args.end()) Fail({"Missing directory after ", *option});
  std::string workingDir(option[1]);
  std::copy(option + 2, args.end(), option);
  args = args.first(args.size() - 2);
  return workingDir;
}

// Only a path that does not exist is created; any other trouble is left to the change of
// directory, which reports it.
void CreateMissingDirectory(const std::string& workingDir) {
  if (!IsMissing(QueryStatus(workingDir))) return;
  std::string failedPath;
  if (const int error = MakeDirectories(workingDir, NewDirectoryMode, failedPath)) {
    Fail({"Failed to create directory ", workingDir, ": ", ErrorText("mkdir", failedPath, error)});
  }
}

void EnterDirectory(const std::string& workingDir) {
  if (const int error = ChangeDirectory(workingDir)) {
    Fail({"Failed to change directory to ", workingDir, ": ",
          ErrorText("chdir", workingDir, error)});
  }
}

[[noreturn]] void PrintHelp() {
  PrintLine({"No valid flag provided. Use '--create' or '--delete' for recipe operations."});
  PrintLine(
      {"You can also use '--dir <directory>' or '--directory <directory>' to set the working "
       "directory."});
  Exit(ExitSuccess);
}

// What packagers' tools and smoke tests ask of every program: its name and version, and a usage.
[[noreturn]] void PrintVersion() {
  PrintLine({"mcrecipe ", MCRECIPE_VERSION});
  Exit(ExitSuccess);
}

[[noreturn]] void PrintUsage() {
  PrintLine({"Usage: mcrecipe [--dir DIR] --create CRAFTING_TYPE RESULT COUNT [ITEM...]"});
  PrintLine({"       mcrecipe [--dir DIR] --delete NAME"});
  PrintLine({"       mcrecipe --version | --help"});
  Exit(ExitSuccess);
}

}  // namespace

void RunDriver(std::span<char*> args) {
  const std::optional<std::string> workingDir = TakeWorkingDir(args);
  if (workingDir) CreateMissingDirectory(*workingDir);
  EnterDirectory(workingDir.value_or("."));

  if (args.size() < 2 || !std::string_view(args[1]).starts_with("--")) PrintHelp();
  const std::string_view command = args[1];
  if (command == "--version") PrintVersion();
  if (command == "--help") PrintUsage();
  if (command == "--create") RunCreateCommand(args);
  if (command == "--delete") {
    if (args.size() < 3) Fail({"Usage: --delete <filename>"});
    file::DeleteRecipe(args[2]);
  }
  Fail({"Unknown flag: ", command});
}

}  // namespace mcrecipe
