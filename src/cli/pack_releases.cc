/*
 * Works out which releases a recipe file must serve from the pack.mcmeta found above it, and
 * groups neighbouring releases for messages. PackReleases builds the candidate folders from path
 * text alone, innermost first, and passes them to the search with ReadFile as its reader. Whatever
 * goes wrong there ends in platform::Fail. RunsWhere and NameRuns share no state: a run holds
 * indexes, so it has meaning only with the list it was made from.
 */
#include "cli/pack_releases.h"

#include "game/release.h"
#include "pack/pack_meta.h"
#include "platform/sys.h"
#include "text/path.h"

namespace mcrecipe {
namespace {

using platform::ErrorKind;

// The components of a relative path with "." dropped and each ".." that follows a named folder
// taken out with it; the ".." that lead out of the current directory stay in front.
std::vector<std::string_view> Normalised(std::string_view path, std::string_view separators) {
  // The components are views into the caller's path, which must stay alive and unchanged while
  // they are used.
  std::vector<std::string_view> components;
  text::ForEachComponent(path, separators, [&](std::size_t start, std::size_t end) {
    const std::string_view part = path.substr(start, end - start);
    if (part == ".") return;
    // With "a/../../b", the first ".." removes "a", the second finds nothing to remove and stays,
    // which leaves "..", "b".
    if (part == ".." && !components.empty() && components.back() != "..") {
      components.pop_back();
    } else {
      components.push_back(part);
    }
  });
  return components;
}

std::size_t Depth(std::string_view path, std::string_view separators) {
  std::size_t depth = 0;
  text::ForEachComponent(path, separators, [&](std::size_t, std::size_t) { ++depth; });
  return depth;
}

// The folders above the recipe file, from its own outward to the root: each "" for the current
// directory or ending in a separator.
std::vector<std::string> FoldersAbove(platform::FileSystem& files, std::string_view folder,
                                      const std::string& file) {
  const std::string_view separators = files.PathSeparators();
  std::string path(folder);
  if (!path.empty() && !text::IsSeparator(path.back(), separators)) path += '/';
  path += text::DirectoryPrefix(file, separators);
  const bool absolute = !path.empty() && text::IsSeparator(path.front(), separators);
  std::vector<std::string_view> components = Normalised(path, separators);
  // For "data/x" with a current directory two levels deep, the loop yields "data/x/", "data/", "",
  // "../" and "../../". Named components are dropped first; only then is ".." added, until
  // `leading` meets `reach`.
  std::size_t leading = 0;  // the ".." in front
  while (leading < components.size() && components[leading] == "..") ++leading;
  // How far up the current directory reaches: a ".." beyond that would stay at the root.
  const std::size_t reach = absolute ? 0 : Depth(files.CurrentDirectory(), separators);
  std::vector<std::string> folders;
  for (;;) {
    // An absolute path keeps its own first separator, so the last folder is the root and not "".
    std::string joined = absolute ? std::string(path.substr(0, 1)) : std::string();
    for (const std::string_view part : components) (joined += part) += '/';
    folders.push_back(std::move(joined));
    if (components.size() > leading) {
      components.pop_back();
    } else if (leading < reach) {
      components.push_back("..");
      ++leading;
    } else {
      return folders;
    }
  }
}

// A missing file is kept apart from one that exists but cannot be read; for the latter the content
// holds the error text instead of the bytes.
pack::FileRead ReadFile(platform::FileSystem& files, const std::string& path) {
  std::string bytes;
  const platform::ReadFailure failure = files.ReadRegularFile(path, bytes);
  if (failure.error == 0) return {pack::FileRead::Read, std::move(bytes)};
  if (files.KindOf(failure.error) == ErrorKind::Missing) return {pack::FileRead::Missing, {}};
  return {pack::FileRead::Failed, platform::ErrorText(failure.operation, path, failure.error)};
}

}  // namespace

RecipeReleases PackReleases(platform::FileSystem& files, std::string_view folder,
                            const std::string& file) {
  const std::vector<std::string> folders = FoldersAbove(files, folder, file);
  const std::optional<pack::FoundPackMeta> found =
      pack::FindPackMeta(folders, [&](const std::string& path) { return ReadFile(files, path); });
  if (!found) {
    platform::Fail({"No pack.mcmeta in the folders above ", file,
                    " (--game pack takes the releases from the data pack's)"});
  }
  if (found->read.outcome == pack::FileRead::Failed) {
    platform::Fail({"Failed to read ", found->path, ": ", found->read.content});
  }
  pack::PackReleases pack = pack::ReadPackMeta(found->read.content);
  if (!pack.fault.empty()) platform::Fail({pack::PackMetaMessage(found->path, pack.fault)});
  RecipeReleases releases;
  // The list runs oldest to newest, so its last entry sets the format. It must be read before the
  // next line moves the list away.
  releases.format = *game::FormatOfRelease(pack.releases.back());
  releases.ofPack = std::move(pack.releases);
  releases.packFile = found->path;
  return releases;
}

std::vector<ReleaseRun> RunsWhere(std::span<const std::string_view> releases,
                                  const std::function<bool(std::string_view)>& holds) {
  std::vector<ReleaseRun> runs;
  for (std::size_t i = 0; i < releases.size(); ++i) {
    if (!holds(releases[i])) continue;
    // The last run grows only if it ends right at i: matches at 0, 1 and 3 give {0, 2} and {3, 4}.
    if (!runs.empty() && runs.back().end == i) {
      runs.back().end = i + 1;
    } else {
      runs.push_back({i, i + 1});
    }
  }
  return runs;
}

std::string NameRuns(std::span<const std::string_view> releases, std::span<const ReleaseRun> runs) {
  std::string text;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
    // A run must hold at least one release, since its first is read unconditionally; `end` is
    // exclusive, hence the - 1 for the last.
    text += releases[runs[i].begin];
    if (runs[i].end - runs[i].begin > 1) (text += " to ") += releases[runs[i].end - 1];
  }
  return text;
}

}  // namespace mcrecipe
