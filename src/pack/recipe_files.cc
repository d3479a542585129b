/*
 * Finds the recipe files of a data pack by walking its data folder, the namespaces in it and their
 * recipe folders. Resolve turns a directory entry into what it leads to, follows links that stay
 * in the pack and records why others are skipped. The folders open at the moment are kept on a
 * stack, which is how a link back into one of them is noticed. A folder that cannot be listed is
 * recorded and the walk goes on. List moves the listing out, so a Walk serves for one listing.
 */
#include "pack/recipe_files.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace mcrecipe::pack {
namespace {

using platform::DirectoryEntry;
using platform::EntryType;
using platform::FileSystem;

constexpr std::string_view RecipeFolders[] = {"recipe", "recipes"};
constexpr std::string_view RecipeExtension = ".json";

// A folder or file the walk reached: its path as the walk names it, and where it really is.
struct Folder {
  std::string path;
  std::string real;
  bool folder = true;
  bool link = false;
};

class Walk {
 public:
  Walk(FileSystem& files, const std::string& pack) : files_(files) {
    packPath_ = pack;
    while (packPath_.size() > 1 && IsSeparator(packPath_.back())) packPath_.pop_back();
  }

  RecipeListing List() {
    std::string real;
    if (const int error = files_.ResolvePath(packPath_, real)) {
      listing_.unlisted.push_back({packPath_, error});
      return std::move(listing_);
    }
    packReal_ = real;
    // The pack's own folder is open too, so a link to it counts as leading back.
    stack_.push_back({packPath_, real});
    if (const auto data = Enter(stack_.back(), "data")) ListNamespaces(*data);
    // A directory listing promises no order, so the paths are sorted to give the same result each
    // time.
    std::sort(listing_.files.begin(), listing_.files.end(),
              [](const RecipeFile& a, const RecipeFile& b) { return a.path < b.path; });
    return std::move(listing_);
  }

  // Judges one named file without a walk. A path that does not resolve gives no reason, the same
  // answer as for a file within the pack.
  std::optional<SkipReason> SkipOf(std::string_view name) {
    std::string real;
    if (files_.ResolvePath(packPath_, packReal_) != 0 ||
        files_.ResolvePath(Join(packPath_, name), real) != 0) {
      return std::nullopt;
    }
    if (!Within(real, packReal_)) return SkipReason::LeadsOut;
    return std::nullopt;
  }

 private:
  bool IsSeparator(char c) const {
    return files_.PathSeparators().find(c) != std::string_view::npos;
  }

  std::string Join(const std::string& folder, std::string_view name) const {
    return IsSeparator(folder.back()) ? folder + std::string(name)
                                      : folder + "/" + std::string(name);
  }

  // Whether `real` is `folder` or lies beneath it; any separator matches any other, since a
  // path the walk joined and one the system resolved may spell them differently.
  bool Within(const std::string& real, const std::string& folder) const {
    if (real.size() < folder.size()) return false;
    for (std::size_t i = 0; i < folder.size(); ++i) {
      const bool bothSeparators = IsSeparator(real[i]) && IsSeparator(folder[i]);
      if (real[i] != folder[i] && !bothSeparators) return false;
    }
    // A plain prefix is not enough: /packs/a2 starts with /packs/a, yet the character after the
    // prefix is no separator. A folder that ends in one, such as the root, needs no further test.
    return real.size() == folder.size() || IsSeparator(folder.back()) ||
           IsSeparator(real[folder.size()]);
  }

  std::vector<DirectoryEntry> Entries(const Folder& folder) {
    std::vector<DirectoryEntry> entries;
    if (const int error = files_.ListDirectory(folder.path, entries)) {
      listing_.unlisted.push_back({folder.path, error});
      entries.clear();
    }
    return entries;
  }

  // The entry of `folder` as what it leads to, a link inside the pack followed; nothing for
  // what is neither a file nor a folder, or a link that is skipped.
  std::optional<Folder> Resolve(const Folder& folder, const DirectoryEntry& entry) {
    // Only a link is taken to lead elsewhere, so the real path of another entry is its parent's
    // real path and its name, with no call to the system.
    Folder found{Join(folder.path, entry.name), Join(folder.real, entry.name)};
    if (entry.type != EntryType::Link) {
      if (entry.type == EntryType::Other) return std::nullopt;
      found.folder = entry.type == EntryType::Directory;
      return found;
    }
    found.link = true;
    if (files_.ResolvePath(found.path, found.real) != 0) {
      listing_.skipped.push_back({found.path, SkipReason::LeadsNowhere});
      return std::nullopt;
    }
    if (!Within(found.real, packReal_)) {
      listing_.skipped.push_back({found.path, SkipReason::LeadsOut});
      return std::nullopt;
    }
    found.folder = files_.IsDirectory(found.path);
    if (found.folder && LeadsBack(found.real)) {
      listing_.skipped.push_back({found.path, SkipReason::LeadsBack});
      return std::nullopt;
    }
    return found;
  }

