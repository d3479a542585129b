// The echo line that the create command prints once every item argument has been parsed.
#pragma once

#include "recipe/shaped.h"
#include "recipe/shapeless.h"
#include "text/text_buffer.h"

namespace mcrecipe {

/// "map[", then each item as "ID:VALUE" ascending by the item's bytes and separated by blanks,
/// then "]". It does not depend on the order the items were written in.
text::TextBuffer EchoLine(const recipe::ItemSlots& itemSlots);
text::TextBuffer EchoLine(const recipe::ItemCounts& itemCounts);

}  // namespace mcrecipe
