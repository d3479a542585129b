// A file system that answers from a script and keeps a log of the calls it was given: how the
// decisions above the system layer are tried against answers that only some platforms or file
// systems give. Beneath the script it keeps the files themselves, so that a test can say what each
// name holds once a run is over, and it notes every call that a real file system would let pass
// but that leaves a reader, a rival run or a signal a moment to see something wrong.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <ostream>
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
  Busy,
  CrossDevice,  // a name given in another folder than the file's own
  Invalid,      // a length cut or claimed where there is none, as on a device
};

// What a name holds once a run is over.
struct StoredFile {
  std::string text;
  unsigned mode = 0;
  bool original = false;  // the very file that a name held before the run, not a new one
  bool operator==(const StoredFile&) const = default;
};

inline void PrintTo(const StoredFile& file, std::ostream* os) {
  *os << '"' << file.text << "\" 0" << std::oct << file.mode << std::dec
      << (file.original ? " original" : " new");
}

enum class FileKind { Regular, Device, MountPoint };

// A file system that answers from a script and keeps a log of the calls it was given.
class ScriptedFileSystem final : public FileSystem {
 public:
  // The answer of the n-th call of a primitive (counted from 0), by name; where none is given,
  // what the files beneath answer.
  std::map<std::string, std::vector<int>> errors;
  // Before the n-th call of Inspect or Identify (counted from 0), another run renames a whole
  // file of its own ("theirs", 0644) over the name that the call is about.
  std::map<std::string, std::vector<std::size_t>> renamedOverBefore;
  std::string resolvedPath;  // where OpenExisting says the file really is
  bool keepsNames = false;   // an append-only folder: nothing in it is renamed over or removed
  std::vector<std::string> log;
  // What a run did that a real file system allows but that someone could see go wrong.
  std::vector<std::string> violations;
  std::string currentDirectory;              // as CurrentDirectory tells it
  std::map<std::string, std::string> texts;  // what ReadWholeFile reads, by path
  std::string standardInput;                 // what ReadStandardInput reads
  // What ListDirectory lists, by folder; a folder not named here is missing.
  std::map<std::string, std::vector<platform::DirectoryEntry>> folders;
  // Where ResolvePath says a path leads; a path not named here is itself.
  std::map<std::string, std::string> resolved;

  // The files that names hold before the run.
  void Put(const std::string& name, std::string text, unsigned mode,
           FileKind kind = FileKind::Regular) {
    names_[name] = nodes_.size();
    nodes_.push_back({std::move(text), mode, Folder(name), kind, true, false});
  }
  void Link(const std::string& existing, const std::string& name) {
    names_[name] = names_.at(existing);
  }

