#include "platform/replace.h"

#include <utility>

#include "platform/sys_internal.h"

namespace mcrecipe::platform {
namespace {

// How often the file is taken again because another run renamed its own file over it meanwhile.
// The last look replaces even a file renamed away: losing races to runs that replaced the file is
// no failure, and only a file written in place that keeps being renamed away is busy.
constexpr int MaxLooks = 8;
constexpr int MaxTemporaryNames = 100;
// A temporary file that will take an existing file's place is its owner's alone until it is
// whole and has that file's rights.
constexpr unsigned PrivateMode = 0600;

// A file that a primitive may open, closed on every way out unless closed on purpose first.
struct OpenFile {
  explicit OpenFile(FileSystem& fileSystem) : files(fileSystem) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (handle != NoFile) files.Close(handle);
  }
  int Close() {
    const FileHandle closing = std::exchange(handle, NoFile);
    return files.Close(closing);
  }

  FileSystem& files;
  FileHandle handle = NoFile;
};

// The signals that end the process wait while this is held, so that a temporary file declared
// after it is removed before one can end the run.
struct EndSignalsHeld {
  explicit EndSignalsHeld(FileSystem& fileSystem) : files(fileSystem) {}
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;
  ~EndSignalsHeld() {
    if (held) files.ReleaseEndSignals();
  }
  void Hold() {
    files.HoldEndSignals();
    held = true;
  }

  FileSystem& files;
  bool held = false;
};

// A temporary file, removed on every way out unless it has been committed.
struct Temporary : OpenFile {
  using OpenFile::OpenFile;
  ~Temporary() {
    if (handle != NoFile) Close();
    if (!name.empty() && StillOurs()) files.Remove(name);
  }
  void Committed() { name.clear(); }

  // A new file named as the recipe may have been replaced by another run's whole recipe since.
  bool StillOurs() {
    if (!shared) return true;
    FileIdentity now;
    return files.Identify(name, now) == 0 && now == identity;
  }

