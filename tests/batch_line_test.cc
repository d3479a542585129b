/*
 * Splits a table of batch lines with SplitBatchLine and checks the words or the fault that each
 * one gives. A row's line is copied into a writable buffer, because the split works in place and
 * hands back pointers into it. The fault is compared first, and the words only when there is none.
 * The row's name labels both the test and its printed parameter.
 */
#include "cli/batch_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mcrecipe {
namespace {

struct LineCase {
  std::string name;
  std::string line;
  std::vector<std::string> words;
  LineFault fault = LineFault::None;
};

void PrintTo(const LineCase& lineCase, std::ostream* os) { *os << lineCase.name; }

class BatchLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(BatchLineTest, Split) {
  const LineCase& lineCase = GetParam();
  // The line feed after the line may become the end of its last word.
  std::string bytes = lineCase.line + "\n";
  // These pointers lead into `bytes`, which must stay alive and unmoved until `texts` has copied
  // the words.
  std::vector<char*> words;
  // The end passed is the line feed's place, so for "a" the range is one byte and the word's end
  // can fall on the line feed.
  const LineFault fault = SplitBatchLine(bytes.data(), bytes.data() + lineCase.line.size(), words);
  EXPECT_EQ(fault, lineCase.fault);
  if (fault != LineFault::None) return;
  const std::vector<std::string> texts(words.begin(), words.end());
  EXPECT_EQ(texts, lineCase.words);
}

// Lines with a NUL byte give their length, as "a\0b" with 3, since a plain literal would end at
// "a".
const LineCase LineCases[] = {
    {"Empty", "", {}},
    {"BlanksAndTabsAlone", " \t \t", {}},
    {"OneWord", "--delete", {"--delete"}},
    {"RunsOfBlanksAndTabs", "\t a  \t b\t\tc \t", {"a", "b", "c"}},
    {"SingleQuotesKeepBlanks", "--create 'a b\tc' d", {"--create", "a b\tc", "d"}},
    {"DoubleQuotesKeepBlanks", "\"a  b\" c", {"a  b", "c"}},
    {"QuotedPartsJoinTheirWord", "a'b c'\"d e\"f", {"ab cd ef"}},
    {"EmptyQuotesAreAnEmptyWord", "a '' \"\" b", {"a", "", "", "b"}},
    {"OtherQuoteInsideIsKept", "'say \"hi\"' \"it's\"", {"say \"hi\"", "it's"}},
    {"BackslashIsOrdinary", "a\\ b \"c\\\" d", {"a\\", "b", "c\\", "d"}},
    {"NothingIsExpanded",
     "$HOME ~ * `x` $(y) \"$HOME\"",
     {"$HOME", "~", "*", "`x`", "$(y)", "$HOME"}},
    {"SlotBracketsUnquoted", "m:diamond[1,4]", {"m:diamond[1,4]"}},
    {"CommentAlone", "#", {}},
    {"CommentWithText", "# don't split 'this", {}},
    {"CommentAfterBlanks", "  \t#\tcomment", {}},
    {"TagIsNoComment", "#minecraft:planks", {"#minecraft:planks"}},
    {"HashInsideTheLine", "--delete # x", {"--delete", "#", "x"}},
    {"QuotedHashIsNoComment", "'#' x", {"#", "x"}},
    {"CarriageReturnIsPartOfAWord", "a\r", {"a\r"}},
    {"UnclosedSingleQuote", "a 'b c", {}, LineFault::OpenQuote},
    {"UnclosedDoubleQuote", "a \"b'", {}, LineFault::OpenQuote},
    {"LoneQuoteAtTheEnd", "a '", {}, LineFault::OpenQuote},
    {"NulByte", std::string("a\0b", 3), {}, LineFault::NulByte},
    {"NulByteInAComment", std::string("# \0", 3), {}, LineFault::NulByte},
};

std::string LineCaseName(const ::testing::TestParamInfo<LineCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Words, BatchLineTest, ::testing::ValuesIn(LineCases), LineCaseName);

}  // namespace
}  // namespace mcrecipe
