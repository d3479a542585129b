// The choices an item argument lets the grid hold: an item ("ns:id"), any item of a tag
// ("#ns:tag"), or one of a list of alternatives ("a|b").
#pragma once

#include <string_view>

#include "text/text.h"

namespace mcrecipe::recipe {

struct Choice {
  std::string_view name;  // a tag's without its "#"
  bool tag;
};

inline Choice ChoiceOf(std::string_view text) {
  if (text.starts_with('#')) return {text.substr(1), true};
  return {text, false};
}

inline bool IsSingleChoice(std::string_view item) {
  return item.find('|') == std::string_view::npos;
}

/// Calls `visit` with each choice of an item argument: the item as the parser left it, or each of
/// its alternatives, separated by "|", without the blanks around it, in the order written.
template <typename Visit>
void ForEachChoice(std::string_view item, Visit visit) {
  std::size_t bar = item.find('|');
  if (bar == std::string_view::npos) return visit(ChoiceOf(item));
  for (;;) {
    visit(ChoiceOf(text::TrimSpace(item.substr(0, bar))));
    if (bar == std::string_view::npos) return;
    item.remove_prefix(bar + 1);
    bar = item.find('|');
  }
}

}  // namespace mcrecipe::recipe
