/*
 * Checks how pack metadata is read and found. ReadPackMeta turns the text of a pack.mcmeta into
 * the releases its formats name, or into a fault that says what is wrong; the tables cover both
 * results. PackMetaMessage puts the file's path in front of such a fault. FindPackMeta is tested
 * through a reader that answers from a map, so no files are touched and the paths it asks for can
 * be recorded.
 */
#include "pack/pack_meta.h"

#include <gtest/gtest.h>

#include <map>

namespace mcrecipe::pack {
namespace {

using Releases = std::vector<std::string_view>;

// Wraps members in a pack that already has a description, since one that covers releases before
// 1.21.9 is refused without it. `members` must not be empty, as a comma stands before it.
std::string Pack(const std::string& members) {
  return R"({"pack": {"description": "test", )" + members + "}}";
}

// Ranges include both ends: [41, 48] runs from 1.20.5 to 1.21.1. A maximum without a minor takes
// in all minors of its major, so [101] reaches 26.1.2, while a minimum of [94, 2] leaves out
// 1.21.11, which is 94.1. An end may lie past the known formats, as 200 does. The lists are
// compared in order, oldest release first.
TEST(PackMetaTest, NamesTheReleasesOfEachEra) {
  const std::pair<std::string, Releases> cases[] = {
      {Pack(R"("pack_format": 4)"),
       {"1.13", "1.13.1", "1.13.2", "1.14", "1.14.1", "1.14.2", "1.14.3", "1.14.4"}},
      {Pack(R"("pack_format": 15)"), {"1.20", "1.20.1"}},
      {Pack(R"("pack_format": 61)"), {"1.21.4"}},
      {Pack(R"("pack_format": 41, "supported_formats": [41, 48])"),
       {"1.20.5", "1.20.6", "1.21", "1.21.1"}},
      {Pack(R"("pack_format": 48, "supported_formats": 48)"), {"1.21", "1.21.1"}},
      {Pack(
           R"("pack_format": 57, "supported_formats": {"min_inclusive": 50, "max_inclusive": 61})"),
       {"1.21.2", "1.21.3", "1.21.4"}},
      {Pack(R"("min_format": 88, "max_format": 88)"), {"1.21.9", "1.21.10"}},
      {Pack(R"("min_format": [94, 1], "max_format": [101])"),
       {"1.21.11", "26.1", "26.1.1", "26.1.2"}},
      {Pack(R"("min_format": [94, 2], "max_format": [101, 1])"), {"26.1", "26.1.1", "26.1.2"}},
      {Pack(R"("min_format": 107, "max_format": 200)"), {"26.2", "26.3"}},
      {R"({"pack": {"min_format": [88, 0], "max_format": [94, 1]}})",
       {"1.21.9", "1.21.10", "1.21.11"}},
      {Pack(R"("pack_format": 81, "supported_formats": [80, 81], "min_format": 80,
               "max_format": 88)"),
       {"1.21.6", "1.21.7", "1.21.8", "1.21.9", "1.21.10"}},
  };
  for (const auto& [text, releases] : cases) {
    const PackReleases read = ReadPackMeta(text);
    EXPECT_EQ(read.fault, "") << text;
    EXPECT_EQ(read.releases, releases) << text;
  }
}

// Byte positions count from 1, and a text that breaks off is reported one past its end: the second
// case has 28 bytes and gives byte 29. For a range that crosses into the newer grammar, the fault
// names the first format over the line, so [80, 90] reports 82 and not the pack's own 81.
TEST(PackMetaTest, SaysWhatIsWrong) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "it is not JSON (byte 1)"},
      {R"({"pack": {"pack_format": 15,)", "it is not JSON (byte 29)"},
      {"[1]", "it is not a JSON object"},
      {R"({"pack": {"pack_format": 9E999}})", "it holds a number too large for JSON to read"},
      {R"({"pack_format": 15})", "it has no \"pack\" object"},
      {R"({"pack": "x"})", "it has no \"pack\" object"},
      {R"({"pack": {"description": "x"}})", "it has no pack_format"},
      {R"({"pack": {"pack_format": 15}})",
       "it has no description, which releases before 1.21.9 need"},
      {Pack(R"("pack_format": "15")"), "pack_format must be a whole number, not \"15\""},
      {Pack(R"("pack_format": 15.0)"), "pack_format must be a whole number, not 15.0"},
      {Pack(R"("pack_format": -4)"), "pack_format must be a whole number, not -4"},
      {Pack(R"("pack_format": 13)"), "format 13 names no release (only snapshots, or none known)"},
      {Pack(R"("pack_format": 3)"), "format 3 names no release (only snapshots, or none known)"},
      {Pack(R"("pack_format": 88)"),
       "format 88 needs min_format and max_format, which releases from 1.21.9 read"},
      {Pack(R"("pack_format": 81, "supported_formats": [80, 90])"),
       "format 82 needs min_format and max_format, which releases from 1.21.9 read"},
      {Pack(R"("pack_format": 15, "supported_formats": [18, 26])"),
       "pack_format 15 lies outside supported_formats"},
      {Pack(R"("pack_format": 26, "supported_formats": [26, 18])"),
       "supported_formats has its minimum above its maximum"},
      {Pack(R"("pack_format": 26, "supported_formats": [18, 20, 26])"),
       "supported_formats must be N, [min, max] or {\"min_inclusive\": min, \"max_inclusive\": "
       "max}, not [18,20,26]"},
      {Pack(R"("pack_format": 26, "supported_formats": {"min_inclusive": 18})"),
       "supported_formats must be N, [min, max] or {\"min_inclusive\": min, \"max_inclusive\": "
       "max}, not {\"min_inclusive\":18}"},
      {Pack(R"("min_format": 88)"), "it has min_format without max_format"},
      {Pack(R"("max_format": 88)"), "it has max_format without min_format"},
      {Pack(R"("min_format": 88.0, "max_format": 88)"),
       "min_format must be a whole number, not 88.0"},
      {Pack(R"("min_format": [88, 0, 1], "max_format": 88)"),
       "min_format must be N, [major] or [major, minor], not [88,0,1]"},
      {Pack(R"("min_format": "88", "max_format": 88)"),
       "min_format must be N, [major] or [major, minor], not \"88\""},
      {Pack(R"("min_format": [94, 1], "max_format": [94, 0])"), "min_format is above max_format"},
      {Pack(R"("min_format": [101, 1], "max_format": [101, 0])"), "min_format is above max_format"},
      {Pack(R"("min_format": 80, "max_format": 88)"),
       "a range that reaches below format 82 needs pack_format and supported_formats for the "
       "releases before 1.21.9"},
      {Pack(R"("pack_format": 71, "supported_formats": [80, 81], "min_format": 80,
               "max_format": 88)"),
       "pack_format 71 lies outside its range"},
      {Pack(R"("min_format": [102, 0], "max_format": [102, 9])"),
       "formats 102 to 102.9 name no release (only snapshots, or none known)"},
      {R"({"pack": {"description": "The default data for Minecraft", "pack_format": 104,
           "min_format": [104, 0], "max_format": [104, 0]}})",
       "format 104 names no release (only snapshots, or none known)"},
  };
  for (const auto& [text, fault] : cases) {
    // Only the fault is compared; what `releases` holds beside a fault is left open here.
    EXPECT_EQ(ReadPackMeta(text).fault, fault) << text;
  }
}

