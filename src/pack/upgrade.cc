#include "pack/upgrade.h"

#include <set>
#include <vector>

#include "game/resource_location.h"
#include "pack/pack_format.h"
#include "pack/recipe_files.h"
#include "platform/sys.h"
#include "recipe/recipe_file.h"
#include "text/text.h"

namespace mcrecipe::pack {
namespace {

using namespace platform;

constexpr unsigned NewDirectoryMode = 0755;

// One file that the upgrade gives a new text, or a new place, or both.
struct FileChange {
  std::string from;
  std::string to;  // `from` unless the file moves to the other recipe folder
  std::string text;
  bool rewritten = true;  // the text is new; a file that only moves keeps its own
  bool link = false;      // `from` is a symbolic link, which moves as it is
};

struct Plan {
  std::vector<FileChange> changes;
  std::vector<std::string> refusals;  // whole lines
  std::size_t refusedFiles = 0;
  std::optional<FileChange> packMeta;
};

std::string PlacedFor(const std::string& pack, const RecipeFile& file, std::string_view folder) {
  std::string path = pack + "/data/" + file.nameSpace + "/";
  path += folder;
  (path += '/') += file.id;
  return path + ".json";
}

// "FILE: reason", or "FILE:LINE:COLUMN: reason" where a value of the file is at fault.
void Refuse(Plan& plan, const std::string& file, const std::vector<std::string>& reasons,
            const std::optional<Position>& at = {}) {
  std::string where = game::PrintableText(file);
  if (at) {
    where += ':' + text::FormatInteger(at->line) + ':' + text::FormatInteger(at->column);
  }
  for (const std::string& reason : reasons) {
    plan.refusals.push_back(where + ": " + game::PrintableText(reason));
  }
  ++plan.refusedFiles;
}

// What becomes of one recipe file: nothing, a new text, a new place; or why it cannot be carried.
void PlanRecipe(FileSystem& files, const std::string& pack, const RecipeFile& file,
                const TargetRelease& target, const std::set<std::string>& listed, Plan& plan) {
  std::string bytes;
  if (const ReadFailure failure = files.ReadRegularFile(file.path, bytes); failure.error != 0) {
    return Refuse(plan, file.path, {ErrorText(failure.operation, file.path, failure.error)});
  }
  RecipeConversion conversion = ConvertRecipe(bytes, target);
  if (conversion.outcome == RecipeConversion::Inexpressible ||
      conversion.outcome == RecipeConversion::Malformed) {
    return Refuse(plan, file.path, conversion.reasons, conversion.position);
  }
  const std::string_view folder = target.format.recipeFolder;
  const std::string to = folder == file.folder ? file.path : PlacedFor(pack, file, folder);
  if (to != file.path) {
    FileIdentity standing;
    if (listed.contains(to) || files.Identify(to, standing) == 0) {
      return Refuse(plan, file.path,
                    {to + " holds the same recipe for " + std::string(target.name)});
    }
  }
  const bool rewritten = conversion.outcome == RecipeConversion::Rewritten;
  if (rewritten) bytes = std::move(conversion.text);
  if (rewritten || to != file.path)
    plan.changes.push_back({file.path, to, std::move(bytes), rewritten, file.link});
}

void ReportSkipped(const std::string& link, SkipReason reason) {
  PrintLine({"Skipped ", game::PrintableText(link), ": ", SkipMessage(reason)});
}

void PlanPackMeta(FileSystem& files, const std::string& pack, const TargetRelease& target,
                  Plan& plan) {
  const std::string path = pack + "/pack.mcmeta";
  // Its rewrite would follow the link and change a file of another pack, or of no pack at all.
  if (const std::optional<SkipReason> skip = SkipOfPackFile(files, pack, "pack.mcmeta")) {
    return ReportSkipped(path, *skip);
  }
  std::string bytes;
  const ReadFailure failure = files.ReadRegularFile(path, bytes);
  // A folder without one is no pack the game loads; its recipes are still carried.
  if (failure.error != 0 && files.KindOf(failure.error) == ErrorKind::Missing) return;
  if (failure.error != 0) {
    return Refuse(plan, path, {ErrorText(failure.operation, path, failure.error)});
  }
  PackMetaChange change = PackMetaFor(bytes, target.name);
  if (change.outcome == PackMetaChange::Refused) return Refuse(plan, path, {change.text});
  if (change.outcome == PackMetaChange::Rewritten) {
    plan.packMeta = FileChange{path, path, std::move(change.text)};
  }
}

Plan PlanUpgrade(FileSystem& files, const std::string& pack, const TargetRelease& target,
                 std::size_t& recipeCount) {
  Plan plan;
  const RecipeListing listing = ListRecipeFiles(files, pack);
  for (const UnlistedFolder& folder : listing.unlisted) {
    Refuse(plan, folder.path, {ErrorText("opendir", folder.path, folder.error)});
  }
  for (const SkippedLink& link : listing.skipped) ReportSkipped(link.path, link.reason);
  std::set<std::string> listed;
  for (const RecipeFile& file : listing.files) listed.insert(file.path);
  for (const RecipeFile& file : listing.files) PlanRecipe(files, pack, file, target, listed, plan);
  PlanPackMeta(files, pack, target, plan);
  recipeCount = listing.files.size();
  return plan;
}

void MakeFolderOf(FileSystem& files, const std::string& path) {
  std::string folder = files.DirectoryPrefix(path);
  folder.pop_back();  // its separator
  std::string failedPath;
  if (const int error = files.MakeDirectories(folder, NewDirectoryMode, failedPath)) {
    Fail({"Failed to create directory ", game::PrintableText(folder), ": ",
          ErrorText("mkdir", game::PrintableText(failedPath), error)});
  }
}

// The recipe folders that a move left empty go too, from the file's own outwards, up to the
// recipe folder itself; a folder that still holds anything stops the walk.
void RemoveEmptiedFolders(FileSystem& files, const std::string& pack, const std::string& moved) {
  const std::size_t dataEnd = pack.size() + std::string_view("/data/").size();
  const std::size_t namespaceEnd = moved.find('/', dataEnd);
  std::string folder = moved;
  for (;;) {
    const std::size_t separator = folder.find_last_of('/');
    if (separator == std::string::npos || separator <= namespaceEnd) return;
    folder.resize(separator);
    if (files.RemoveEmptyDirectory(folder) != 0) return;
  }
}

void WriteThrough(FileSystem& files, const std::string& path, const FileChange& change) {
  recipe::StoreRecipeFile(files, path, change.text, recipe::ExistingFile::Replaced);
}

// A move renames the file into its new folder, where no file may stand, so that it keeps all of
// it but its place (who may read it, its owner, its attributes); then the new text replaces its
// own as every replacement does. A failure between the two leaves the recipe once, whole, in its
// new folder in the old notation, which a second run carries; never twice, never nowhere.
//
// A link is written through before it moves: a relative one leads elsewhere from its new folder,
// to a file that may not be there yet, and the write would make one there.
void Move(FileSystem& files, const FileChange& change) {
  if (change.rewritten && change.link) WriteThrough(files, change.from, change);
  MakeFolderOf(files, change.to);
  if (const int error = files.RenameNew(change.from, change.to)) {
    Fail({"Failed to move ", game::PrintableText(change.from), " to ",
          game::PrintableText(change.to), ": ",
          ErrorText("rename", game::PrintableText(change.to), error)});
  }
  if (change.rewritten && !change.link) WriteThrough(files, change.to, change);
  PrintLine({"Moved ", game::PrintableText(change.from), " to ", game::PrintableText(change.to)});
}

void Rewrite(FileSystem& files, const FileChange& change) {
  WriteThrough(files, change.to, change);
  PrintLine({"Rewrote ", game::PrintableText(change.to)});
}

}  // namespace

void UpgradePack(FileSystem& files, const std::string& pack, const TargetRelease& target) {
  std::size_t recipeCount = 0;
  const Plan plan = PlanUpgrade(files, pack, target, recipeCount);
  if (!plan.refusals.empty()) {
    for (const std::string& refusal : plan.refusals) PrintLine({refusal});
    Fail({"Nothing written: ", text::FormatInteger(static_cast<std::int64_t>(plan.refusedFiles)),
          " files cannot be carried to ", target.name});
  }
  for (const FileChange& change : plan.changes) {
    change.to == change.from ? Rewrite(files, change) : Move(files, change);
  }
  for (const FileChange& change : plan.changes) {
    if (change.to != change.from) RemoveEmptiedFolders(files, pack, change.from);
  }
  // The pack names its new release last: a run that fails before this leaves it naming the old
  // one, and a second run carries what is left, the files already carried being unchanged.
  if (plan.packMeta) Rewrite(files, *plan.packMeta);
  PrintLine({"Carried to ", target.name, ": ",
             text::FormatInteger(static_cast<std::int64_t>(recipeCount)), " recipe files, ",
             text::FormatInteger(static_cast<std::int64_t>(plan.changes.size())), " changed"});
}

}  // namespace mcrecipe::pack
