/*
 * Settles the releases to check, lists the pack's recipe files, then reads, parses and tests each
 * file against every release. Findings at one position that differ only in the release's name are
 * merged into one line. Everything found passes through a single Report, whose count feeds the
 * closing summary, the result of RunCheck and the failing exit of CarryOut.
 */
#include "cli/check_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/release.h"
#include "game/resource_location.h"
#include "pack/check.h"
#include "pack/json_tree.h"
#include "pack/recipe_files.h"
#include "platform/sys.h"
#include "text/path.h"
#include "text/text.h"

namespace mcrecipe {
namespace {

using pack::Finding;

std::vector<pack::CheckedRelease> ReleasesOf(platform::FileSystem& files,
                                             const CheckRequest& request) {
  ReleaseChoice choice = request.release;
  if (choice.source == ReleaseChoice::None) choice.source = ReleaseChoice::Pack;
  std::string meta(request.pack);
  // An empty pack path gets no separator, since "/pack.mcmeta" would name the root folder.
  // "packs/a" and "packs/a/" both lead to "packs/a/pack.mcmeta".
  if (!meta.empty() && !text::IsSeparator(meta.back(), files.PathSeparators())) meta += '/';
  meta += "pack.mcmeta";
  // The names are views of the release table or of the command line, which outlive the run.
  const RecipeReleases releases = ReleasesFor(files, choice, "", meta);
  std::vector<pack::CheckedRelease> checked;
  for (const std::string_view name : releases.Names()) {
    // The format is dereferenced without a test, so each name that ReleasesFor yields must be one
    // that FormatOfRelease knows.
    checked.push_back({name, *game::FormatOfRelease(name), game::ItemsFor(name)});
  }
  return checked;
}

// Prints each finding as it arrives and counts it, so an unreadable folder or a skipped link
// weighs as much as a faulty recipe. It keeps a reference and a view: the file system and the text
// of typedFrom must outlive it.
class Report {
 public:
  Report(platform::FileSystem& files, std::string_view typedFrom)
      : files_(files), typedFrom_(typedFrom) {}

  void Line(const std::string& path, std::string_view message) {
    platform::PrintLine({Shown(path), ": ", message});
    ++findings_;
  }
  void At(const std::string& path, pack::Position position, std::string_view message) {
    platform::PrintLine({Shown(path), ":", text::FormatInteger(position.line), ":",
                         text::FormatInteger(position.column), ": ", message});
    ++findings_;
  }
  std::size_t Findings() const { return findings_; }

 private:
  // A name of the pack may hold a line feed, and a finding is one line.
  std::string Shown(const std::string& path) const {
    // An absolute path already holds from anywhere, so it gets no prefix; with typedFrom "out",
    // "data/a.json" is shown as "out/data/a.json". front() needs a path that is not empty.
    if (typedFrom_.empty() || text::IsSeparator(path.front(), files_.PathSeparators())) {
      return game::PrintableText(path);
    }
    std::string shown(typedFrom_);
    if (!text::IsSeparator(shown.back(), files_.PathSeparators())) shown += '/';
    return game::PrintableText(shown + path);
  }

