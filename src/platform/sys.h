// The system calls the tool stands on, and the one way it reports and ends. One implementation
// per platform; nothing above this header knows which one it runs on.
//
// Every wrapper returns 0 on success or the platform's error number for the failure, so the
// caller decides what a failure means where it meets it; a call interrupted by a signal is
// repeated.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "text/text_buffer.h"

namespace mcrecipe::platform {

enum ExitStatus : int { ExitSuccess = 0, ExitFailure = 1 };

/// The arguments as UTF-8 texts, entry 0 the invocation name. Called once, at the start, with
/// what `main` received.
std::span<char*> Arguments(int argc, char** argv);

/// The value of the environment variable `name` as UTF-8 text; empty where it is unset.
std::string EnvironmentVariable(const char* name);

/// Writes the parts and a line feed to standard output as one write request, continued while the
/// kernel takes less than all of it. A failing standard output is not reported: it must not change
/// what happens to files or the exit status.
void PrintLine(std::initializer_list<std::string_view> parts);

/// The same for a line built in a buffer, which gets its line feed in place.
void PrintLine(text::TextBuffer line);

/// Writes `text`, which ends in its own line feed, to standard output as PrintLine writes a line:
/// a document of many lines that a pipe must get whole. It is what the run was for (--print,
/// --list), so a write that fails ends the run with ExitFailure, after one line that says why for
/// the case that the output still takes one.
void PrintText(std::string_view text);

/// The same as PrintLine, on standard error: for a warning that must not mix with what a script
/// reads from standard output.
void PrintWarning(std::initializer_list<std::string_view> parts);

/// Ends the process at once; nothing registered for clean-up runs.
[[noreturn]] void Exit(ExitStatus status);

/// Prints one line made of the parts and ends the process with ExitFailure. While a
/// FailurePrefix lives, the line begins with its text.
[[noreturn]] void Fail(std::initializer_list<std::string_view> parts);

/// Names, in every failure message, the place of the input that the process is at: the batch
/// command sets "FILE:LINE: " for the line it checks or runs. The text must stay valid until it is
/// set again or the prefix ends; when the prefix ends, messages are as they were before it began.
class FailurePrefix {
 public:
  FailurePrefix();
  FailurePrefix(const FailurePrefix&) = delete;
  FailurePrefix& operator=(const FailurePrefix&) = delete;
  ~FailurePrefix();
  void Set(std::string_view prefix);

 private:
  std::string_view outer_;  // the prefix in force when this one began
};

/// The platform error text: "OPERATION PATH: REASON", e.g. "mkdir out: permission denied".
std::string ErrorText(std::string_view operation, std::string_view path, int error);

/// Makes a write to a closed pipe, or past the file-size limit, fail with its error instead of
/// ending the process: the recipe file must still be written, or its failure reported.
void IgnoreWriteSignals();

}  // namespace mcrecipe::platform
