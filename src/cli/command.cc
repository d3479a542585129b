#include "cli/command.h"

#include <algorithm>
#include <string>

#include "game/release.h"
#include "game/resource_location.h"
#include "platform/sys.h"
#include "recipe/delete.h"

namespace mcrecipe {
namespace {

using namespace platform;

constexpr unsigned NewDirectoryMode = 0755;

bool IsDirectoryOption(std::string_view arg) { return arg == "--dir" || arg == "--directory"; }
bool IsReleaseOption(std::string_view arg) { return arg == "--game"; }
bool IsNameOption(std::string_view arg) { return arg == "--name"; }
bool IsNoClobberOption(std::string_view arg) { return arg == "--no-clobber"; }
bool IsGroupOption(std::string_view arg) { return arg == "--group"; }
bool IsCategoryOption(std::string_view arg) { return arg == "--category"; }
bool IsNoNotificationOption(std::string_view arg) { return arg == "--no-notification"; }
bool IsComponentsOption(std::string_view arg) { return arg == "--components"; }
bool IsExperienceOption(std::string_view arg) { return arg == "--experience"; }
bool IsCookingTimeOption(std::string_view arg) { return arg == "--cooking-time"; }
bool IsInputPotionOption(std::string_view arg) { return arg == "--input-potion"; }

// Where the option `isOption` names stands in `args`, past the invocation name; the end if nowhere.
template <bool isOption(std::string_view)>
std::span<char*>::iterator FindOption(std::span<char*> args) {
  // Entry 0 is the invocation name, whatever it is, never an option.
  return std::find_if(args.begin() + (args.empty() ? 0 : 1), args.end(), [](const char* arg) {
    // Only arguments that begin with "--" are measured: a script's long item lists are not.
    return arg[0] == '-' && arg[1] == '-' && isOption(arg);
  });
}

// Whether an argument past the invocation name begins with "--" and is no command: a line whose
// one such word is its command, as most of a script's lines are, holds no recipe option.
bool HoldsOptionWords(std::span<char*> args) {
  constexpr std::string_view commands[] = {"--create", "--delete", "--batch", "--help",
                                           "--version"};
  return std::any_of(args.begin() + (args.empty() ? 0 : 1), args.end(), [&](const char* arg) {
    return arg[0] == '-' && arg[1] == '-' &&
           std::find(std::begin(commands), std::end(commands), arg) == std::end(commands);
  });
}

// Takes `count` entries from `at` on out of `args`, the entries behind them moving up.
void TakeOut(std::span<char*>& args, std::span<char*>::iterator at, std::size_t count) {
  std::copy(at + static_cast<std::ptrdiff_t>(count), args.end(), at);
  args = args.first(args.size() - count);
}

// Takes the first option that `isOption` names out of `args`: whether it stood there.
template <bool isOption(std::string_view)>
bool TakeFlag(std::span<char*>& args) {
  const auto option = FindOption<isOption>(args);
  if (option == args.end()) return false;
  TakeOut(args, option, 1);
  return true;
}

// Takes the first option that `isOption` names and its value out of `args`, the entries behind
// them moving up by two; when the option is the last argument, fails saying that the value
// (`what`) is missing.
template <bool isOption(std::string_view)>
std::optional<std::string_view> TakeOption(std::span<char*>& args, std::string_view what,
                                           std::string_view note = {}) {
  const auto option = FindOption<isOption>(args);
  if (option == args.end()) return {};
  if (option + 1 == args.end()) Fail({"Missing ", what, " after ", *option, note});
  const std::string_view value = option[1];
  TakeOut(args, option, 2);
  return value;
}

// The release that the first "--game" names, taken out of `args`.
std::optional<ReleaseChoice> TakeGameRelease(std::span<char*>& args) {
  const std::optional<std::string_view> release =
      TakeOption<IsReleaseOption>(args, "release", game::KnownReleases);
  if (!release) return {};
  const std::optional<ReleaseChoice> choice = ReadReleaseChoice(*release);
  if (!choice) Fail({"Unknown game release: ", game::PrintableText(*release), game::KnownReleases});
  return choice;
}

constexpr const char* ReleaseVariable = "MCRECIPE_GAME";

void EnterDirectory(FileSystem& files, const std::string& workingDir) {
  if (const int error = files.ChangeDirectory(workingDir)) {
    Fail({"Failed to change directory to ", workingDir, ": ",
          ErrorText("chdir", workingDir, error)});
  }
}

// The options of the recipe itself, in the fixed order of TakeOptions.
void TakeRecipeOptions(std::span<char*>& args, LineOptions& options) {
  options.book.group = TakeOption<IsGroupOption>(args, "group");
  options.book.category = TakeOption<IsCategoryOption>(args, "category");
  options.book.noNotification = TakeFlag<IsNoNotificationOption>(args);
  options.kind.components = TakeOption<IsComponentsOption>(args, "components");
  options.kind.experience = TakeOption<IsExperienceOption>(args, "experience");
  options.kind.cookingTime = TakeOption<IsCookingTimeOption>(args, "cooking time");
  options.kind.inputPotion = TakeOption<IsInputPotionOption>(args, "input potion");
}

void PrintHelp() {
  PrintLine({"No valid flag provided. Use '--create' or '--delete' for recipe operations."});
  PrintLine(
      {"You can also use '--dir <directory>' or '--directory <directory>' to set the working "
       "directory."});
}

// What packagers' tools and smoke tests ask of every program: its name and version, and a usage.
void PrintVersion() { PrintLine({"mcrecipe ", MCRECIPE_VERSION}); }

// The forms of a command line, one a line of src/cli/usage.txt.
constexpr std::string_view UsageForms[] = {
#include "cli/usage.inc"
};

// The forms one under another, after "Usage: ".
void PrintUsage() {
  std::string_view lead = "Usage: ";
  for (const std::string_view form : UsageForms) {
    PrintLine({lead, form});
    lead = "       ";
  }
}

}  // namespace

// Each option is taken in this order, so that an option's value is never taken for another
// option that comes later here.
void CreateMissingDirectory(FileSystem& files, const std::string& path) {
  if (files.KindOf(files.QueryStatus(path)) != ErrorKind::Missing) return;
  std::string failedPath;
  if (const int error = files.MakeDirectories(path, NewDirectoryMode, failedPath)) {
    Fail({"Failed to create directory ", path, ": ", ErrorText("mkdir", failedPath, error)});
  }
}

LineOptions TakeOptions(std::span<char*>& args) {
  LineOptions options;
  options.release = TakeGameRelease(args);
  options.workingDir = TakeOption<IsDirectoryOption>(args, "directory");
  options.recipeName = TakeOption<IsNameOption>(args, "recipe name");
  options.noClobber = TakeFlag<IsNoClobberOption>(args);
  if (HoldsOptionWords(args)) TakeRecipeOptions(args, options);
  return options;
}

std::optional<ReleaseChoice> ReleaseOfEnvironment(std::string& release) {
  release = EnvironmentVariable(ReleaseVariable);
  if (release.empty()) return {};
  const std::optional<ReleaseChoice> choice = ReadReleaseChoice(release);
  if (!choice) {
    Fail({"Unknown game release in ", ReleaseVariable, ": ", game::PrintableText(release),
          game::KnownReleases});
  }
  return choice;
}

CreateOptions CreateOptionsOf(const LineOptions& line, const CreateOptions& outer) {
  const auto either = [](const std::optional<std::string_view>& own,
                         const std::optional<std::string_view>& batch) {
    return own ? own : batch;
  };
  return {.release = line.release.value_or(outer.release),
          .recipeName = either(line.recipeName, outer.recipeName),
          .noClobber = line.noClobber || outer.noClobber,
          .book = {.group = either(line.book.group, outer.book.group),
                   .category = either(line.book.category, outer.book.category),
                   .noNotification = line.book.noNotification || outer.book.noNotification},
          .kind = {.components = either(line.kind.components, outer.kind.components),
                   .experience = either(line.kind.experience, outer.kind.experience),
                   .cookingTime = either(line.kind.cookingTime, outer.kind.cookingTime),
                   .inputPotion = either(line.kind.inputPotion, outer.kind.inputPotion)},
          .folder = outer.folder};
}

void EnterWorkingDirectory(FileSystem& files, const std::optional<std::string_view>& workingDir) {
  const std::string path(workingDir.value_or("."));
  if (workingDir) CreateMissingDirectory(files, path);
  EnterDirectory(files, path);
}

Command ReadCommand(FileSystem& files, std::span<char* const> args, const CreateOptions& options) {
  if (args.size() < 2 || !std::string_view(args[1]).starts_with("--")) return HelpRequest{};
  const std::string_view command = args[1];
  if (command == "--version") return HelpRequest{HelpRequest::Version};
  if (command == "--help") return HelpRequest{HelpRequest::Usage};
  if (command == "--create") return ReadCreateRequest(files, args, options);
  if (command == "--delete") {
    if (args.size() < 3) Fail({"Usage: --delete <filename>"});
    return DeleteRequest{args[2]};
  }
  if (command == "--batch") {
    if (args.size() < 3) Fail({"Usage: --batch <file>"});
    return BatchRequest{args[2], options};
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
