// The one way the tool splits a path into its components, given the separators of the platform
// it runs on: pure text, so that every layer and every test file system splits alike.
#pragma once

#include <cstddef>
#include <string_view>

namespace mcrecipe::text {

// One or two separators: a comparison each costs less than a search of them at every character.
inline bool IsSeparator(char c, std::string_view separators) {
  for (const char separator : separators) {
    if (c == separator) return true;
  }
  return false;
}

/// Calls `visit(start, end)` for each component of `path`, outermost first; a run of separators
/// is one.
template <typename Visit>
void ForEachComponent(std::string_view path, std::string_view separators, Visit visit) {
  std::size_t end = 0;
  while (end < path.size()) {
    while (end < path.size() && IsSeparator(path[end], separators)) ++end;
    const std::size_t start = end;
    while (end < path.size() && !IsSeparator(path[end], separators)) ++end;
    if (end > start) visit(start, end);
  }
}

/// "" for a name in the current folder, else everything up to and including the last separator.
inline std::string_view DirectoryPrefix(std::string_view path, std::string_view separators) {
  std::size_t end = path.size();
  if (separators.size() == 1) {  // each file written looks back along its name
    while (end > 0 && path[end - 1] != separators[0]) --end;
  } else {
    while (end > 0 && !IsSeparator(path[end - 1], separators)) --end;
  }
  return path.substr(0, end);
}

}  // namespace mcrecipe::text
