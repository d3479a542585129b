// Argument lists for the fuzz targets, made as a process receives them: NUL-terminated texts and
// the array of pointers to them.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace mcrecipe::fuzz {

struct ArgumentList {
  std::vector<std::string> texts;
  std::vector<char*> pointers;
};

/// `leading`, then `bytes` split at every NUL byte (no argument can hold one).
inline ArgumentList SplitArguments(std::string_view bytes, std::vector<std::string> leading = {}) {
  ArgumentList list{std::move(leading), {}};
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    list.texts.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  for (std::string& text : list.texts) list.pointers.push_back(text.data());
  return list;
}

}  // namespace mcrecipe::fuzz