  std::map<std::string, StoredFile> Files() const {
    std::map<std::string, StoredFile> files;
    for (const auto& [name, node] : names_) {
      files[name] = {nodes_[node].text, nodes_[node].mode, nodes_[node].original};
    }
    return files;
  }
  std::size_t OpenFiles() const { return open_.size(); }
  bool Guarded() const { return !guarded_.empty(); }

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
    if (const int error = Answer("open " + path, "OpenExisting")) return error;
    const auto named = names_.find(path);
    if (named == names_.end()) return Missing;
    return Opened(1, named->second, path, file);
  }
  int Lock(FileHandle file) override {
    if (const int error = Answer("lock " + std::to_string(file), "Lock")) return error;
    if (Opening* opening = Find(file)) opening->locked = true;
    return 0;
  }
  int Reserve(FileHandle file, std::uint64_t size) override {
    if (const int error =
            Answer("reserve " + std::to_string(file) + " " + std::to_string(size), "Reserve")) {
      return error;
    }
    Opening* opening = Find(file);
    if (opening == nullptr) return Broken;
    if (nodes_[opening->node].kind == FileKind::Device) return Invalid;
    opening->reserved = true;
    return 0;
  }
  int CarryFlags(FileHandle from, FileHandle to) override {
    if (const int error = Answer("carry flags", "CarryFlags")) return error;
    const Opening* target = Find(to);
    if (Find(from) == nullptr || target == nullptr) return Broken;
    // A file system honours these only on a file that holds nothing yet.
    if (!nodes_[target->node].text.empty()) violations.push_back("flags carried to a written file");
    return 0;
  }
  // The temporary file that an interrupt would remove, or wait for, until it is gone.
  void GuardTemporary(const std::string& name) override {
    log.push_back("guard " + name);
    guarded_ = name;
  }
  void TemporaryGone() override {
    log.push_back("gone");
    if (guarded_.empty()) violations.push_back("gone without a guard");
    guarded_.clear();
    CheckTemporariesHeld("guard ended");
  }
  int Inspect(FileHandle file, FileFacts& out) override {
    if (const Opening* opening = Find(file); opening != nullptr && !opening->path.empty()) {
      RenameOverBefore("Inspect", opening->path);
    }
    if (const int error = Answer("inspect " + std::to_string(file), "Inspect")) return error;
    const Opening* opening = Find(file);
    if (opening == nullptr) return Broken;
    const Node& node = nodes_[opening->node];
    out = {.regular = node.kind != FileKind::Device,
           .links = LinksOf(opening->node),
           .mountPoint = node.kind == FileKind::MountPoint,
           .identity = IdentityOf(opening->node),
           .permissions = node.mode};
    return 0;
  }
  int Identify(const std::string& path, FileIdentity& identity) override {
    RenameOverBefore("Identify", path);
    if (const int error = Answer("identify " + path, "Identify")) return error;
    const auto named = names_.find(path);
    if (named == names_.end()) return Missing;
    identity = IdentityOf(named->second);
    return 0;
  }
  bool AllowsRenames(const std::string& prefix) override {
    return Answer(prefix.empty() ? "allows renames" : "allows renames " + prefix,
                  "AllowsRenames") == 0 &&
           !keepsNames;
  }
  int CreateUnnamed(const std::string& prefix, unsigned mode, FileHandle& file) override {
    if (const int error = Answer("unnamed " + prefix + " " + Octal(mode), "CreateUnnamed")) {
      return error;
    }
    return Opened(2, Made(prefix, mode), "", file);
  }
  int Name(FileHandle file, const std::string& name) override {
    if (const int error = Answer("name " + name, "Name")) return error;
    const Opening* opening = Find(file);
    if (opening == nullptr) return Broken;
    if (names_.contains(name)) return Exists;
    if (Folder(name) != nodes_[opening->node].folder) return CrossDevice;
    names_[name] = opening->node;
    CheckTemporariesHeld("named " + name);
    return 0;
  }
  int CreateNamed(const std::string& name, unsigned mode, FileHandle& file) override {
    if (const int error = Answer("named " + name + " " + Octal(mode), "CreateNamed")) return error;
    if (names_.contains(name)) return Exists;
    const std::size_t node = Made(Folder(name), mode);
    names_[name] = node;
    CheckTemporariesHeld("made " + name);
    return Opened(2, node, name, file);
  }
  int Write(FileHandle file, std::string_view text) override {
    if (const int error = Answer("write " + std::to_string(file), "Write")) return error;
    Opening* opening = Find(file);
    if (opening == nullptr) return Broken;
    std::string& held = nodes_[opening->node].text;
    held.resize(std::max(held.size(), opening->position + text.size()));
    held.replace(opening->position, text.size(), text);
    opening->position += text.size();
    return 0;
  }
  int Truncate(FileHandle file) override {
    if (const int error = Answer("truncate " + std::to_string(file), "Truncate")) return error;
    Opening* opening = Find(file);
    if (opening == nullptr) return Broken;
    if (nodes_[opening->node].kind == FileKind::Device) return Invalid;
    // A rival run could cut it too, or a full disk leave it empty.
    if (!opening->locked) violations.push_back("cut unlocked");
    if (!opening->reserved) violations.push_back("cut before its room was reserved");
    nodes_[opening->node].text.clear();
    opening->position = 0;
    return 0;
  }
  int CarryMetadata(FileHandle from, const FileFacts&, FileHandle to) override {
    if (const int error = Answer("carry", "CarryMetadata")) return error;
    const Opening* source = Find(from);
    const Opening* target = Find(to);
    if (source == nullptr || target == nullptr) return Broken;
    nodes_[target->node].mode = nodes_[source->node].mode;
    return 0;
  }
  // Closed even when it fails, as Linux closes a descriptor.
  int Close(FileHandle file) override {
    const int error = Answer("close " + std::to_string(file), "Close");
    if (open_.erase(file) == 0) violations.push_back("closed a file not open");
    return error;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (const int error = Answer("rename " + from + " " + to, "Rename")) return error;
    const auto named = names_.find(from);
    if (named == names_.end()) return Missing;
    if (keepsNames) return Refused;
    if (Folder(from) != Folder(to)) return CrossDevice;
    if (const auto over = names_.find(to);
        over != names_.end() && nodes_[over->second].kind == FileKind::MountPoint) {
      return Busy;
    }
    const std::size_t node = named->second;
    names_.erase(named);
    names_[to] = node;
    return 0;
  }
  int RenameNew(const std::string& from, const std::string& to) override {
    if (const int error = Answer("rename new " + from + " " + to, "RenameNew")) return error;
    if (names_.contains(to)) return Exists;
    const auto named = names_.find(from);
    if (named == names_.end()) return Missing;
    const std::size_t node = named->second;
    names_.erase(named);
    names_[to] = node;
    return 0;
  }
  int Remove(const std::string& name) override {
    if (const int error = Answer("remove " + name, "Remove")) return error;
    if (keepsNames) return Refused;
    return names_.erase(name) == 0 ? Missing : 0;
  }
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
  int ListDirectory(const std::string& path,
                    std::vector<platform::DirectoryEntry>& entries) override {
    if (const int error = Answer("list " + path, "ListDirectory")) return error;
    const auto folder = folders.find(path);
    if (folder == folders.end()) return Missing;
    entries.insert(entries.end(), folder->second.begin(), folder->second.end());
    return 0;
  }
  int ResolvePath(const std::string& path, std::string& to) override {
    if (const int error = Answer("resolve " + path, "ResolvePath")) return error;
    const auto link = resolved.find(path);
    to = link == resolved.end() ? path : link->second;
    return 0;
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
  platform::ReadFailure ReadRegularFile(const std::string& path, std::string& bytes) override {
    return ReadWholeFile(path, bytes);
  }
  platform::ReadFailure ReadStandardInput(std::string& bytes) override {
    const int error = Answer("read standard input", "ReadStandardInput");
    if (error == 0) bytes = standardInput;
    return {"read", error};
  }

 private:
  struct Node {
    std::string text;
    unsigned mode;
    std::string folder;  // where it was made: a name elsewhere is on another device
    FileKind kind;
    bool original;
    bool ours;  // made by the run
  };
  struct Opening {
    std::size_t node;
    std::string path;  // as it was opened; empty for a file made without a name
    std::size_t position = 0;
    bool locked = false;
    bool reserved = false;
  };

  static std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }
  static FileIdentity IdentityOf(std::size_t node) { return {1, node + 1}; }
  std::uint64_t LinksOf(std::size_t node) const {
    return static_cast<std::uint64_t>(std::count_if(
        names_.begin(), names_.end(), [&](const auto& name) { return name.second == node; }));
  }
  static std::string Octal(unsigned mode) {
    std::ostringstream text;
    text << '0' << std::oct << mode;
    return text.str();
  }

  Opening* Find(FileHandle file) {
    const auto opening = open_.find(file);
    return opening == open_.end() ? nullptr : &opening->second;
  }
  // A primitive that opens gives its handle only when it succeeds.
  int Opened(FileHandle handle, std::size_t node, const std::string& path, FileHandle& file) {
    if (!open_.try_emplace(handle, Opening{node, path}).second) {
      violations.push_back("opened " + std::to_string(handle) + " while it was open");
    }
    file = handle;
    return 0;
  }
  std::size_t Made(const std::string& folder, unsigned mode) {
    nodes_.push_back({"", mode, folder, FileKind::Regular, false, true});
    return nodes_.size() - 1;
  }
  void RenameOverBefore(const std::string& primitive, const std::string& path) {
    const std::vector<std::size_t>& calls = renamedOverBefore[primitive];
    if (std::find(calls.begin(), calls.end(), calls_[primitive]) == calls.end()) return;
    names_[path] = nodes_.size();
    nodes_.push_back({"theirs", 0644, Folder(path), FileKind::Regular, false, false});
  }
  // A temporary file of the run's own that has a name while no guard is set is left behind by
  // an interrupt.
  void CheckTemporariesHeld(const std::string& when) {
    if (!guarded_.empty()) return;
    for (const auto& [name, node] : names_) {
      if (nodes_[node].ours && name.find("TMP") != std::string::npos) {
        violations.push_back(when + " with " + name + " named and unguarded");
      }
    }
  }
  int Answer(const std::string& entry, const std::string& primitive) {
    log.push_back(entry);
    const std::vector<int>& script = errors[primitive];
    const std::size_t call = calls_[primitive]++;
    return call < script.size() ? script[call] : 0;
  }

  std::map<std::string, std::size_t> calls_;
  std::vector<Node> nodes_;
  std::map<std::string, std::size_t> names_;
  std::map<FileHandle, Opening> open_;
  std::string guarded_;  // the temporary file's name while it is guarded
};

}  // namespace mcrecipe::scripted
