// What the system layer does alike on every platform: the one reporter, the platform error text,
// and the walk that creates missing parent directories.
#include "platform/sys_internal.h"

#include <algorithm>
#include <memory>

#include "text/path.h"
#include "text/text.h"

namespace mcrecipe::platform {

namespace {

std::string_view failurePrefix;

// Joins the prefix, the parts and a line feed, so that `write` hands the line over in one
// request.
template <typename Write>
void WriteLine(std::string_view prefix, std::initializer_list<std::string_view> parts,
               Write write) {
  std::size_t size = 1 + prefix.size();
  for (const std::string_view part : parts) size += part.size();
  // Most lines are short; the echo line of a long item list is not.
  char shortLine[256];
  std::unique_ptr<char[]> longLine(size > sizeof shortLine ? new char[size] : nullptr);
  char* const line = longLine ? longLine.get() : shortLine;
  char* end = std::copy(prefix.begin(), prefix.end(), line);
  for (const std::string_view part : parts) end = std::copy(part.begin(), part.end(), end);
  *end = '\n';
  write(std::string_view(line, size));
}

}  // namespace

void PrintLine(std::initializer_list<std::string_view> parts) {
  WriteLine({}, parts, WriteStandardOutput);
}

void PrintWarning(std::initializer_list<std::string_view> parts) {
  WriteLine({}, parts, WriteStandardError);
}

void PrintLine(text::TextBuffer line) {
  text::Append(line, '\n');
  WriteStandardOutput(text::View(line));
}

void PrintText(std::string_view text) {
  if (const int error = WriteStandardOutput(text)) {
    Fail({"Failed to print: ", ErrorText("write", "standard output", error)});
  }
}

void Fail(std::initializer_list<std::string_view> parts) {
  WriteLine(failurePrefix, parts, WriteStandardOutput);
  Exit(ExitFailure);
}

FailurePrefix::FailurePrefix() : outer_(failurePrefix) {}

FailurePrefix::~FailurePrefix() { failurePrefix = outer_; }

void FailurePrefix::Set(std::string_view prefix) { failurePrefix = prefix; }

std::string ReasonText(int error) {
  for (const ErrorMeaning& meaning : ErrorMeanings) {
    if (meaning.error == error) return std::string(meaning.reason);
  }
  std::string text(UnnamedError);
  text += text::FormatInteger(error);
  return text;
}

std::string ErrorText(std::string_view operation, std::string_view path, int error) {
  std::string text;
  text += operation;
  text += ' ';
  text += path;
  text += ": ";
  text += ReasonText(error);
  return text;
}

std::string FileSystem::DirectoryPrefix(const std::string& path) const {
  return std::string(text::DirectoryPrefix(path, PathSeparators()));
}

std::string PlatformFileSystem::TemporaryName(const std::string& prefix, int attempt) const {
  std::string name = prefix;
  name += ".mcrecipe-";
  name += text::FormatInteger(ProcessNumber());
  if (attempt > 0) {
    name += '-';
    name += text::FormatInteger(attempt);
  }
  name += ".tmp";
  return name;
}

int FileSystem::MakeDirectories(const std::string& path, unsigned mode, std::string& failedPath) {
  if (path.empty()) {
    failedPath = path;
    return MakeDirectory(path, mode);
  }
  // Each prefix that ends a path component, from the outermost inwards; runs of separators stay
  // intact, and a trailing separator names no further directory.
  int error = 0;
  text::ForEachComponent(path, PathSeparators(), [&](std::size_t, std::size_t end) {
    if (error != 0) return;
    const std::string prefix = path.substr(0, end);
    error = MakeDirectory(prefix, mode);
    if (error == 0 || IsDirectory(prefix)) {
      error = 0;
    } else {
      failedPath = prefix;
    }
  });
  return error;
}

}  // namespace mcrecipe::platform
