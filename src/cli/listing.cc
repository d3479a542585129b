#include "cli/listing.h"

#include <string>
#include <vector>

#include "cli/create_command.h"
#include "game/items.h"
#include "game/release.h"
#include "game/resource_location.h"
#include "platform/sys.h"
#include "text/text_buffer.h"

namespace mcrecipe {
namespace {

constexpr std::string_view ListUsage = "Usage: --list releases | kinds | items <release>";

// The buffer has no bytes until its first append with room: an empty lead appends nothing.
void AppendLine(text::TextBuffer& list, std::string_view lead, std::string_view entry) {
  if (!lead.empty()) text::Append(list, lead);
  text::Append(list, entry);
  text::Append(list, '\n');
}

void AppendKinds(text::TextBuffer& list) {
  for (const std::string_view word : CraftingTypeWords()) {
    // The table's words are ASCII: upper case letters and the underscore.
    std::string lower(word);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    AppendLine(list, "", lower);
  }
}

// A release past the table's newest has the newest's items, as the checks of a recipe take it.
void AppendItems(text::TextBuffer& list, std::string_view release) {
  const game::ItemRelease items =
      game::ItemReleaseNamed(release).value_or(game::NewestItemRelease());
  for (const std::string_view path : game::ItemsOf(items)) AppendLine(list, "minecraft:", path);
}

}  // namespace

ListRequest ReadListRequest(std::span<char* const> args) {
  const std::string_view what = args.size() > 2 ? args[2] : "";
  if (what == "releases") return {ListRequest::Releases, {}};
  if (what == "kinds") return {ListRequest::Kinds, {}};
  if (what != "items" || args.size() < 4) platform::Fail({ListUsage});
  const std::string_view release = args[3];
  if (!game::FormatOfRelease(release)) {
    platform::Fail({"Unknown game release: ", game::ShownValue(release), game::KnownReleases});
  }
  return {ListRequest::Items, release};
}

void CarryOut(platform::FileSystem&, const ListRequest& request) {
  text::TextBuffer list;
  switch (request.what) {
    case ListRequest::Releases:
      for (const std::string_view name : game::ReleaseNames()) AppendLine(list, "", name);
      break;
    case ListRequest::Kinds: AppendKinds(list); break;
    case ListRequest::Items: AppendItems(list, request.release); break;
  }
  platform::PrintText(text::View(list));
}

}  // namespace mcrecipe
