#include "cli/batch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/batch_line.h"
#include "game/resource_location.h"
#include "platform/sys.h"
#include "text/path.h"
#include "text/text.h"

namespace mcrecipe {
namespace {

using namespace platform;
using namespace text;

// A line read and tested, ready to be carried out. Its texts are views of the batch's bytes.
using LineCommand = std::variant<CreateRequest, DeleteRequest, CheckRequest, UpgradeRequest>;
struct CheckedLine {
  std::size_t number;
  std::optional<std::string_view> workingDir;
  LineCommand command;
};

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

// Help and lists tell how to use the tool; a batch line says what to write or delete.
constexpr std::string_view NoCommand = "No command on the line. Use '--create' or '--delete'.";

// What a line may do: a create, whose recipe must name a file before anything is done, or a
// delete.
LineCommand LineCommandOf(Command&& command) {
  const auto refused = [](std::string_view message) -> LineCommand { Fail({message}); };
  return std::visit(
      Overloaded{[&](HelpRequest&&) { return refused(NoCommand); },
                 [&](ListRequest&&) { return refused(NoCommand); },
                 [&](BatchRequest&&) { return refused("--batch cannot stand on a batch line"); },
                 [&](CreateRequest&& create) -> LineCommand {
                   if (create.options.output.print) {
                     return refused("--print cannot stand on a batch line");
                   }
                   RecipeFileOf(create);
                   return std::move(create);
                 },
                 [](DeleteRequest&& deletion) -> LineCommand { return deletion; },
                 [](CheckRequest&& check) -> LineCommand { return check; },
                 [](UpgradeRequest&& upgrade) -> LineCommand { return upgrade; }},
      std::move(command));
}

CheckedLine CheckLine(FileSystem& files, std::size_t number, std::span<char*> args,
                      const CreateOptions& batch) {
  const LineOptions options = TakeOptions(args);
  CreateOptions lineOptions = CreateOptionsOf(options, batch);
  lineOptions.folder = options.workingDir.value_or("");
  return {number, options.workingDir, LineCommandOf(ReadCommand(files, args, lineOptions))};
}

std::vector<CheckedLine> CheckLines(FileSystem& files, std::string_view file, std::string& bytes,
                                    char* invocation, const CreateOptions& batch) {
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
    if (args.size() > 1) lines.push_back(CheckLine(files, number, args, batch));
    begin = lineEnd + 1;
  }
  return lines;
}

bool LeavesItsDirectory(const CheckedLine& line) { return line.workingDir.has_value(); }

// The recipe file of a line that must not replace one, as a path from the batch's folder; none
// for any other line.
std::optional<std::string> KeptFileOf(const CheckedLine& line) {
  const auto* create = std::get_if<CreateRequest>(&line.command);
  if (create == nullptr || !create->options.noClobber) return {};
  std::string path;
  if (line.workingDir) {
    path.assign(*line.workingDir);
    path += '/';
  }
  path += RecipeFileOf(*create);
  return path;
}

// Where a file lands, alike for every spelling of its path, as the write will reach it: the
// folders that exist are the kernel's to resolve, symbolic links and ".." in them included; past
// the first that is missing, every folder is one that the write makes, so "." names nothing and
// ".." takes back the folder before it. Its one form serves both the comparison of two lines and
// the search for a file that stands there already.
struct Landing {
  FileIdentity folder;     // the innermost existing folder
  std::string rest;        // the folders made there and the file's name, each after a '/'
  std::string folderPath;  // how the existing folder is reached, ending in a separator or empty
  bool operator==(const Landing& other) const {
    return folder == other.folder && rest == other.rest;
  }
};

bool IsFolder(FileSystem& files, const std::string& prefix, FileIdentity& identity) {
  return files.Identify(prefix + ".", identity) == 0;
}

Landing LandingOf(FileSystem& files, const std::string& path) {
  Landing landing;
  std::vector<std::string_view> made;
  const std::string_view separators = files.PathSeparators();
  const std::string_view whole = path;
  // An absolute path's root is its first folder.
  landing.folderPath.assign(whole.substr(0, whole.find_first_not_of(separators)));
  IsFolder(files, landing.folderPath, landing.folder);
  ForEachComponent(whole, separators, [&](std::size_t start, std::size_t end) {
    const std::string_view name = whole.substr(start, end - start);
    if (end == whole.size() || name == ".") return;
    if (!made.empty()) {
      if (name != "..") return made.push_back(name);
      return made.pop_back();
    }
    std::string candidate = landing.folderPath;
    (candidate += name) += separators.front();
    if (IsFolder(files, candidate, landing.folder)) {
      landing.folderPath = std::move(candidate);
    } else {
      made.push_back(name);
    }
  });
  made.push_back(whole.substr(DirectoryPrefix(whole, separators).size()));
  for (const std::string_view name : made) (landing.rest += '/') += name;
  return landing;
}

// Whether something stands where the file lands. A folder still to make names nothing yet; where
// a platform cannot identify a folder, the path past it is still looked up as it is written.
bool StandsThere(FileSystem& files, const Landing& landing) {
  FileIdentity standing;
  return files.Identify(landing.folderPath + landing.rest.substr(1), standing) == 0;
}

// Before anything is written, no line that keeps existing files may meet one, nor a file that an
// earlier line writes.
void CheckKeptFiles(FileSystem& files, std::string_view file,
                    const std::vector<CheckedLine>& lines) {
  FailurePrefix prefix;
  std::string where;
  std::vector<std::pair<Landing, std::size_t>> written;  // where a file lands, and its line
  for (const CheckedLine& line : lines) {
    const std::optional<std::string> path = KeptFileOf(line);
    if (!path) continue;
    NameLine(file, line.number, where, prefix);
    Landing landing = LandingOf(files, *path);
    const auto earlier = std::find_if(written.begin(), written.end(),
                                      [&](const auto& entry) { return entry.first == landing; });
    if (earlier != written.end()) {
      Fail({"Recipe file ", game::ShownValue(*path), " is also written by line ",
            FormatInteger(static_cast<std::int64_t>(earlier->second))});
    }
    if (StandsThere(files, landing))
      Fail({"Recipe file ", game::ShownValue(*path), " already exists"});
    written.emplace_back(std::move(landing), line.number);
  }
}

}  // namespace