  platform::FileSystem& files_;
  std::string_view typedFrom_;
  std::size_t findings_ = 0;
};

// A dot counts only with a digit behind it: the one in "1.21.1" continues the number, while the
// full stop in "not in 1.21." does not. A position past the end is no version character.
bool IsVersionCharacter(std::string_view text, std::size_t at) {
  return at < text.size() &&
         ((text[at] >= '0' && text[at] <= '9') ||
          (text[at] == '.' && at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9'));
}

// `message` with each mention of the release `name` (and not of a longer number that begins
// alike) as `mark`.
std::string Unnamed(std::string_view message, std::string_view name, std::string_view mark) {
  std::string unnamed;
  std::size_t copied = 0;
  for (std::size_t at = message.find(name); at != std::string_view::npos;
       at = message.find(name, at + name.size())) {
    // For the name "1.21" in "1.21.1 or 1.21", the first match is passed over because ".1" follows
    // it, and the second is replaced.
    const bool alone = (at == 0 || !IsVersionCharacter(message, at - 1)) &&
                       !IsVersionCharacter(message, at + name.size());
    // copied stays where it was, so the match passed over goes out unchanged with the next stretch
    // of text.
    if (!alone) continue;
    unnamed.append(message.substr(copied, at - copied));
    unnamed.append(mark);
    copied = at + name.size();
  }
  unnamed.append(message.substr(copied));
  return unnamed;
}

// Stands for the name while messages are compared. Being neither digit nor dot, it leaves the test
// of its neighbours as it was, so the second call of Unnamed finds each mark that the first one
// wrote.
constexpr std::string_view ReleaseMark = "\x01";

// The releases a finding holds for: "1.21", "1.21 to 1.21.1", or "1.20.5, 1.21".
std::string ReleaseList(std::span<const std::string_view> names, std::size_t all,
                        std::span<const pack::CheckedRelease> releases) {
  // The range form needs the releases in order, as it shows just the first and the last. A sole
  // release falls through to the list, which gives "1.21" and not "1.21 to 1.21".
  if (names.size() == all && all > 1) {
    return std::string(releases.front().name) + " to " + std::string(releases.back().name);
  }
  std::string list;
  for (const std::string_view name : names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

struct SharedFinding {
  pack::Position position;
  std::string message;  // with ReleaseMark for the release's name
  std::vector<std::string_view> releases;
};

// The findings of every release, each once with the releases it holds for, in the order of the
// file.
std::vector<Finding> FindingsOf(const pack::JsonValue& root, const pack::RecipeFile& file,
                                std::span<const pack::CheckedRelease> releases) {
  std::vector<SharedFinding> shared;
  for (const pack::CheckedRelease& release : releases) {
    for (const Finding& finding : pack::CheckRecipe(root, file, release)) {
      // With the name masked, "not in 1.20.5" and "not in 1.21" at one position become equal and
      // end as a single "not in 1.20.5, 1.21".
      std::string message = Unnamed(finding.message, release.name, ReleaseMark);
      const auto same = std::find_if(shared.begin(), shared.end(), [&](const SharedFinding& seen) {
        return seen.position == finding.position && seen.message == message;
      });
      if (same != shared.end()) {
        same->releases.push_back(release.name);
      } else {
        shared.push_back({finding.position, std::move(message), {release.name}});
      }
    }
  }
  std::vector<Finding> all;
  for (SharedFinding& finding : shared) {
    const std::string names = ReleaseList(finding.releases, releases.size(), releases);
    // A message that mentions no release has no mark and comes out unchanged, whichever releases
    // gave it.
    all.push_back({finding.position, Unnamed(finding.message, ReleaseMark, names)});
  }
  // Findings were gathered release by release, so they need sorting by position; the stable sort
  // keeps those at one position in the order they were first met.
  std::stable_sort(all.begin(), all.end(), [](const Finding& a, const Finding& b) {
    return a.position.line != b.position.line ? a.position.line < b.position.line
                                              : a.position.column < b.position.column;
  });
  return all;
}

void CheckFile(platform::FileSystem& files, const pack::RecipeFile& file,
               std::span<const pack::CheckedRelease> releases, Report& report) {
  std::string bytes;
  if (const platform::ReadFailure failure = files.ReadRegularFile(file.path, bytes);
      failure.error != 0) {
    report.Line(file.path, platform::ErrorText(failure.operation, game::PrintableText(file.path),
                                               failure.error));
    return;
  }
  const pack::JsonReading reading = pack::ReadJsonTree(bytes);
  // A syntax error is the file's one finding: the recipe tests need the whole tree, so they are
  // not run.
  if (reading.error) {
    report.At(file.path, reading.error->position, reading.error->message);
    return;
  }
  for (const Finding& finding : FindingsOf(reading.root, file, releases)) {
    report.At(file.path, finding.position, finding.message);
  }
}

}  // namespace

std::size_t RunCheck(platform::FileSystem& files, const CheckRequest& request) {
  // This comes before any printing, so a pack whose releases cannot be told ends the process
  // without a partial report.
  const std::vector<pack::CheckedRelease> releases = ReleasesOf(files, request);
  const pack::RecipeListing listing = pack::ListRecipeFiles(files, std::string(request.pack));
  Report report(files, request.typedFrom);
  for (const pack::UnlistedFolder& folder : listing.unlisted) {
    report.Line(folder.path,
                platform::ErrorText("list", game::PrintableText(folder.path), folder.error));
  }
  for (const pack::SkippedLink& link : listing.skipped) {
    report.Line(link.path, pack::SkipMessage(link.reason));
  }
  for (const pack::RecipeFile& file : listing.files) CheckFile(files, file, releases, report);
  // Printed even when nothing was found. The first number counts the listed files, those that
  // failed to read included, but neither skipped links nor unlisted folders.
  platform::PrintLine(
      {text::FormatInteger(static_cast<std::int64_t>(listing.files.size())), " files, ",
       text::FormatInteger(static_cast<std::int64_t>(report.Findings())), " findings"});
  return report.Findings();
}

// RunBatch calls RunCheck directly instead, because exiting here would keep the later lines of a
// batch from running.
void CarryOut(platform::FileSystem& files, const CheckRequest& request) {
  if (RunCheck(files, request) > 0) platform::Exit(platform::ExitFailure);
}

}  // namespace mcrecipe