TEST(PackMetaTest, ShowsLongValuesShortAndOnOneLine) {
  // The raw string holds a backslash and an n, which JSON reads as a line break. Shown as JSON
  // again the value is 56 bytes long: two quotes, the two-byte escape, 50 times y and a two-byte
  // letter.
  const std::string fault = ReadPackMeta(Pack(R"("pack_format": 15, "supported_formats": "\n)" +
                                              std::string(50, 'y') + "\xC3\xA9\""))
                                .fault;
  // The cut comes after 40 bytes: the opening quote, the escape and 37 of the y's, then three
  // dots. The break stays written as an escape, which keeps the message on one line.
  EXPECT_EQ(fault,
            "supported_formats must be N, [min, max] or {\"min_inclusive\": min, "
            "\"max_inclusive\": max}, not \"\\n" +
                std::string(37, 'y') + "...");
}

// The faults themselves carry no path, so the caller has to supply it here.
TEST(PackMetaTest, MessageNamesTheFile) {
  EXPECT_EQ(PackMetaMessage("pack/pack.mcmeta", "it has no pack_format"),
            "Invalid data pack metadata pack/pack.mcmeta: it has no pack_format");
}

TEST(FindPackMetaTest, TakesTheNearestThatIsThere) {
  // Three different answers, so the test can tell which file was taken: one that cannot be read,
  // one in the middle and one at the top.
  const std::map<std::string, FileRead> files = {
      {"a/b/pack.mcmeta", {FileRead::Failed, "open a/b/pack.mcmeta: permission denied"}},
      {"a/pack.mcmeta", {FileRead::Read, "{}"}},
      {"pack.mcmeta", {FileRead::Read, "top"}},
  };
  // Keeps each path in the order it was asked for, to show where the search stops.
  std::vector<std::string> asked;
  const auto read = [&](const std::string& path) {
    asked.push_back(path);
    const auto found = files.find(path);
    // A path outside the map is missing, which is what sends the search on to the next folder.
    return found == files.end() ? FileRead{FileRead::Missing, {}} : found->second;
  };
  // Nearest folder first. Each entry ends in a slash, or is empty for the top, so the file name
  // can be appended directly. The list leaves out a/b/ although the map has a file there: only the
  // folders given are searched, and parents are not worked out.
  const std::vector<std::string> inner = {"a/b/c/d/", "a/b/c/", "a/", ""};
  std::optional<FoundPackMeta> found = FindPackMeta(inner, read);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, "a/pack.mcmeta");
  EXPECT_EQ(found->read.content, "{}");
  // The top pack.mcmeta is not asked for once a/ has answered. This check must come before the
  // next search, which adds to the same list.
  EXPECT_EQ(asked, (std::vector<std::string>{"a/b/c/d/pack.mcmeta", "a/b/c/pack.mcmeta",
                                             "a/pack.mcmeta"}));

  // A file that is there but cannot be read ends the search too. Going on to the readable one in
  // a/ would judge the recipe by the wrong pack.
  const std::vector<std::string> unreadable = {"a/b/", "a/"};
  found = FindPackMeta(unreadable, read);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->read.outcome, FileRead::Failed);
  EXPECT_EQ(found->path, "a/b/pack.mcmeta");

  // With every folder missing its file the result is an empty optional, which is distinct from a
  // found file that failed to open.
  const std::vector<std::string> none = {"x/y/", "x/"};
  EXPECT_FALSE(FindPackMeta(none, read));
}

}  // namespace
}  // namespace mcrecipe::pack
