/*
 * Splits a batch line without allocating text: a NUL byte is refused before any writing, then each
 * word is unquoted over its own bytes and its start added to the caller's vector.
 */
#include "cli/batch_line.h"

#include <algorithm>

namespace mcrecipe {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsComment(const char* word, const char* end) {
  return *word == '#' && (word + 1 == end || IsBlank(word[1]));
}

}  // namespace

LineFault SplitBatchLine(char* begin, char* end, std::vector<char*>& words) {
  if (std::find(begin, end, '\0') != end) return LineFault::NulByte;
  char* in = std::find_if_not(begin, end, IsBlank);
  if (in == end || IsComment(in, end)) return LineFault::None;
  while (in != end) {
    // The unquoted word is never longer than its text, so it is written over it.
    char* out = in;
    words.push_back(out);
    while (in != end && !IsBlank(*in)) {
      if (*in != '\'' && *in != '"') {
        *out++ = *in++;
        continue;
      }
      char* const close = std::find(in + 1, end, *in);
      if (close == end) return LineFault::OpenQuote;
      // The target lies before the source, so a forward copy is sound; a"b c"d becomes ab cd.
      out = std::copy(in + 1, close, out);
      in = close + 1;
    }
    const bool atBlank = in != end;
    *out = '\0';
    // That blank may just have become the word's NUL, so the search starts one past it.
    if (atBlank) in = std::find_if_not(in + 1, end, IsBlank);
  }
  return LineFault::None;
}

}  // namespace mcrecipe
