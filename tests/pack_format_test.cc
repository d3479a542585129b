/*
 * Feeds pack metadata and a release name to PackMetaFor and compares the outcome and the text it
 * returns. A rewritten text then goes through ReadPackMeta, which must accept it and list the
 * release asked for. Writer and reader thus have to agree on the format numbers, beyond matching
 * the texts spelled out in the table.
 */
#include "pack/pack_format.h"

#include <gtest/gtest.h>

#include <string>

#include "pack/pack_meta.h"

namespace mcrecipe::pack {
namespace {

struct PackMetaCase {
  std::string release;
  std::string before;
  PackMetaChange::Outcome outcome;
  // Depends on the outcome: the whole new file when rewritten, empty when unchanged, the reason
  // when refused.
  std::string after;
};

// The pack names the release in the grammar of its era, every other member as it stood.
TEST(PackFormatTest, SetsTheFormatInTheGrammarOfItsEra) {
  // From 1.21.9 on, min_format and max_format join pack_format: 1.21.11 gives 94 and twice [94,
  // 1]. For 1.20.1 those two and supported_formats go, and 94 becomes 15. Members that stay keep
  // their place, and new ones go to the end of "pack".
  const PackMetaCase cases[] = {
      {"1.21.9", R"({"pack": {"pack_format": 15, "description": {"text": "A"}, "x": 1}, "y": [2]})",
       PackMetaChange::Rewritten,
       "{\n    \"pack\": {\n        \"pack_format\": 88,\n        \"description\": {\n"
       "            \"text\": \"A\"\n        },\n        \"x\": 1,\n        \"min_format\": [\n"
       "            88,\n            0\n        ],\n        \"max_format\": [\n"
       "            88,\n            0\n        ]\n    },\n    \"y\": [\n        2\n    ]\n}\n"},
      {"1.20.1",
       R"({"pack": {"description": "A", "min_format": [94, 1], "max_format": [94, 1],
           "pack_format": 94, "supported_formats": [90, 94]}})",
       PackMetaChange::Rewritten,
       "{\n    \"pack\": {\n        \"description\": \"A\",\n        \"pack_format\": 15\n    "
       "}\n}\n"},
      {"1.21.11", R"({"pack": {"description": "A", "pack_format": 48}})", PackMetaChange::Rewritten,
       "{\n    \"pack\": {\n        \"description\": \"A\",\n        \"pack_format\": 94,\n"
       "        \"min_format\": [\n            94,\n            1\n        ],\n"
       "        \"max_format\": [\n            94,\n            1\n        ]\n    }\n}\n"},
      {"1.21", "{\"pack\":{\"description\":\"A\",\"pack_format\":48}}", PackMetaChange::Unchanged,
       ""},
      {"1.21", "[1]", PackMetaChange::Refused, "it has no \"pack\" object"},
      {"1.21", "{\"pack\": ", PackMetaChange::Refused,
       "1:10: expected a value, found the end of the file"},
      {"27.1", "{\"pack\": {}}", PackMetaChange::Refused, "no data-pack format is known for 27.1"},
  };
  for (const PackMetaCase& c : cases) {
    SCOPED_TRACE(c.release + ": " + c.before);
    const PackMetaChange change = PackMetaFor(c.before, c.release);
    EXPECT_EQ(change.outcome, c.outcome);
    EXPECT_EQ(change.text, c.after);
    // What it writes names the release, as the game's own reading of the pack sees it.
    if (change.outcome == PackMetaChange::Rewritten) {
      const pack::PackReleases named = pack::ReadPackMeta(change.text);
      EXPECT_EQ(named.fault, "");
      // Looks for membership, not equality, because one format can serve several releases: 15
      // names both 1.20 and 1.20.1.
      EXPECT_NE(std::find(named.releases.begin(), named.releases.end(), c.release),
                named.releases.end());
    }
  }
}

}  // namespace
}  // namespace mcrecipe::pack
