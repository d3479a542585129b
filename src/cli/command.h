// One command line read and carried out: the options that may stand anywhere on it, the command
// it names, and the carrying out of each command. The driver runs one; a batch runs many.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/create_command.h"
#include "game/format.h"
#include "platform/file_system.h"

namespace mcrecipe {

/// The options that may stand anywhere on a command line.
struct LineOptions {
  std::optional<ReleaseChoice> release;  // where the line names one
  std::optional<std::string_view> workingDir;
  std::optional<std::string_view> recipeName;
  bool noClobber = false;
  recipe::BookFields book;
  KindOptions kind;
};

/// Takes the options out of `args`, whose entry 0 is the invocation name; a bad one prints its
/// message and ends the process with ExitFailure.
LineOptions TakeOptions(std::span<char*>& args);

/// The release that the environment variable MCRECIPE_GAME names, for a command line that names
/// none; none where it is unset or empty. A bad value prints its message and ends the process
/// with ExitFailure. `release` receives the variable's text, which the choice views, so it must
/// outlive the choice.
std::optional<ReleaseChoice> ReleaseOfEnvironment(std::string& release);

/// How the line's create command writes its file: as its own options say, else as `outer` (the
/// batch's, or the tool's defaults) does.
CreateOptions CreateOptionsOf(const LineOptions& line, const CreateOptions& outer = {});

/// Creates the folder `path` and its missing parents where it does not exist; any other trouble
/// is left to what uses the folder, which reports it. A failure prints its message and ends the
/// process with ExitFailure.
void CreateMissingDirectory(platform::FileSystem& files, const std::string& path);

/// Creates the working directory where it is missing and enters it; without one, enters the
/// current directory, which tests that it can be entered.
void EnterWorkingDirectory(platform::FileSystem& files,
                           const std::optional<std::string_view>& workingDir);

/// No command, "--help" or "--version": the lines that tell how to use the tool.
struct HelpRequest {
  enum Text { Flags, Usage, Version } text = Flags;
};
struct DeleteRequest {
  std::string_view name;
};
struct BatchRequest {
  std::string_view file;
  CreateOptions options;  // for what the lines do not say themselves
};
using Command = std::variant<HelpRequest, CreateRequest, DeleteRequest, BatchRequest>;

/// Reads and tests the command of `args` (options taken out), whose file is written as `options`
/// say; a bad one prints its message and ends the process with ExitFailure. Nothing is printed or
/// changed otherwise; a data pack's releases are read through `files`.
Command ReadCommand(platform::FileSystem& files, std::span<char* const> args,
                    const CreateOptions& options);

/// Carry out one command and return; a failure ends the process. A batch is the batch's own.
void CarryOut(platform::FileSystem& files, const HelpRequest& help);
void CarryOut(platform::FileSystem& files, const DeleteRequest& deletion);

/// The visitor of std::visit that takes one function per alternative, so that an alternative
/// with no function does not compile.
template <typename... Functions>
struct Overloaded : Functions... {
  using Functions::operator()...;
};
template <typename... Functions>
Overloaded(Functions...) -> Overloaded<Functions...>;

}  // namespace mcrecipe
