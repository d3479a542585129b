// The create command's readers of the kinds beyond crafting, and the check of the options that
// every kind shares: the recipe book's fields, the result's components and the options that
// only some kinds take.
#pragma once

#include <optional>
#include <span>
#include <type_traits>

#include "cli/create_command.h"
#include "cli/pack_releases.h"
#include "platform/sys.h"
#include "recipe/book.h"
#include "text/text_buffer.h"

namespace mcrecipe {

/// Refuses, with one line and ExitFailure, an option of the request that its kind (of `book` and
/// the result `form`) or its release does not have.
void CheckOptions(const CreateOptions& options, const game::RecipeFormat& format,
                  const recipe::BookTraits& book, std::optional<game::ResultForm> form,
                  bool cooking, bool brewing);

/// Refuses, with one line and ExitFailure, an id that a release of the request would not load:
/// its result (an item, where the kind makes one), each ingredient (an item or a tag) and `names`
/// (ids of other registries, and the recipe's own name: their spelling alone). Its warnings are
/// the request's, to print once the file is written.
void CheckIdsOf(CreateRequest& request, std::span<const std::string_view> ingredients,
                std::span<const std::string_view> names = {}, bool itemResult = true);

inline bool HoldsRecipeOptions(const CreateOptions& options) {
  const recipe::BookFields& book = options.book;
  const KindOptions& kind = options.kind;
  return book.group || book.category || book.noNotification || kind.components || kind.experience ||
         kind.cookingTime || kind.inputPotion;
}

// Every release that reads the file must take each option: a data pack's oldest may lack what
// its newest has.
template <typename Items>
void CheckOptionsOf(const CreateRequest& request, const Items& items) {
  if (!HoldsRecipeOptions(request.options)) return;  // most lines: nothing to check
  request.releases.ForEachFormat([&](const game::RecipeFormat& format) {
    CheckOptions(
        request.options, format, recipe::BookOf(items), recipe::ResultFormOf(items, *format.kinds),
        std::is_same_v<Items, recipe::CookingItems>, std::is_same_v<Items, recipe::BrewingItems>);
  });
}

/// The releases of a data pack must all read the file as it is written: each run of releases
/// that would read other bytes than its neighbours is named.
template <typename Items>
void CheckPackReadsItAlike(const CreateRequest& request, const Items& items) {
  const std::span<const std::string_view> releases = request.releases.ofPack;
  std::vector<ReleaseRun> runs;
  std::string runText;
  for (std::size_t i = 0; i < releases.size(); ++i) {
    const game::RecipeFormat format = *game::FormatOfRelease(releases[i]);
    recipe::Check(request.count, items, format);
    text::TextBuffer written =
        recipe::RecipeText(recipe::Build(request.result, request.count, items), format);
    std::string text = text::Take(written);
    if (!runs.empty() && text == runText) {
      runs.back().end = i + 1;
      continue;
    }
    runs.push_back({i, i + 1});
    runText = std::move(text);
  }
  if (runs.size() > 1) {
    platform::Fail({"The releases of ", request.releases.packFile,
                    " read this recipe in different ways (", NameRuns(releases, runs),
                    "): choose one with --game"});
  }
}

/// Each reads the arguments after the count (after the name for smithing_trim) by the grammar of
/// its kind, refuses a kind that the release lacks, and checks what the release would refuse.
void ReadCookingRecipe(const recipe::CookingKind& kind, CreateRequest& request,
                       std::span<char* const> words);
void ReadSlottedRecipe(const recipe::SlottedKind& kind, CreateRequest& request,
                       std::span<char* const> words);
void ReadTrim(CreateRequest& request, std::span<char* const> words);
void ReadBrewing(CreateRequest& request, std::span<char* const> words);

template <const recipe::CookingKind& kind>
void ReadCooking(CreateRequest& request, std::span<char* const> words) {
  ReadCookingRecipe(kind, request, words);
}
template <const recipe::SlottedKind& kind>
void ReadSlotted(CreateRequest& request, std::span<char* const> words) {
  ReadSlottedRecipe(kind, request, words);
}

}  // namespace mcrecipe
