#include "cli/command.h"

#include <algorithm>
#include <string>

#include "game/release.h"
#include "game/resource_location.h"
#include "pack/upgrade.h"
#include "platform/sys.h"
#include "recipe/delete.h"

namespace mcrecipe {
namespace {

using namespace platform;

constexpr unsigned NewDirectoryMode = 0755;

// Whether the argument is `option` itself or, where `joined`, "option=VALUE": the options that
// came after --dir take their value joined to them ("--game=1.21.4"), and "--dir=out" stays an
// ordinary argument, as it always was. Compared byte by byte from the front, so that no word is
// measured whole: most words that are no option differ at their third byte.
constexpr bool Names(const char* arg, std::string_view option, bool joined = false) {
  for (std::size_t at = 0; at < option.size(); ++at) {
    if (arg[at] != option[at]) return false;  // the end of a shorter word differs too
  }
  return arg[option.size()] == '\0' || (joined && arg[option.size()] == '=');
}

bool IsDirectoryOption(const char* arg) { return Names(arg, "--dir") || Names(arg, "--directory"); }
bool IsReleaseOption(const char* arg) { return Names(arg, "--game", true); }
bool IsNameOption(const char* arg) { return Names(arg, "--name", true); }
bool IsNoClobberOption(const char* arg) { return Names(arg, "--no-clobber"); }
bool IsGroupOption(const char* arg) { return Names(arg, "--group", true); }
bool IsCategoryOption(const char* arg) { return Names(arg, "--category", true); }
bool IsNoNotificationOption(const char* arg) { return Names(arg, "--no-notification"); }
bool IsComponentsOption(const char* arg) { return Names(arg, "--components", true); }
bool IsExperienceOption(const char* arg) { return Names(arg, "--experience", true); }
bool IsCookingTimeOption(const char* arg) { return Names(arg, "--cooking-time", true); }
bool IsInputPotionOption(const char* arg) { return Names(arg, "--input-potion", true); }
bool IsQuietOption(const char* arg) { return Names(arg, "--quiet"); }
bool IsPrintOption(const char* arg) { return Names(arg, "--print"); }

// Where the option `isOption` names stands in `args`, past the invocation name; the end if nowhere.
template <bool isOption(const char*)>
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
  constexpr std::string_view commands[] = {"--create", "--delete",  "--batch",  "--check",
                                           "--help",   "--version", "--upgrade"};
  return std::any_of(args.begin() + (args.empty() ? 0 : 1), args.end(), [&](const char* arg) {
    return arg[0] == '-' && arg[1] == '-' &&
           std::none_of(std::begin(commands), std::end(commands),
                        [&](std::string_view command) { return Names(arg, command); });
  });
}

// Takes `count` entries from `at` on out of `args`, the entries behind them moving up.
void TakeOut(std::span<char*>& args, std::span<char*>::iterator at, std::size_t count) {
  std::copy(at + static_cast<std::ptrdiff_t>(count), args.end(), at);
  args = args.first(args.size() - count);
}

// Takes the first option that `isOption` names out of `args`: whether it stood there.
template <bool isOption(const char*)>
bool TakeFlag(std::span<char*>& args) {
  const auto option = FindOption<isOption>(args);
  if (option == args.end()) return false;
  TakeOut(args, option, 1);
  return true;
}

// Takes the first option that `isOption` names and its value out of `args`, the entries behind
// them moving up; when the option is the last argument, fails saying that the value (`what`) is
// missing.
template <bool isOption(const char*)>
std::optional<std::string_view> TakeOption(std::span<char*>& args, std::string_view what,
                                           std::string_view note = {}) {
  const auto option = FindOption<isOption>(args);
  if (option == args.end()) return {};
  const std::string_view word = *option;
  if (const std::size_t equals = word.find('='); equals != std::string_view::npos) {
    TakeOut(args, option, 1);
    return word.substr(equals + 1);
  }
  if (option + 1 == args.end()) Fail({"Missing ", what, " after ", word, note});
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
  if (!choice) Fail({"Unknown game release: ", game::ShownValue(*release), game::KnownReleases});
  return choice;
}

constexpr const char* ReleaseVariable = "MCRECIPE_GAME";

// The options of the recipe itself, in the fixed order of TakeOptions.
void TakeRecipeOptions(std::span<char*>& args, LineOptions& options) {
  options.book.group = TakeOption<IsGroupOption>(args, "group");
  options.book.category = TakeOption<IsCategoryOption>(args, "category");
  options.book.noNotification = TakeFlag<IsNoNotificationOption>(args);
  options.kind.components = TakeOption<IsComponentsOption>(args, "components");
  options.kind.experience = TakeOption<IsExperienceOption>(args, "experience");
  options.kind.cookingTime = TakeOption<IsCookingTimeOption>(args, "cooking time");
  options.kind.inputPotion = TakeOption<IsInputPotionOption>(args, "input potion");
  options.output.quiet = TakeFlag<IsQuietOption>(args);
  options.output.print = TakeFlag<IsPrintOption>(args);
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

// What --help adds to the forms, one a line of src/cli/help.txt: one screen that names every kind,
// option and item form.
constexpr std::string_view HelpLines[] = {
#include "cli/help.inc"
};

// The forms one under another, after "Usage: ", then the rest of the help.
void PrintUsage() {
  std::string_view lead = "Usage: ";
  for (const std::string_view form : UsageForms) {
    PrintLine({lead, form});
    lead = "       ";
  }
  for (const std::string_view line : HelpLines) PrintLine({line});
}

// The release a pack is carried to is named: "pack" would name the one it has already.
UpgradeRequest ReadUpgradeRequest(std::span<char* const> args, const ReleaseChoice& release) {
  if (args.size() < 3) Fail({"Usage: --upgrade <pack>"});
  if (release.source != ReleaseChoice::Named) {
    Fail({"--upgrade needs the release to carry the pack to: --game RELEASE or MCRECIPE_GAME",
          release.source == ReleaseChoice::Pack ? ", not pack" : ""});
  }
  return {args[2], release.name};
}

}  // namespace

// Each option is taken in this order, so that an option's value is never taken for another
// option that comes later here.
void CreateMissingDirectory(FileSystem& files, const std::string& path) {
  if (!IsMissing(files, path)) return;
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
    Fail({"Unknown game release in ", ReleaseVariable, ": ", game::ShownValue(release),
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
          .output = {.quiet = line.output.quiet || outer.output.quiet,
                     .print = line.output.print || outer.output.print},
          .folder = outer.folder};
}

bool IsMissing(FileSystem& files, const std::string& path) {
  return files.KindOf(files.QueryStatus(path)) == ErrorKind::Missing;
}

void EnterDirectory(FileSystem& files, const std::string& workingDir) {
  if (const int error = files.ChangeDirectory(workingDir)) {
    Fail({"Failed to change directory to ", workingDir, ": ",
          ErrorText("chdir", workingDir, error)});
  }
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
  if (options.output.print && (command == "--delete" || command == "--batch")) {
    Fail({"--print shows the recipe of --create; it cannot stand with ", command});
  }
  if (command == "--delete") {
    if (args.size() < 3) Fail({"Usage: --delete <filename>"});
    return DeleteRequest{args[2]};
  }
  if (command == "--check") {
    if (args.size() < 3) Fail({"Usage: --check <pack>"});
    return CheckRequest{args[2], options.release, options.folder};
  }
  if (command == "--upgrade") return ReadUpgradeRequest(args, options.release);
  if (command == "--list") return ReadListRequest(args);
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

void CarryOut(FileSystem& files, const UpgradeRequest& upgrade) {
  pack::UpgradePack(files, std::string(upgrade.pack), pack::TargetReleaseNamed(upgrade.release));
}

}  // namespace mcrecipe
