#include "main/batch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "main/batch_line.h"
#include "main/driver.h"
#include "platform/sys.h"
#include "text/text.h"

namespace mcrecipe {
namespace {

using namespace platform;
using namespace text;

// A line read and tested, ready to be carried out. Its texts are views of the batch's bytes.
struct CheckedLine {
  std::size_t number;
  std::optional<std::string_view> workingDir;
  Command command;  // a create or a delete
};

// The batch's bytes, each line ended by a line feed, the last one too.
std::string ReadBatch(std::string_view file) {
  std::string bytes;
  const ReadFailure failure =
      file == "-" ? ReadStandardInput(bytes) : ReadWholeFile(std::string(file), bytes);
  if (failure.error != 0) {
    Fail({"Failed to read batch file ", file, ": ",
          ErrorText(failure.operation, file, failure.error)});
  }
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  return bytes;
}

// "FILE:LINE: ", in `where`, set as the prefix of every failure.
void NameLine(std::string_view file, std::size_t number, std::string& where,
              FailurePrefix& prefix) {
  where.assign(file);
  where += ':';
  where += FormatInteger(static_cast<std::int64_t>(number));
  where += ": ";
  prefix.Set(where);
}

// The line's words after the invocation name, as a command line of its own; none for a line to
// skip.
void SplitLine(char* begin, char* end, std::vector<char*>& args) {
  args.resize(1);
  if (end != begin && end[-1] == '\r') --end;  // a line that a Windows editor ended
  switch (SplitBatchLine(begin, end, args)) {
    case LineFault::None: return;
    case LineFault::NulByte: Fail({"Line holds a NUL byte"});
    case LineFault::OpenQuote: Fail({"Missing closing quote"});
  }
}

CheckedLine CheckLine(std::size_t number, std::span<char*> args,
                      const std::optional<file::RecipeFormat>& batchFormat) {
  const LineOptions options = TakeOptions(args);
  Command command = ReadCommand(args, options.format ? options.format : batchFormat);
  if (std::holds_alternative<HelpRequest>(command)) {
    Fail({"No command on the line. Use '--create' or '--delete'."});
  }
  if (std::holds_alternative<BatchRequest>(command)) Fail({"--batch cannot stand on a batch line"});
  if (const auto* create = std::get_if<CreateRequest>(&command)) CheckRecipeName(*create);
  return {number, options.workingDir, std::move(command)};
}

std::vector<CheckedLine> CheckLines(std::string_view file, std::string& bytes, char* invocation,
                                    const std::optional<file::RecipeFormat>& format) {
  FailurePrefix prefix;
  std::vector<CheckedLine> lines;
  std::vector<char*> args = {invocation};
  std::string where;
  char* begin = bytes.data();
  char* const end = begin + bytes.size();
  for (std::size_t number = 1; begin != end; ++number) {
    char* const lineEnd = std::find(begin, end, '\n');
    NameLine(file, number, where, prefix);
    SplitLine(begin, lineEnd, args);
    if (args.size() > 1) lines.push_back(CheckLine(number, args, format));
    begin = lineEnd + 1;
  }
  return lines;
}

bool LeavesItsDirectory(const CheckedLine& line) { return line.workingDir.has_value(); }

}  // namespace

void RunBatch(std::string_view file, const std::optional<file::RecipeFormat>& format) {
  std::string bytes = ReadBatch(file);
  char invocation[] = "mcrecipe";
  const std::vector<CheckedLine> lines = CheckLines(file, bytes, invocation, format);
  // Only a list that leaves its directory holds it: the descriptor is one more than its lines
  // alone would open.
  HeldDirectory start;
  if (std::any_of(lines.begin(), lines.end(), LeavesItsDirectory)) {
    if (const int error = start.Hold()) {
      Fail({"Failed to open working directory: ", ErrorText("open", ".", error)});
    }
  }
  FailurePrefix prefix;
  std::string where;
  // Only a line's own working directory leaves the batch's; the lines that follow it go back
  // first. A line without one has nothing to enter: a run of it alone would enter "." only to
  // test it, and the batch's own entry into its directory has tested it already.
  bool elsewhere = false;
  for (const CheckedLine& line : lines) {
    NameLine(file, line.number, where, prefix);
    if (elsewhere) {
      if (const int error = start.Return()) {
        Fail({"Failed to change directory to .: ", ErrorText("chdir", ".", error)});
      }
    }
    elsewhere = LeavesItsDirectory(line);
    if (elsewhere) EnterWorkingDirectory(line.workingDir);
    CarryOut(line.command);
  }
}

}  // namespace mcrecipe
