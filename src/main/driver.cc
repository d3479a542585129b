#include "main/driver.h"

#include <algorithm>
#include <optional>
#include <string>

#include "file/create/release.h"
#include "file/delete/delete.h"
#include "main/batch.h"
#include "platform/file_system.h"
#include "platform/sys.h"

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
std::optional<file::RecipeFormat> TakeGameRelease(std::span<char*>& args) {
  const std::optional<std::string_view> release =
      TakeOption<IsReleaseOption>(args, "release", file::KnownReleases);
  if (!release) return {};
  const std::optional<file::RecipeFormat> format = file::FormatOfRelease(*release);
  if (!format) Fail({"Unknown game release: ", *release, file::KnownReleases});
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

// The forms of a command line, one a line of src/main/usage.txt.
constexpr std::string_view UsageForms[] = {
#include "main/usage.inc"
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

LineOptions TakeOptions(std::span<char*>& args) {
  const std::optional<file::RecipeFormat> format = TakeGameRelease(args);
  return {format, TakeOption<IsDirectoryOption>(args, "directory")};
}

void EnterWorkingDirectory(const std::optional<std::string_view>& workingDir) {
  FileSystem& files = SystemFileSystem();
  const std::string path(workingDir.value_or("."));
  if (workingDir) CreateMissingDirectory(files, path);
  EnterDirectory(files, path);
}

Command ReadCommand(std::span<char* const> args, const std::optional<file::RecipeFormat>& format) {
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
    return BatchRequest{args[2]};
  }
  Fail({"Unknown flag: ", command});
}

void CarryOut(const Command& command) {
  if (const auto* create = std::get_if<CreateRequest>(&command)) {
    CarryOut(*create);
  } else if (const auto* deletion = std::get_if<DeleteRequest>(&command)) {
    file::DeleteRecipe(deletion->name);
  } else {
    switch (std::get<HelpRequest>(command).text) {
      case HelpRequest::Flags: return PrintHelp();
      case HelpRequest::Usage: return PrintUsage();
      case HelpRequest::Version: return PrintVersion();
    }
  }
}

void RunDriver(std::span<char*> args) {
  const LineOptions options = TakeOptions(args);
  EnterWorkingDirectory(options.workingDir);
  const Command command = ReadCommand(args, options.format);
  if (const auto* batch = std::get_if<BatchRequest>(&command)) {
    RunBatch(batch->file, options.format);
  } else {
    CarryOut(command);
  }
  Exit(ExitSuccess);
}

}  // namespace mcrecipe
