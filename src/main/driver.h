// The entry into the tool: the working-directory and release options, the change into that
// directory, and the dispatch on the command.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "file/create/release.h"
#include "main/create_command.h"

namespace mcrecipe {

/// Runs one command line and ends the process. `args` is the argument list as the process received
/// it (entry 0 the invocation name); it is shortened in place, and every text that the tool keeps
/// is a view of it, so that a long list is never copied.
[[noreturn]] void RunDriver(std::span<char*> args);

// The steps of a run, which a batch takes for each of its lines.

/// The options that may stand anywhere on a command line, taken out of `args`.
struct LineOptions {
  std::optional<file::RecipeFormat> format;
  std::optional<std::string_view> workingDir;
};
LineOptions TakeOptions(std::span<char*>& args);

/// Creates the working directory where it is missing and enters it; without one, enters the
/// current directory, which tests that it can be entered.
void EnterWorkingDirectory(const std::optional<std::string_view>& workingDir);

/// No command, "--help" or "--version": the lines that tell how to use the tool.
struct HelpRequest {
  enum Text { Flags, Usage, Version } text = Flags;
};
struct DeleteRequest {
  std::string_view name;
};
struct BatchRequest {
  std::string_view file;
};
using Command = std::variant<HelpRequest, CreateRequest, DeleteRequest, BatchRequest>;

/// Reads and tests the command of `args` (options taken out); a bad one prints its message and
/// ends the process with ExitFailure. Nothing is printed or touched otherwise.
Command ReadCommand(std::span<char* const> args, const std::optional<file::RecipeFormat>& format);

/// Carries out a command other than a batch and returns; a failure ends the process.
void CarryOut(const Command& command);

}  // namespace mcrecipe
