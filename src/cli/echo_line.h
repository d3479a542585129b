// The echo line that the create command prints once every item argument has been parsed.
#pragma once

#include "recipe/brewing.h"
#include "recipe/cooking.h"
#include "recipe/shaped.h"
#include "recipe/shapeless.h"
#include "recipe/slotted.h"
#include "recipe/smithing_trim.h"
#include "text/text_buffer.h"

namespace mcrecipe {

/// "map[", then each item as "ID:VALUE" ascending by the item's bytes and separated by blanks,
/// then "]". It does not depend on the order the items were written in.
text::TextBuffer EchoLine(const recipe::ItemSlots& itemSlots);
text::TextBuffer EchoLine(const recipe::ItemCounts& itemCounts);

/// The other kinds in the shapeless form: each ingredient with the number of places it fills.
text::TextBuffer EchoLine(const recipe::CookingItems& items);
text::TextBuffer EchoLine(const recipe::SlottedItems& items);
text::TextBuffer EchoLine(const recipe::TrimItems& items);
text::TextBuffer EchoLine(const recipe::BrewingItems& items);

}  // namespace mcrecipe