  std::optional<Folder> ResolveFolder(const Folder& folder, const DirectoryEntry& entry) {
    std::optional<Folder> found = Resolve(folder, entry);
    if (found && !found->folder) return std::nullopt;
    return found;
  }

  // A folder that holds one the walk is in would be walked again and again.
  bool LeadsBack(const std::string& real) const {
    // The arguments stand the other way round than in Resolve: the question is whether an open
    // folder lies in the link's target. Inside /p/data/a a link to /p/data leads back, one to
    // /p/data/b does not.
    return std::any_of(stack_.begin(), stack_.end(),
                       [&](const Folder& open) { return Within(open.real, real); });
  }

  // Searches the listing instead of joining the name, so the spelling must match exactly, even
  // where the system ignores case.
  std::optional<Folder> Enter(const Folder& folder, std::string_view name) {
    for (const DirectoryEntry& entry : Entries(folder)) {
      if (entry.name == name) return ResolveFolder(folder, entry);
    }
    return std::nullopt;
  }

  void ListNamespaces(const Folder& data) {
    stack_.push_back(data);
    for (const DirectoryEntry& entry : Entries(data)) {
      const std::optional<Folder> space = ResolveFolder(data, entry);
      if (!space) continue;
      // Pushed for LeadsBack while the namespace is walked; each push needs its pop, or later
      // links would be judged against folders already left.
      stack_.push_back(*space);
      for (const DirectoryEntry& inner : Entries(*space)) {
        if (std::find(std::begin(RecipeFolders), std::end(RecipeFolders), inner.name) ==
            std::end(RecipeFolders)) {
          continue;
        }
        if (const auto recipes = ResolveFolder(*space, inner)) {
          ListRecipes(*recipes, {"", entry.name, inner.name, ""});
        }
      }
      stack_.pop_back();
    }
    stack_.pop_back();
  }

  // Every .json file beneath `folder`, its id the path beneath `file.id`.
  void ListRecipes(const Folder& folder, const RecipeFile& file) {
    // A copy goes on the stack; `folder` must not refer into stack_, which may move its elements
    // when the recursion pushes more.
    stack_.push_back(folder);
    for (const DirectoryEntry& entry : Entries(folder)) {
      const std::string id = file.id.empty() ? entry.name : file.id + "/" + entry.name;
      // A file named just ".json" would leave the last part of its id empty, so it is left out.
      const bool recipeName =
          entry.name.ends_with(RecipeExtension) && entry.name.size() > RecipeExtension.size();
      const std::optional<Folder> inner = Resolve(folder, entry);
      if (!inner) continue;
      // Folders are tested first, so one named x.json is walked, and its files get ids such as
      // x.json/axe.
      if (inner->folder) {
        ListRecipes(*inner, {"", file.nameSpace, file.folder, id});
      } else if (recipeName) {
        listing_.files.push_back({inner->path, file.nameSpace, file.folder,
                                  id.substr(0, id.size() - RecipeExtension.size()), inner->link});
      }
    }
    stack_.pop_back();
  }

  FileSystem& files_;
  std::string packPath_;
  std::string packReal_;
  std::vector<Folder> stack_;
  RecipeListing listing_;
};

}  // namespace

RecipeListing ListRecipeFiles(FileSystem& files, const std::string& pack) {
  return Walk(files, pack).List();
}

std::optional<SkipReason> SkipOfPackFile(FileSystem& files, const std::string& pack,
                                         std::string_view name) {
  return Walk(files, pack).SkipOf(name);
}

std::string_view SkipMessage(SkipReason reason) {
  switch (reason) {
    case SkipReason::LeadsOut: return "a link that leads out of the pack, not followed";
    case SkipReason::LeadsNowhere: return "a link that leads nowhere, not followed";
    case SkipReason::LeadsBack: return "a link back into a folder that holds it, not followed";
  }
  return "";  // not reached: every reason has its case
}

}  // namespace mcrecipe::pack
