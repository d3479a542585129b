#include "cli/command.h"

#include <algorithm>
#include <string>

#include "game/release.h"
#include "platform/sys.h"
#include "recipe/delete.h"

namespace mcrecipe {
namespace {

using namespace platform;

constexpr unsigned NewDirectoryMode = 0755;

bool IsDirectoryOption(std::string_view arg) { return arg == "--dir" || arg == "--directory"; }
bool IsReleaseOption(std::string_view arg) { return arg == "--game"; }

// Takes the first option that `isOption` names and its value out of `args`, the entries behind
// them moving up by two; when the option is the last argument, fails saying that the value
// (`what`) is missing.
template <bool isOption(std::string_view)>
std::optional<std::string_view> TakeOption(std::span<char*>& args, std::string_view what,
                                           std::string_view note = {}) {
  // Entry 0 is the invocation name, whatever it is, never an option.
  const auto option =
      std::find_if(args.begin() + (args.empty() ? 0 : 1), args.end(), [](const char* arg) {
        // Only arguments that begin with "--" are measured: a script's long item lists are not.
        return arg[0] == '-' && arg[1] == '-' && isOption(arg);
      });
  if (option == args.end()) return {};
  if (option + 1 == args.end()) Fail({"Missing ", what, " after ", *option, note});
  const std::string_view value = option[1];
  std::copy(option + 2, args.end(), option);
  args = args.first(args.size() - 2);
  return value;
}

// The format of the release that the first "--game" names, taken out of `args`.
std::optional<game::RecipeFormat> TakeGameRelease(std::span<char*>& args) {
  const std::optional<std::string_view> release =
      TakeOption<IsReleaseOption>(args, "release", game::KnownReleases);
  if (!release) return {};
  const std::optional<game::RecipeFormat> format = game::FormatOfRelease(*release);
  if (!format) Fail({"Unknown game release: ", *release, game::KnownReleases});
  return format;
}

// Only a path that does not exist is created; any other trouble is left to the change of
// directory, which reports it.
void CreateMissingDirectory(FileSystem& files, const std::string& workingDir) {
  if (files.KindOf(files.QueryStatus(workingDir)) != ErrorKind::Missing) return;
  std::string failedPath;
  if (const int error = files.MakeDirectories(workingDir, NewDirectoryMode, failedPath)) {
    Fail({"Failed to create directory ", workingDir, ": ", ErrorText("mkdir", failedPath, error)});
  }
}

void EnterDirectory(FileSystem& files, const std::string& workingDir) {
  if (const int error = files.ChangeDirectory(workingDir)) {
    Fail({"Failed to change directory to ", workingDir, ": ",
          ErrorText("chdir", workingDir, error)});
  }
}

void PrintHelp() {
  PrintLine({"No valid flag provided. Use '--create' or '--delete' for recipe operations."});
  PrintLine(
      {"You can also use '--dir <directory>' or '--directory <directory>' to set the working "
       "directory."});
}

// What packagers' tools and smoke tests ask of every program: its name and version, and a usage.
void PrintVersion() { PrintLine({"mcrecipe ", MCRECIPE_VERSION}); }

void PrintUsage() {
  PrintLine(
      {"Usage: mcrecipe [--dir DIR] [--game RELEASE] --create CRAFTING_TYPE RESULT COUNT "
       "[ITEM...]"});
  PrintLine({"       mcrecipe [--dir DIR] --delete NAME"});
  PrintLine({"       mcrecipe [--dir DIR] [--game RELEASE] --batch FILE"});
  PrintLine({"       mcrecipe --version | --help"});
}

}  // namespace

LineOptions TakeOptions(std::span<char*>& args) {
  const std::optional<game::RecipeFormat> format = TakeGameRelease(args);
  return {format, TakeOption<IsDirectoryOption>(args, "directory")};
}

void EnterWorkingDirectory(FileSystem& files, const std::optional<std::string_view>& workingDir) {
  const std::string path(workingDir.value_or("."));
  if (workingDir) CreateMissingDirectory(files, path);
  EnterDirectory(files, path);
}

Command ReadCommand(std::span<char* const> args, const game::RecipeFormat& format) {
  if (args.size() < 2 || !std::string_view(args[1]).starts_with("--")) return HelpRequest{};
  const std::string_view command = args[1];
  if (command == "--version") return HelpRequest{HelpRequest::Version};
  if (command == "--help") return HelpRequest{HelpRequest::Usage};
  if (command == "--create") return ReadCreateRequest(args, format);
  if (command == "--delete") {
    if (args.size() < 3) Fail({"Usage: --delete <filename>"});
    return DeleteRequest{args[2]};
  }
  if (command == "--batch") {
    if (args.size() < 3) Fail({"Usage: --batch <file>"});
    return BatchRequest{args[2], format};
  }
  Fail({"Unknown flag: ", command});
}

void CarryOut(FileSystem&, const HelpRequest& help) {
  switch (help.text) {
    case HelpRequest::Flags: return PrintHelp();
    case HelpRequest::Usage: return PrintUsage();
    case HelpRequest::Version: return PrintVersion();
  }
}

void CarryOut(FileSystem& files, const DeleteRequest& deletion) {
  recipe::DeleteRecipe(files, deletion.name);
}

}  // namespace mcrecipe
