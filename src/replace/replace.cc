#include "replace/replace.h"

#include <optional>
#include <utility>

namespace mcrecipe::replace {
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

// A temporary file, removed on every way out unless it has been committed. From before it has a
// name until it has none, it is the platform's guarded one, which no interrupt leaves behind.
struct Temporary : OpenFile {
  using OpenFile::OpenFile;
  ~Temporary() {
    if (handle != NoFile) Close();
    if (!name.empty() && StillOurs()) files.Remove(name);
    if (guarded) files.TemporaryGone();
  }
  void Guard(const std::string& coming) {
    files.GuardTemporary(coming);
    guarded = true;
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
  bool guarded = false;
};

// Where a step leads: done (the text given, or failed for good), another look at the file, the
// text written into the file itself, or a replacement of it by a temporary file.
struct Outcome {
  enum Next { Done, LookAgain, InPlace, Replace } next = Done;
  std::optional<ReplaceFailure> failure;

  bool Succeeded() const { return next == Done && !failure; }
};

constexpr Outcome Done{};
constexpr Outcome LookAgain{Outcome::LookAgain, {}};
constexpr Outcome InPlace{Outcome::InPlace, {}};
constexpr Outcome Replace{Outcome::Replace, {}};

Outcome Failed(ReplaceStep step, int error) { return {Outcome::Done, ReplaceFailure{step, error}}; }

// What one run has learnt of the platform, so that it does not ask twice.
struct Session {
  FileSystem& files;
  bool keepExisting = false;  // a file that stands at the name is never replaced
  bool unnamedFiles = true;

