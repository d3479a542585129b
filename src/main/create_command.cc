/*
 * Turns the words of a create command into a CreateRequest and later carries that request out.
 * ReadCreateRequest tests the words, hands the item words to the parser of the crafting type and,
 * where a format is given, has the parsed items checked against it. The parser's result type lands
 * in the request's variant, and CarryOut chooses the builder by that alone. Ids stay views of the
 * argument words, which must therefore outlive the request.
 */
#include "main/create_command.h"

#include <algorithm>
#include <cstdint>

#include "main/echo_line.h"
#include "platform/sys.h"
#include "text/ordered_map.h"
#include "text/text.h"

namespace mcrecipe {
namespace {

using namespace platform;
using namespace text;

// Blank pieces are skipped, so "1,,4," gives 1 and 4, and an empty text gives no slots; a repeated
// number stays in the list.
std::vector<std::int64_t> ParseSlotNumbers(std::string_view slotsStr) {
  std::vector<std::int64_t> slots;
  slots.reserve(static_cast<std::size_t>(std::count(slotsStr.begin(), slotsStr.end(), ',')) + 1);
  for (;;) {
    const std::size_t comma = slotsStr.find(',');
    const std::string_view piece = TrimSpace(slotsStr.substr(0, comma));
    if (!piece.empty()) {
      const std::optional<std::int64_t> slot = ScanInteger(piece);
      if (!slot) Fail({"Invalid slot number: ", piece});
      slots.push_back(*slot);
    }
    // This test stands before the cut: npos + 1 wraps to 0, which would cut nothing and repeat the
    // last piece for ever.
    if (comma == std::string_view::npos) return slots;
    slotsStr.remove_prefix(comma + 1);
  }
}

}  // namespace

file::ItemSlots ParseShapedItems(std::span<char* const> itemPairs) {
  OrderedMap<file::PlacedItem, &file::PlacedItem::Item> itemSlots;
  Reserve(itemSlots, itemPairs.size());
  for (const std::string_view pair : itemPairs) {
    const std::size_t openIdx = pair.find('[');
    const std::size_t closeIdx = pair.rfind(']');
    // A "]" before the "[" would make the length below wrap. In "stick[1,4]" the brackets are at 5
    // and 9, so 9 - 5 - 1 = 3 bytes, "1,4", hold the slots.
    if (openIdx == std::string_view::npos || closeIdx == std::string_view::npos ||
        closeIdx < openIdx) {
      Fail({"Invalid itemSlot format: ", pair});
    }
    const std::string_view id = TrimSpace(pair.substr(0, openIdx));
    Put(itemSlots, {id, ParseSlotNumbers(pair.substr(openIdx + 1, closeIdx - openIdx - 1))});
  }
  return std::move(itemSlots.entries);
}

file::ItemCounts ParseShapelessItems(std::span<char* const> itemPairs) {
  OrderedMap<file::Ingredient, &file::Ingredient::Item> itemCounts;
  Reserve(itemCounts, itemPairs.size());
  for (const std::string_view pair : itemPairs) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) Fail({"Invalid itemCount format: ", pair});
    const std::string_view countText = pair.substr(equals + 1);
    const std::optional<std::int64_t> cnt = ScanInteger(countText);
    if (!cnt) Fail({"Invalid count: ", countText});
    Put(itemCounts, {TrimSpace(pair.substr(0, equals)), *cnt});
  }
  return std::move(itemCounts.entries);
}

CreateRequest ReadCreateRequest(std::span<char* const> args,
                                const std::optional<file::RecipeFormat>& format) {
  if (args.size() < 5) Fail({"Usage: --create <craftingType> <result> <count> <itemSlots>"});
  const std::string craftingType = UpperCase(args[2]);
  const std::string_view result = args[3];
  const std::optional<std::int64_t> count = ScanInteger(args[4]);
  if (!count) Fail({"Invalid count: ", args[4]});
  const std::span<char* const> itemPairs = args.subspan(5);

  if (craftingType == "SHAPED_CRAFTING") {
    file::ItemSlots itemSlots = ParseShapedItems(itemPairs);
    // The check has to read the items before the return moves them into the request.
    if (format) file::CheckShaped(*count, itemSlots, *format);
    return {result, *count, std::move(itemSlots), format};
  }
  if (craftingType == "SHAPELESS_CRAFTING") {
    file::ItemCounts itemCounts = ParseShapelessItems(itemPairs);
    if (format) file::CheckShapeless(*count, itemCounts, *format);
    return {result, *count, std::move(itemCounts), format};
  }
  Fail({"Unknown crafting type: ", craftingType});
}

// ReadCreateRequest leaves this test out, so a batch calls it for each create line before it
// carries out the first line.
void CheckRecipeName(const CreateRequest& request) {
  if (!file::RecipeFileName(request.result)) Fail({"Invalid result identifier: ", request.result});
}

void CarryOut(const CreateRequest& request) {
  if (const auto* itemSlots = std::get_if<file::ItemSlots>(&request.items)) {
    PrintLine(EchoLine(*itemSlots));
    file::CreateShaped(request.result, request.count, *itemSlots, request.format);
  } else {
    const auto& itemCounts = std::get<file::ItemCounts>(request.items);
    PrintLine(EchoLine(itemCounts));
    file::CreateShapeless(request.result, request.count, itemCounts, request.format);
  }
}

}  // namespace mcrecipe