bool NamesBatchFile(std::span<char* const> args) {
  return args.size() > 2 && std::string_view(args[1]) == "--batch";
}

std::string ReadBatchFile(FileSystem& files, std::string_view file) {
  std::string bytes;
  const ReadFailure failure =
      file == "-" ? files.ReadStandardInput(bytes) : files.ReadWholeFile(std::string(file), bytes);
  if (failure.error != 0) {
    Fail({"Failed to read batch file ", game::ShownValue(file), ": ",
          ErrorText(failure.operation, file, failure.error)});
  }
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  return bytes;
}

void RunBatch(FileSystem& files, const BatchRequest& batch, std::string& bytes) {
  const std::string_view file = batch.file;
  char invocation[] = "mcrecipe";
  const std::vector<CheckedLine> lines = CheckLines(files, file, bytes, invocation, batch.options);
  CheckKeptFiles(files, file, lines);
  // Only a list that leaves its directory holds it: the descriptor is one more than its lines
  // alone would open.
  HeldDirectory start(files);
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
  bool found = false;
  for (const CheckedLine& line : lines) {
    NameLine(file, line.number, where, prefix);
    if (elsewhere) {
      if (const int error = start.Return()) {
        Fail({"Failed to change directory to .: ", ErrorText("chdir", ".", error)});
      }
    }
    elsewhere = LeavesItsDirectory(line);
    if (elsewhere) EnterWorkingDirectory(files, line.workingDir);
    std::visit(Overloaded{[&](const CheckRequest& check) {
                            // A check's findings fail the batch once every line has run.
                            if (RunCheck(files, check) > 0) found = true;
                          },
                          [&](const auto& command) { CarryOut(files, command); }},
               line.command);
  }
  if (found) Exit(ExitFailure);
}

}  // namespace mcrecipe
