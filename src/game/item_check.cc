#include "game/item_check.h"

#include <vector>

#include "game/resource_location.h"

namespace mcrecipe::game {
namespace {

std::string FullId(std::string_view path) { return std::string(DefaultNamespace) + ":" + std::string(path); }

// " (did you mean minecraft:stick?)", or nothing when no item is near.
std::string Suggestion(ItemRelease release, std::string_view path) {
  const std::vector<std::string_view> nearest = NearestItems(release, path);
  if (nearest.empty()) return {};
  std::string text = " (did you mean ";
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    if (i > 0) text += i + 1 == nearest.size() ? " or " : ", ";
    text += FullId(nearest[i]);
  }
  return text + "?)";
}

// ": minecraft:chain is called minecraft:iron_chain from 1.21.9", where the other name of a
// renamed id is the release's item.
std::optional<std::string> RenameHint(std::string_view id, std::string_view path,
                                      ItemRelease release) {
  const std::optional<Rename> rename = RenameOf(path);
  if (!rename) return {};
  const bool older = rename->before == path;
  const std::string_view other = older ? rename->after : rename->before;
  if (!HasItem(release, other)) return {};
  const ItemSpan span = *SpanOfItem(other);
  if (older) return ": " + std::string(id) + " is called " + FullId(other) + " from " +
                    std::string(ReleaseName(span.first));
  return ": " + std::string(id) + " is called " + FullId(other) + " until " +
         std::string(ReleaseName(*span.last));
}

// ": minecraft:mace is an item from 1.20.5", or "of 1.13 to 1.16.5" for one that left.
std::string SpanHint(std::string_view id, const ItemSpan& span) {
  std::string text = ": " + std::string(id) + " is an item ";
  if (!span.last) return text + "from " + std::string(ReleaseName(span.first));
  return text + "of " + std::string(ReleaseName(span.first)) + " to " +
         std::string(ReleaseName(*span.last)) + " only";
}

IdVerdict UnknownItem(std::string_view id, std::string_view path, std::string_view releaseName,
                      ItemRelease release) {
  std::string line = "Unknown item " + std::string(id) + " in " + std::string(releaseName);
  if (const std::optional<ItemSpan> span = SpanOfItem(path)) {
    return {IdVerdict::Refused, line + RenameHint(id, path, release).value_or(SpanHint(id, *span))};
  }
  return {IdVerdict::Refused, line + Suggestion(release, path)};
}

// For a release newer than the table, what the newest list lacks may have come since.
IdVerdict NewerThanTable(std::string_view id, std::string_view path, std::string_view release) {
  const ItemRelease newest = NewestItemRelease();
  if (HasItem(newest, path)) return {IdVerdict::Accepted, {}};
  if (SpanOfItem(path)) return UnknownItem(id, path, release, newest);
  return {IdVerdict::Warned, "Warning: " + std::string(id) + " is no item of " +
                                 std::string(ReleaseName(newest)) +
                                 ", the newest release whose items mcrecipe knows" +
                                 Suggestion(newest, path) + "; written for " +
                                 std::string(release) + " as given"};
}

}  // namespace

ItemsOfRelease ItemsFor(std::string_view release) { return {release, ItemReleaseNamed(release)}; }

IdVerdict CheckId(std::string_view id, std::string_view argument, IdRole role,
                  const ItemsOfRelease& release) {
  const Tags tags = role == IdRole::Ingredient ? Tags::Allowed : Tags::Refused;
  if (const std::optional<SpellingFault> fault = FindSpellingFault(id, tags)) {
    return {IdVerdict::Refused, SpellingMessage(id, argument, *fault)};
  }
  const ResourceLocation location = SplitResourceLocation(id);
  if (role == IdRole::RecipeName || location.tag || location.nameSpace != DefaultNamespace) {
    return {IdVerdict::Accepted, {}};
  }
  if (location.path == "air") {
    const bool result = role == IdRole::Result;
    return {IdVerdict::Refused, std::string(result ? "Invalid result " : "Invalid ingredient ") +
                                    std::string(id) + ": air is never " +
                                    (result ? "a result" : "an ingredient")};
  }
  if (!release.items) return NewerThanTable(id, location.path, release.release);
  if (HasItem(*release.items, location.path)) return {IdVerdict::Accepted, {}};
  return UnknownItem(id, location.path, release.release, *release.items);
}

}  // namespace mcrecipe::game
