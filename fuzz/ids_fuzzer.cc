// The game's id grammar and the checks of an id for a release, on any bytes: an accepted id holds
// only the characters the game accepts, in the places it accepts them, and an accepted item of
// the minecraft namespace is an item of the release; every message is one line.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "game/item_check.h"
#include "game/resource_location.h"

namespace {

using namespace mcrecipe::game;

constexpr std::string_view Releases[] = {"1.13", "1.16.5", "1.20.1", "1.21.4", "1.21.11", "26.2"};

void Require(bool condition) {
  if (!condition) std::abort();
}

bool InSet(char c, bool path) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-' ||
         (path && c == '/');
}

// The reference grammar, written apart from the checked one.
bool GameAccepts(std::string_view id, bool tags) {
  if (tags && !id.empty() && id[0] == '#') id.remove_prefix(1);
  if (id.empty()) return false;
  const std::size_t colon = id.find(':');
  std::string_view nameSpace = colon == std::string_view::npos ? "" : id.substr(0, colon);
  std::string_view path = colon == std::string_view::npos ? id : id.substr(colon + 1);
  if (path.empty()) return false;
  for (const char c : nameSpace) {
    if (!InSet(c, false)) return false;
  }
  for (const char c : path) {
    if (!InSet(c, true)) return false;
  }
  return true;
}

bool OneLine(std::string_view message) {
  for (const char c : message) {
    if (c == '\n' || c == '\r') return false;
  }
  return !message.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const IdRole role = static_cast<IdRole>(data[0] % 3);
  const std::string_view release = Releases[(data[0] / 3) % std::size(Releases)];
  const std::string_view id(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool tags = role == IdRole::Ingredient;

  const std::optional<SpellingFault> fault =
      FindSpellingFault(id, tags ? Tags::Allowed : Tags::Refused);
  Require(!fault == GameAccepts(id, tags));
  if (fault) {
    Require(fault->offset <= id.size());
    if (fault->kind == SpellingFault::Character) {
      Require(!InSet(id[fault->offset], !fault->inNamespace));
    }
    Require(OneLine(SpellingMessage(id, id, *fault)));
  }

  const IdVerdict verdict = CheckId(id, id, role, ItemsFor(release));
  Require(verdict.outcome == IdVerdict::Accepted ? verdict.message.empty()
                                                 : OneLine(verdict.message));
  if (fault) Require(verdict.outcome == IdVerdict::Refused);
  if (verdict.outcome == IdVerdict::Accepted && role != IdRole::RecipeName) {
    const ResourceLocation location = SplitResourceLocation(id);
    if (!location.tag && location.nameSpace == DefaultNamespace) {
      Require(location.path != "air");
      const std::optional<ItemRelease> items = ItemReleaseNamed(release);
      Require(HasItem(items ? *items : NewestItemRelease(), location.path));
    }
  }
  return 0;
}
