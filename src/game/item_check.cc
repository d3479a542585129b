#include "game/item_check.h"

#include <initializer_list>
#include <vector>

#include "game/resource_location.h"

namespace mcrecipe::game {
namespace {

// One text of several, joined out of line: the chains of + that the messages would be otherwise
// cost the program kilobytes once inlined.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

std::string FullId(std::string_view path) { return Join({DefaultNamespace, ":", path}); }

// " (did you mean minecraft:stick?)", or nothing when no item is near.
std::string Suggestion(ItemRelease release, std::string_view path) {
  const std::vector<std::string> nearest = NearestItems(release, path);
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
  return Join({": ", id, " is called ", FullId(other), older ? " from " : " until ",
               ReleaseName(older ? span.first : *span.last)});
}

// ": minecraft:mace is an item from 1.20.5", or "of 1.13 to 1.16.5" for one that left.
std::string SpanHint(std::string_view id, const ItemSpan& span) {
  if (!span.last) return Join({": ", id, " is an item from ", ReleaseName(span.first)});
  return Join({": ", id, " is an item of ", ReleaseName(span.first), " to ",
               ReleaseName(*span.last), " only"});
}

IdVerdict UnknownItem(std::string_view id, std::string_view path, std::string_view releaseName,
                      ItemRelease release) {
  const std::optional<ItemSpan> span = SpanOfItem(path);
  const std::string hint = span ? RenameHint(id, path, release).value_or(SpanHint(id, *span))
                                : Suggestion(release, path);
  return {IdVerdict::Refused, Join({"Unknown item ", id, " in ", releaseName, hint})};
}

// For a release newer than the table, what the newest list lacks may have come since.
IdVerdict NewerThanTable(std::string_view id, std::string_view path, std::string_view release) {
  const ItemRelease newest = NewestItemRelease();
  if (HasItem(newest, path)) return {IdVerdict::Accepted, {}};
  if (SpanOfItem(path)) return UnknownItem(id, path, release, newest);
  return {IdVerdict::Warned,
          Join({"Warning: ", id, " is no item of ", ReleaseName(newest),
                ", the newest release whose items mcrecipe knows", Suggestion(newest, path),
                "; written for ", release, " as given"})};
}

}  // namespace

ItemsOfRelease ItemsFor(std::string_view release) { return {release, ItemReleaseNamed(release)}; }

// The table holds well-spelt paths alone, so a path it holds needs no spelling check of its own.
bool IsPlainItemOf(std::string_view id, IdRole role, const ItemsOfRelease& release) {
  if (role == IdRole::RecipeName || !release.items) return false;
  constexpr std::string_view prefix = "minecraft:";
  const std::string_view path = id.starts_with(prefix) ? id.substr(prefix.size()) : id;
  return path != "air" && HasItem(*release.items, path);
}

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
    return {IdVerdict::Refused, Join({result ? "Invalid result " : "Invalid ingredient ", id,
                                      ": air is never ", result ? "a result" : "an ingredient"})};
  }
  if (!release.items) return NewerThanTable(id, location.path, release.release);
  if (HasItem(*release.items, location.path)) return {IdVerdict::Accepted, {}};
  return UnknownItem(id, location.path, release.release, *release.items);
}

}  // namespace mcrecipe::game
