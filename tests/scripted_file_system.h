// A file system that answers from a script and keeps a log of the calls it was given: how the
// decisions above the system layer are tried against answers that only some platforms or file
// systems give.
#pragma once

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace mcrecipe::scripted {

using platform::ErrorKind;
using platform::FileFacts;
using platform::FileHandle;
using platform::FileIdentity;
using platform::FileSystem;

// Error numbers of the fake; any platform's would do.
enum : int {
  Missing = 1,
  Exists,
  Unsupported,
  Refused,
  NotADirectory,
  MarkedForDeletion,
  Broken,
  Busy
};

// A file system that answers from a script and keeps a log of the calls it was given.
class ScriptedFileSystem final : public FileSystem {
 public:
  // The answer of the n-th call of a primitive (counted from 0), by name; 0 where none is given.
  std::map<std::string, std::vector<int>> errors;
  std::vector<FileFacts> facts = {FileFacts{.regular = true}};  // one per look, the last repeats
  FileFacts made = {.regular = true, .identity = {1, 9}};       // a new file, once it is named
  std::string resolvedPath;  // where OpenExisting says the file really is
  // What the n-th Identify finds at the name, where another file took it; else the file of the
  // look.
  std::map<std::size_t, FileIdentity> renamedOver;
  std::vector<std::string> log;
  std::string currentDirectory;              // as CurrentDirectory tells it
  std::map<std::string, std::string> texts;  // what ReadWholeFile reads, by path
  std::string standardInput;                 // what ReadStandardInput reads

  ErrorKind KindOf(int error) const override {
    switch (error) {
      case Missing: return ErrorKind::Missing;
      case Exists: return ErrorKind::Exists;
      case Unsupported: return ErrorKind::Unsupported;
      case Refused: return ErrorKind::Refused;
      case NotADirectory: return ErrorKind::NotADirectory;
      case MarkedForDeletion: return ErrorKind::MarkedForDeletion;
      default: return ErrorKind::Other;
    }
  }
  int BusyError() const override { return Busy; }
  // The separators of the platform the test runs on, so that a Windows build splits at its own.
  std::string_view PathSeparators() const override {
    return platform::SystemFileSystem().PathSeparators();
  }
  // TMP, then TMP-1, TMP-2, … : the platform's own names hold what only it knows.
  std::string TemporaryName(const std::string& prefix, int attempt) const override {
    return prefix + (attempt == 0 ? "TMP" : "TMP-" + std::to_string(attempt));
  }

  int OpenExisting(std::string& path, FileHandle& file) override {
    if (!resolvedPath.empty()) path = resolvedPath;
    return Opened(Answer("open " + path, "OpenExisting"), 1, file);
  }
  int Lock(FileHandle file) override { return Answer("lock " + std::to_string(file), "Lock"); }
  int Reserve(FileHandle file, std::uint64_t size) override {
    return Answer("reserve " + std::to_string(file) + " " + std::to_string(size), "Reserve");
  }
  int CarryFlags(FileHandle, FileHandle) override { return Answer("carry flags", "CarryFlags"); }
  void GuardTemporary(const std::string& name) override { log.push_back("guard " + name); }
  void TemporaryGone() override { log.push_back("gone"); }
  int Inspect(FileHandle file, FileFacts& out) override {
    out = file == 1 ? facts[std::min(looks_++, facts.size() - 1)] : made;
    if (file == 1) atName_ = out.identity;
    return Answer("inspect " + std::to_string(file), "Inspect");
  }
  int Identify(const std::string& path, FileIdentity& identity) override {
    const auto other = renamedOver.find(calls_["Identify"]);
    identity = other != renamedOver.end() ? other->second : atName_;
    return Answer("identify " + path, "Identify");
  }
  bool AllowsRenames(const std::string& prefix) override {
    return Answer(prefix.empty() ? "allows renames" : "allows renames " + prefix,
                  "AllowsRenames") == 0;
  }
  int CreateUnnamed(const std::string& prefix, unsigned mode, FileHandle& file) override {
    return Opened(Answer("unnamed " + prefix + " " + Octal(mode), "CreateUnnamed"), 2, file);
  }
  int Name(FileHandle, const std::string& name) override {
    const int error = Answer("name " + name, "Name");
    if (error == 0 && name.find("TMP") == std::string::npos) atName_ = made.identity;
    return error;
  }
  int CreateNamed(const std::string& name, unsigned mode, FileHandle& file) override {
    return Opened(Answer("named " + name + " " + Octal(mode), "CreateNamed"), 2, file);
  }
  int Write(FileHandle file, std::string_view) override {
    return Answer("write " + std::to_string(file), "Write");
  }
  int Truncate(FileHandle file) override {
    return Answer("truncate " + std::to_string(file), "Truncate");
  }
  int CarryMetadata(FileHandle, const FileFacts&, FileHandle) override {
    return Answer("carry", "CarryMetadata");
  }
  int Close(FileHandle file) override { return Answer("close " + std::to_string(file), "Close"); }
  int Rename(const std::string& from, const std::string& to) override {
    return Answer("rename " + from + " " + to, "Rename");
  }
  int RenameNew(const std::string& from, const std::string& to) override {
    return Answer("rename new " + from + " " + to, "RenameNew");
  }
  int Remove(const std::string& name) override { return Answer("remove " + name, "Remove"); }
  int Unlink(const std::string& path) override { return Answer("unlink " + path, "Unlink"); }
  int RemoveEmptyDirectory(const std::string& path) override {
    return Answer("rmdir " + path, "RemoveEmptyDirectory");
  }
  int QueryStatus(const std::string& path) override {
    return Answer("status " + path, "QueryStatus");
  }
  int MakeDirectory(const std::string& path, unsigned mode) override {
    return Answer("mkdir " + path + " " + Octal(mode), "MakeDirectory");
  }
  // A folder unless the script gives an error.
  bool IsDirectory(const std::string& path) override {
    return Answer("is directory " + path, "IsDirectory") == 0;
  }
  int ChangeDirectory(const std::string& path) override {
    return Answer("chdir " + path, "ChangeDirectory");
  }
  std::string CurrentDirectory() override {
    log.push_back("getcwd");
    return currentDirectory;
  }
  int HoldDirectory(platform::DirectoryHandle& held) override {
    const int error = Answer("hold directory", "HoldDirectory");
    if (error == 0) held = 3;
    return error;
  }
  int ReturnToDirectory(platform::DirectoryHandle held) override {
    return Answer("return to directory " + std::to_string(held), "ReturnToDirectory");
  }
  void ReleaseDirectory(platform::DirectoryHandle held) override {
    log.push_back("release directory " + std::to_string(held));
  }
  platform::ReadFailure ReadWholeFile(const std::string& path, std::string& bytes) override {
    const int error = Answer("read " + path, "ReadWholeFile");
    if (error == 0) bytes = texts[path];
    return {"read", error};
  }
  platform::ReadFailure ReadStandardInput(std::string& bytes) override {
    const int error = Answer("read standard input", "ReadStandardInput");
    if (error == 0) bytes = standardInput;
    return {"read", error};
  }

 private:
  // A primitive that opens gives its handle only when it succeeds.
  static int Opened(int error, FileHandle handle, FileHandle& file) {
    if (error == 0) file = handle;
    return error;
  }
  static std::string Octal(unsigned mode) {
    std::ostringstream text;
    text << '0' << std::oct << mode;
    return text.str();
  }
  int Answer(const std::string& entry, const std::string& primitive) {
    log.push_back(entry);
    const std::vector<int>& script = errors[primitive];
    const std::size_t call = calls_[primitive]++;
    return call < script.size() ? script[call] : 0;
  }
  std::map<std::string, std::size_t> calls_;
  std::size_t looks_ = 0;
  FileIdentity atName_;  // of the file that the recipe's name holds
};

}  // namespace mcrecipe::scripted
