// A batch of the lines that the create fuzzers make, against the same lines run alone one after
// the other: the same output, the same status and the same recipe files; and a line that fails
// its check alone leaves everything as it was, its message alone printed after FILE:LINE.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli/driver.h"
#include "exit_requested.h"
#include "files.h"

namespace {

namespace fs = std::filesystem;

// Each line writes or deletes one of these, in the folder it runs in, and nothing else.
constexpr const char* Names[] = {"a", "b", "c"};
constexpr const char* Types[] = {"shaped_crafting", "SHAPELESS_CRAFTING", "shapeless"};
constexpr const char* Releases[] = {"1.13", "1.20.5", "1.21.2", "26.3", "1.12"};

std::string scratch;
fs::path startFolder;  // libFuzzer reads and writes its corpus relative to it

using Tree = std::map<std::string, std::string>;

// Input: lines separated by line feeds, each a choice byte, then words separated by NUL bytes.
struct FuzzLine {
  std::vector<std::string> words;  // the command line after the program name
  int quoting;                     // how the batch file writes the words
};

FuzzLine MakeLine(std::string_view bytes) {
  const unsigned choice = static_cast<unsigned char>(bytes[0]);
  const std::string name = Names[choice / 4 % 3];
  FuzzLine line{{}, static_cast<int>(choice / 12 % 3)};
  if (choice & 0x80) line.words = {"--game", Releases[choice / 36 % 5]};
  if (choice % 4 == 3) {
    line.words.push_back("--delete");
    if (bytes.size() == 1) return line;  // without its name
    line.words.push_back(name);
    return line;
  }
  line.words.insert(line.words.end(), {"--create", Types[choice % 4], "fuzz:" + name});
  for (std::string& word : mcrecipe::fuzz::SplitArguments(bytes.substr(1)).texts) {
    // A working directory could lead anywhere on the machine.
    if (word != "--dir" && word != "--directory") line.words.push_back(std::move(word));
  }
  return line;
}

bool WrittenBare(const std::string& word) {
  return !word.empty() && word.find_first_of(" \t'\"\r") == std::string::npos;
}

// Single quotes around everything but single quotes, which stand in double quotes.
std::string Quoted(const std::string& word, int quoting) {
  if (quoting == 0 && WrittenBare(word)) return word;
  if (quoting == 1 && word.find('"') == std::string::npos) return '"' + word + '"';
  std::string text = "'";
  for (const char c : word) text += c == '\'' ? std::string("'\"'\"'") : std::string(1, c);
  return text + "'";
}

struct Run {
  std::string printed;
  int status;
};

// Runs one command line in the current directory, as the process would.
Run RunLine(std::vector<std::string> words) {
  words.insert(words.begin(), "mcrecipe");
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  // Standard output is a file of the scratch folder, emptied for each run and read back after it.
  ::ftruncate(STDOUT_FILENO, 0);
  ::lseek(STDOUT_FILENO, 0, SEEK_SET);
  int status = -1;
  try {
    mcrecipe::RunDriver(args, mcrecipe::platform::SystemFileSystem());
  } catch (const mcrecipe::platform::ExitRequested& exit) {
    status = exit.status;
  }
  return {mcrecipe::fuzz::ReadFile(scratch + "/output"), status};
}

// The folder made anew with `tree` in it, and entered.
void Enter(const std::string& folder, const Tree& tree) {
  fs::remove_all(folder);
  fs::create_directory(folder);
  for (const auto& [name, text] : tree) std::ofstream(folder + "/" + name) << text;
  if (::chdir(folder.c_str()) != 0) std::abort();
}

Tree Read(const std::string& folder) {
  Tree tree;
  for (const auto& entry : fs::directory_iterator(folder)) {
    tree[entry.path().filename().string()] = mcrecipe::fuzz::ReadFile(entry.path());
  }
  return tree;
}

std::size_t LastLine(const std::string& printed) {
  const std::size_t end =
      printed.size() < 2 ? std::string::npos : printed.rfind('\n', printed.size() - 2);
  return end == std::string::npos ? 0 : end + 1;
}

const Tree Seed = {{"b.json", "{}\n"}};
const Tree Everything = {{"a.json", "{}\n"}, {"b.json", "{}\n"}, {"c.json", "{}\n"}};

// What the batch must print and leave: a line that fails where every file it may delete exists
// fails its check, and the batch does nothing but say so; otherwise the lines run alone in turn.
Run Expected(const std::vector<FuzzLine>& lines, Tree& after) {
  const std::string list = "../list:";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Enter(scratch + "/check", Everything);
    const Run alone = RunLine(lines[i].words);
    if (alone.status != 0) {
      after = Seed;
      return {list + std::to_string(i + 1) + ": " + alone.printed.substr(LastLine(alone.printed)),
              1};
    }
  }
  Enter(scratch + "/alone", Seed);
  Run expected{"", 0};
  for (std::size_t i = 0; i < lines.size() && expected.status == 0; ++i) {
    const Run alone = RunLine(lines[i].words);
    const std::size_t failure = alone.status == 0 ? alone.printed.size() : LastLine(alone.printed);
    expected.printed += alone.printed.substr(0, failure);
    if (alone.status != 0) {
      expected.printed += list + std::to_string(i + 1) + ": " + alone.printed.substr(failure);
      expected.status = alone.status;
    }
  }
  after = Read(scratch + "/alone");
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = mcrecipe::fuzz::MakeScratchFolder("batch");
  startFolder = fs::current_path();
  mcrecipe::fuzz::SendStandardOutputTo(scratch + "/output", O_RDWR | O_CREAT | O_TRUNC);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<FuzzLine> lines;
  std::string text;
  for (std::size_t start = 0; start < bytes.size() && lines.size() < 8;) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    if (end > start) {
      lines.push_back(MakeLine(bytes.substr(start, end - start)));
      std::string written;
      for (const std::string& word : lines.back().words) {
        written += (written.empty() ? "" : " ") + Quoted(word, lines.back().quoting);
      }
      text += written + "\n";
    }
    start = end + 1;
  }
  std::ofstream(scratch + "/list", std::ios::binary) << text;

  Tree expectedTree;
  const Run expected = Expected(lines, expectedTree);
  Enter(scratch + "/batch", Seed);
  const Run batch = RunLine({"--batch", "../list"});
  if (batch.printed != expected.printed || batch.status != expected.status) std::abort();
  if (Read(scratch + "/batch") != expectedTree) std::abort();
  fs::current_path(startFolder);
  return 0;
}