  // The kind of the error of a primitive that makes or names an unnamed file: the one place
  // that learns that the platform has none.
  ErrorKind Learn(int error) {
    const ErrorKind kind = files.KindOf(error);
    if (kind == ErrorKind::Unsupported) unnamedFiles = false;
    return kind;
  }
};

// The existing file, opened: where it is and what it is.
struct Existing {
  const std::string& path;
  OpenFile& file;
  const FileFacts& facts;
};

// How an existing file gets its new text.
Outcome Decide(FileSystem& files, const Existing& existing, bool lastLook) {
  const FileFacts& facts = existing.facts;
  // Another run's file took the name between the open and now: a text written into this one
  // would go nowhere, but a rename over the name still reaches the readers.
  if (facts.links == 0 && !lastLook) return LookAgain;
  // Replacing these would change what their other names, or the device behind them, see; or
  // their name cannot be given to another file.
  if (!facts.regular || facts.links > 1 || facts.mountPoint) return InPlace;
  if (!files.AllowsRenames(files.DirectoryPrefix(existing.path))) return InPlace;
  return Replace;
}

bool StillNamed(FileSystem& files, const Existing& existing) {
  FileIdentity now;
  return files.Identify(existing.path, now) == 0 && now == existing.facts.identity;
}

Outcome WriteInPlace(FileSystem& files, const Existing& existing, std::string_view text) {
  const FileHandle file = existing.file.handle;
  // Two runs that both cut the file before either writes would leave the longer text's tail.
  if (const int error = files.Lock(file)) return Failed(ReplaceStep::Lock, error);
  if (!StillNamed(files, existing)) return LookAgain;
  // A device or a pipe has no length to cut.
  if (existing.facts.regular) {
    if (const int error = files.Reserve(file, text.size())) {
      return Failed(ReplaceStep::Reserve, error);
    }
    if (const int error = files.Truncate(file)) return Failed(ReplaceStep::Truncate, error);
  }
  if (const int error = files.Write(file, text)) return Failed(ReplaceStep::Write, error);
  // Renamed away while being written: the text reached no one who reads the name.
  if (!StillNamed(files, existing)) return LookAgain;
  if (const int error = existing.file.Close()) return Failed(ReplaceStep::Close, error);
  return Done;
}

// Gives `temp` the first free name of this process's temporary files; `take` fails with Exists
// where a run that was killed left a file of that name.
template <typename Take>
int TakeTemporaryName(FileSystem& files, const std::string& prefix, Temporary& temp, Take take) {
  int error = 0;
  for (int attempt = 0; attempt < MaxTemporaryNames; ++attempt) {
    std::string name = files.TemporaryName(prefix, attempt);
    temp.Guard(name);
    error = take(name);
    if (error == 0) {
      temp.name = std::move(name);
      return 0;
    }
    if (files.KindOf(error) != ErrorKind::Exists) return error;
  }
  return error;
}

// Where the text is written before it takes the file's name.
struct Draft {
  const std::string& prefix;  // the folder of the file
  unsigned mode;
  // For a new file: its path, which a folder that keeps every name it is given gives to the file
  // itself, as no rename could move a temporary one over it. Empty for an existing file.
  std::string_view itself;
};

// The one path that makes a temporary file: an unnamed one where the platform has them, else a
// named one, guarded from before it is made. `madeItself` says that the file was made under the
// new file's own name.
int MakeTemporary(Session& session, const Draft& draft, Temporary& temp, bool& madeItself) {
  FileSystem& files = session.files;
  if (session.unnamedFiles) {
    const int error = files.CreateUnnamed(draft.prefix, draft.mode, temp.handle);
    if (session.Learn(error) != ErrorKind::Unsupported) return error;
  }
  madeItself = !draft.itself.empty() && !files.AllowsRenames(draft.prefix);
  if (!madeItself) {
    return TakeTemporaryName(files, draft.prefix, temp, [&](const std::string& name) {
      return files.CreateNamed(name, draft.mode, temp.handle);
    });
  }
  const std::string path(draft.itself);
  temp.Guard(path);  // half written, it is no whole recipe yet
  const int error = files.CreateNamed(path, draft.mode, temp.handle);
  if (error == 0) temp.name = path;
  return error;
}

// Metadata that cannot be carried to a new file here sends the text into the file itself; any
// other failure to carry it keeps the old text.
Outcome CarryFailure(FileSystem& files, int error) {
  const ErrorKind kind = files.KindOf(error);
  if (kind == ErrorKind::Unsupported || kind == ErrorKind::Refused) return InPlace;
  return Failed(ReplaceStep::CarryMetadata, error);
}

// The temporary file, written and given the existing file's metadata, takes its place.
Outcome ReplaceExisting(Session& session, const Existing& existing, std::string_view text) {
  FileSystem& files = session.files;
  const std::string prefix = files.DirectoryPrefix(existing.path);
  Temporary temp(files);
  bool madeItself = false;
  if (const int error = MakeTemporary(session, {prefix, PrivateMode, {}}, temp, madeItself)) {
    if (files.KindOf(error) == ErrorKind::Refused) return InPlace;
    return Failed(ReplaceStep::CreateTemporary, error);
  }
  const FileHandle from = existing.file.handle;
  if (const int error = files.CarryFlags(from, temp.handle)) return CarryFailure(files, error);
  if (const int error = files.Write(temp.handle, text)) return Failed(ReplaceStep::Write, error);
  if (const int error = files.CarryMetadata(from, existing.facts, temp.handle)) {
    return CarryFailure(files, error);
  }
  if (temp.name.empty()) {
    // Where an unnamed file cannot be named, a named one must serve from the start.
    const int error = TakeTemporaryName(files, prefix, temp, [&](const std::string& name) {
      return files.Name(temp.handle, name);
    });
    if (session.Learn(error) == ErrorKind::Unsupported) return LookAgain;
    if (error != 0) return Failed(ReplaceStep::Name, error);
  }
  if (const int error = temp.Close()) return Failed(ReplaceStep::Close, error);
  // A platform may refuse a rename over a file that is still open.
  existing.file.Close();
  if (const int error = files.Rename(temp.name, existing.path)) {
    return Failed(ReplaceStep::Rename, error);
  }
  temp.Committed();
  return Done;
}

// Names the unnamed `temp` as the new file at `path`; removed again if the close fails, unless
// another run's file has taken the name by then.
Outcome NameAsItself(Session& session, const std::string& path, Temporary& temp) {
  FileSystem& files = session.files;
  const int error = files.Name(temp.handle, path);
  // Another run made the file meanwhile, or an unnamed file cannot be named here.
  const ErrorKind kind = session.Learn(error);
  if (kind == ErrorKind::Exists && session.keepExisting) return Failed(ReplaceStep::Claim, error);
  if (kind == ErrorKind::Exists || kind == ErrorKind::Unsupported) return LookAgain;
  if (error != 0) return Failed(ReplaceStep::Name, error);
  temp.name = path;
  temp.shared = true;
  FileFacts made;
  if (files.Inspect(temp.handle, made) == 0) temp.identity = made.identity;
  return Done;
}

// The whole temporary file takes the new file's name where nothing stands there.
Outcome ClaimName(FileSystem& files, Temporary& temp, const std::string& path) {
  const int error = files.RenameNew(temp.name, path);
  if (files.KindOf(error) == ErrorKind::Exists) return Failed(ReplaceStep::Claim, error);
  if (error != 0) return Failed(ReplaceStep::Rename, error);
  temp.Committed();
  return Done;
}

// A new file: an unnamed one is named as the file once it is whole; a named one is renamed.
Outcome CreateNew(Session& session, const std::string& path, std::string_view text, unsigned mode) {
  FileSystem& files = session.files;
  const std::string prefix = files.DirectoryPrefix(path);
  Temporary temp(files);
  bool madeItself = false;
  if (const int error = MakeTemporary(session, {prefix, mode, path}, temp, madeItself)) {
    if (madeItself && files.KindOf(error) == ErrorKind::Exists) {
      return session.keepExisting ? Failed(ReplaceStep::Claim, error) : LookAgain;
    }
    // A file that is to be kept refuses the run whatever the folder allows, so that it stands is
    // the truer report; nothing of this run has been named, so what stands is another's.
    FileIdentity standing;
    if (session.keepExisting && files.Identify(path, standing) == 0) {
      return Failed(ReplaceStep::Claim, error);
    }
    return Failed(ReplaceStep::CreateTemporary, error);
  }
  if (const int error = files.Write(temp.handle, text)) return Failed(ReplaceStep::Write, error);
  if (temp.name.empty()) {
    if (const Outcome named = NameAsItself(session, path, temp); !named.Succeeded()) return named;
  }
  if (const int error = temp.Close()) return Failed(ReplaceStep::Close, error);
  if (temp.name != path) {
    if (session.keepExisting) return ClaimName(files, temp, path);
    if (const int error = files.Rename(temp.name, path)) return Failed(ReplaceStep::Rename, error);
  }
  temp.Committed();
  return Done;
}

// One look at what `path` names, and the text given to it accordingly.
Outcome Look(Session& session, const std::string& path, std::string_view text, unsigned mode,
             bool lastLook) {
  FileSystem& files = session.files;
  std::string target = path;
  OpenFile file(files);
  const int openError = files.OpenExisting(target, file.handle);
  if (files.KindOf(openError) == ErrorKind::Missing) return CreateNew(session, target, text, mode);
  if (openError != 0) return Failed(ReplaceStep::Open, openError);
  FileFacts facts;
  if (const int error = files.Inspect(file.handle, facts)) {
    return Failed(ReplaceStep::Inspect, error);
  }
  const Existing existing{target, file, facts};
  Outcome next = Decide(files, existing, lastLook);
  if (next.next == Outcome::Replace) next = ReplaceExisting(session, existing, text);
  // What the replacement meets may still send the text into the file itself.
  if (next.next == Outcome::InPlace) return WriteInPlace(files, existing, text);
  return next;
}

}  // namespace

std::optional<ReplaceFailure> ReplaceFileText(FileSystem& files, const std::string& path,
                                              std::string_view text, unsigned newFileMode) {
  Session session{files};
  for (int look = 0; look < MaxLooks; ++look) {
    const Outcome outcome = Look(session, path, text, newFileMode, look == MaxLooks - 1);
    if (outcome.next == Outcome::Done) return outcome.failure;
  }
  return ReplaceFailure{ReplaceStep::Open, files.BusyError()};
}

std::optional<ReplaceFailure> CreateFileText(FileSystem& files, const std::string& path,
                                             std::string_view text, unsigned newFileMode) {
  Session session{files, true};
  // Only a platform that turns out to have no unnamed files sends the text round again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Outcome outcome = CreateNew(session, path, text, newFileMode);
    if (outcome.next == Outcome::Done) return outcome.failure;
  }
  return ReplaceFailure{ReplaceStep::Open, files.BusyError()};
}

}  // namespace mcrecipe::replace