  std::string name;  // empty while it has none
  bool shared = false;
  FileIdentity identity;  // where the name is shared; none that a file has, if it is unknown
};

// What one try came to: done (or failed for good), or one of two ways on.
struct Outcome {
  enum Next { Finished, LookAgain, WriteInPlace } next = Finished;
  ReplaceFailure failure = {};
};

Outcome Finished(ReplaceStep step = ReplaceStep::None, int error = 0) {
  return {Outcome::Finished, {step, error}};
}
constexpr Outcome LookAgain{Outcome::LookAgain};
constexpr Outcome InPlace{Outcome::WriteInPlace};

// What one run has learnt of the platform, so that it does not ask twice.
struct Session {
  FileSystem& files;
  bool unnamedFiles = true;
};

// The existing file, opened: where it is and what it is.
struct Existing {
  const std::string& path;
  OpenFile& file;
  const FileFacts& facts;
};

// How an existing file gets its new text.
enum class Decision { Replace, WriteInPlace, TakeAgain };

Decision Decide(FileSystem& files, const Existing& existing, bool lastLook) {
  const FileFacts& facts = existing.facts;
  // Another run's file took the name between the open and now: a text written into this one
  // would go nowhere, but a rename over the name still reaches the readers.
  if (facts.links == 0 && !lastLook) return Decision::TakeAgain;
  // Replacing these would change what their other names, or the device behind them, see; or
  // their name cannot be given to another file.
  if (!facts.regular || facts.links > 1 || facts.mountPoint) return Decision::WriteInPlace;
  if (!files.AllowsRenames(DirectoryPrefix(existing.path))) return Decision::WriteInPlace;
  return Decision::Replace;
}

bool StillNamed(FileSystem& files, const Existing& existing) {
  FileIdentity now;
  return files.Identify(existing.path, now) == 0 && now == existing.facts.identity;
}

Outcome WriteInPlace(FileSystem& files, const Existing& existing, std::string_view text) {
  const FileHandle file = existing.file.handle;
  // Two runs that both cut the file before either writes would leave the longer text's tail.
  if (const int error = files.Lock(file)) return Finished(ReplaceStep::Lock, error);
  if (!StillNamed(files, existing)) return LookAgain;
  // A device or a pipe has no length to cut.
  if (existing.facts.regular) {
    if (const int error = files.Reserve(file, text.size())) {
      return Finished(ReplaceStep::Reserve, error);
    }
    if (const int error = files.Truncate(file)) return Finished(ReplaceStep::Truncate, error);
  }
  if (const int error = files.Write(file, text)) return Finished(ReplaceStep::Write, error);
  // Renamed away while being written: the text reached no one who reads the name.
  if (!StillNamed(files, existing)) return LookAgain;
  if (const int error = existing.file.Close()) return Finished(ReplaceStep::Close, error);
  return Finished();
}

// Gives `temp` the first free name of this process's temporary files; `take` fails with Exists
// where a run that was killed left a file of that name.
template <typename Take>
int TakeTemporaryName(FileSystem& files, const std::string& prefix, Temporary& temp, Take take) {
  int error = 0;
  for (int attempt = 0; attempt < MaxTemporaryNames; ++attempt) {
    std::string name = TemporaryName(prefix, attempt);
    error = take(name);
    if (error == 0) {
      temp.name = std::move(name);
      return 0;
    }
    if (files.KindOf(error) != ErrorKind::Exists) return error;
  }
  return error;
}

// An unnamed file, where the platform has them; afterwards the session knows whether it has.
int CreateUnnamed(Session& session, const std::string& prefix, unsigned mode, Temporary& temp) {
  FileSystem& files = session.files;
  const int error = files.CreateUnnamed(prefix, mode, temp.handle);
  if (files.KindOf(error) == ErrorKind::Unsupported) session.unnamedFiles = false;
  return error;
}

int CreateNamed(FileSystem& files, const std::string& prefix, unsigned mode, Temporary& temp) {
  return TakeTemporaryName(files, prefix, temp, [&](const std::string& name) {
    return files.CreateNamed(name, mode, temp.handle);
  });
}

int CreateTemporary(Session& session, const std::string& prefix, unsigned mode, Temporary& temp) {
  if (session.unnamedFiles) {
    const int error = CreateUnnamed(session, prefix, mode, temp);
    if (session.unnamedFiles) return error;
  }
  return CreateNamed(session.files, prefix, mode, temp);
}

// Names an unnamed temporary file; Unsupported where that cannot be done, and then a named one
// must serve from the start.
int NameTemporary(Session& session, const std::string& prefix, Temporary& temp) {
  FileSystem& files = session.files;
  const int error = TakeTemporaryName(
      files, prefix, temp, [&](const std::string& name) { return files.Name(temp.handle, name); });
  if (files.KindOf(error) == ErrorKind::Unsupported) session.unnamedFiles = false;
  return error;
}

// Metadata that cannot be carried to a new file here sends the text into the file itself; any
// other failure to carry it keeps the old text.
Outcome CarryFailure(FileSystem& files, int error) {
  const ErrorKind kind = files.KindOf(error);
  if (kind == ErrorKind::Unsupported || kind == ErrorKind::Refused) return InPlace;
  return Finished(ReplaceStep::CarryMetadata, error);
}

// The temporary file, written and given the existing file's metadata, takes its place.
Outcome ReplaceExisting(Session& session, const Existing& existing, std::string_view text) {
  FileSystem& files = session.files;
  const std::string prefix = DirectoryPrefix(existing.path);
  EndSignalsHeld signalsHeld(files);
  signalsHeld.Hold();
  Temporary temp(files);
  if (const int error = CreateTemporary(session, prefix, PrivateMode, temp)) {
    if (files.KindOf(error) == ErrorKind::Refused) return InPlace;
    return Finished(ReplaceStep::CreateTemporary, error);
  }
  const FileHandle from = existing.file.handle;
  if (const int error = files.CarryFlags(from, temp.handle)) return CarryFailure(files, error);
  if (const int error = files.Write(temp.handle, text)) return Finished(ReplaceStep::Write, error);
  if (const int error = files.CarryMetadata(from, existing.facts, temp.handle)) {
    return CarryFailure(files, error);
  }
  if (temp.name.empty()) {
    if (const int error = NameTemporary(session, prefix, temp)) {
      if (!session.unnamedFiles) return LookAgain;
      return Finished(ReplaceStep::Name, error);
    }
  }
  if (const int error = temp.Close()) return Finished(ReplaceStep::Close, error);
  // A platform may refuse a rename over a file that is still open.
  existing.file.Close();
  if (const int error = files.Rename(temp.name, existing.path)) {
    return Finished(ReplaceStep::Rename, error);
  }
  temp.Committed();
  return Finished();
}

// A new file: an unnamed one is named as the file once it is whole; a named one is renamed.
Outcome CreateNew(Session& session, const std::string& path, std::string_view text, unsigned mode) {
  FileSystem& files = session.files;
  const std::string prefix = DirectoryPrefix(path);
  EndSignalsHeld signalsHeld(files);
  Temporary temp(files);
  int createError = 0;
  if (session.unnamedFiles) createError = CreateUnnamed(session, prefix, mode, temp);
  // Without unnamed files, a folder that keeps every name it is given gets the file itself.
  bool direct = false;
  if (!session.unnamedFiles) {
    signalsHeld.Hold();
    direct = !files.AllowsRenames(prefix);
    createError = direct ? files.CreateNamed(path, mode, temp.handle)
                         : CreateNamed(files, prefix, mode, temp);
  }
  if (createError != 0) {
    if (direct && files.KindOf(createError) == ErrorKind::Exists) return LookAgain;
    return Finished(ReplaceStep::CreateTemporary, createError);
  }
  if (direct) temp.name = path;
  if (const int error = files.Write(temp.handle, text)) return Finished(ReplaceStep::Write, error);
  if (temp.name.empty()) {
    const int error = files.Name(temp.handle, path);
    const ErrorKind kind = files.KindOf(error);
    if (kind == ErrorKind::Exists) return LookAgain;  // another run made it meanwhile
    if (kind == ErrorKind::Unsupported) {
      session.unnamedFiles = false;
      return LookAgain;
    }
    if (error != 0) return Finished(ReplaceStep::Name, error);
    // Removed again if the close fails, unless another run's file has taken the name by then.
    temp.name = path;
    temp.shared = true;
    FileFacts made;
    if (files.Inspect(temp.handle, made) == 0) temp.identity = made.identity;
  }
  if (const int error = temp.Close()) return Finished(ReplaceStep::Close, error);
  if (temp.name != path) {
    if (const int error = files.Rename(temp.name, path)) {
      return Finished(ReplaceStep::Rename, error);
    }
  }
  temp.Committed();
  return Finished();
}

// One look at what `path` names, and the text given to it accordingly.
Outcome Look(Session& session, const std::string& path, std::string_view text, unsigned mode,
             bool lastLook) {
  FileSystem& files = session.files;
  std::string target = path;
  OpenFile file(files);
  const int openError = files.OpenExisting(target, file.handle);
  if (files.KindOf(openError) == ErrorKind::Missing) return CreateNew(session, target, text, mode);
  if (openError != 0) return Finished(ReplaceStep::Open, openError);
  FileFacts facts;
  if (const int error = files.Inspect(file.handle, facts)) {
    return Finished(ReplaceStep::Inspect, error);
  }
  const Existing existing{target, file, facts};
  switch (Decide(files, existing, lastLook)) {
    case Decision::TakeAgain: return LookAgain;
    case Decision::WriteInPlace: return WriteInPlace(files, existing, text);
    case Decision::Replace: break;
  }
  // What the replacement meets may still send the text into the file itself.
  const Outcome replaced = ReplaceExisting(session, existing, text);
  if (replaced.next == Outcome::WriteInPlace) return WriteInPlace(files, existing, text);
  return replaced;
}

}  // namespace

ReplaceFailure ReplaceFileText(FileSystem& files, const std::string& path, std::string_view text,
                               unsigned newFileMode) {
  Session session{files};
  for (int look = 0; look < MaxLooks; ++look) {
    const Outcome outcome = Look(session, path, text, newFileMode, look == MaxLooks - 1);
    if (outcome.next == Outcome::Finished) return outcome.failure;
  }
  return {ReplaceStep::Open, files.BusyError()};
}

}  // namespace mcrecipe::platform
