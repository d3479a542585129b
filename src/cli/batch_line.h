// One line of a batch file split into the words of a command line, as a POSIX shell splits them
// but with no expansion of any kind.
#pragma once

#include <vector>

namespace mcrecipe {

enum class LineFault { None, NulByte, OpenQuote };

/// Splits the line [begin, end) in place into words: blanks and tabs separate them, and single or
/// double quotes keep everything up to the matching quote in the word, a backslash and the other
/// quote included. Each word is written back over the line's bytes and ended by a NUL, so `*end`
/// (the line feed) must be writable. An empty line and a comment (a first word that is "#" or
/// begins with "# " or "#\t") give no words. A line with a NUL byte or an unclosed quote gives
/// its fault and words that mean nothing.
LineFault SplitBatchLine(char* begin, char* end, std::vector<char*>& words);

}  // namespace mcrecipe
