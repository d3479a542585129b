/*
 * Builds the exact text of recipe files by joining strings, for tests to compare with what the
 * tool wrote. ShapelessJson and ShapedJson indent their own elements, wrap them with Container and
 * hand the members to Document, which adds the type before them and the result after. Everything
 * is inserted verbatim, so callers pass names already escaped for JSON and counts as text.
 */
#include "expected_recipe.h"

namespace mcrecipe::testing {
namespace {

// A member whose value is a list or object of `elements`, each already indented.
std::string Container(const std::string& key, char open, char close,
                      const std::vector<std::string>& elements) {
  std::string text = "    \"" + key + "\": " + open;
  // The line break comes before each element, so none has a trailing comma, and an empty list
  // closes at once as [].
  for (std::size_t i = 0; i < elements.size(); ++i) text += (i == 0 ? "\n" : ",\n") + elements[i];
  if (!elements.empty()) text += "\n    ";
  // The comma is always right because Document puts the result after the members.
  return text + close + ",\n";
}

std::string Document(const std::string& type, const std::string& members, const std::string& result,
                     const std::string& count) {
  return "{\n    \"type\": \"minecraft:crafting_" + type + "\",\n" + members +
         "    \"result\": {\n        \"id\": \"" + result + "\",\n        \"count\": " + count +
         "\n    }\n}\n";
}

}  // namespace

std::string ShapelessJson(const std::string& result, const std::string& count,
                          const std::vector<std::pair<std::string, std::string>>& ingredients) {
  std::vector<std::string> elements;
  for (const auto& [item, itemCount] : ingredients) {
    elements.push_back("        {\n            \"item\": \"" + item +
                       "\",\n            \"count\": " + itemCount + "\n        }");
  }
  return Document("shapeless", Container("ingredients", '[', ']', elements), result, count);
}

std::string ShapedJson(const std::string& result, const std::string& count,
                       const std::vector<std::string>& rows,
                       const std::vector<std::pair<std::string, std::string>>& key) {
  std::vector<std::string> rowElements;
  for (const std::string& row : rows) rowElements.push_back("        \"" + row + "\"");
  std::vector<std::string> keyElements;
  // Symbols keep the caller's order; nothing is sorted here.
  for (const auto& [symbol, item] : key) {
    keyElements.push_back("        \"" + symbol + "\": {\n            \"item\": \"" + item +
                          "\"\n        }");
  }
  return Document(
      "shaped",
      Container("pattern", '[', ']', rowElements) + Container("key", '{', '}', keyElements), result,
      count);
}

// Written out whole because it has no result member, which Document would add.
const std::string CoastTrimOfObjects = R"({
    "type": "minecraft:smithing_trim",
    "template": {
        "item": "minecraft:coast_armor_trim_smithing_template"
    },
    "base": {
        "tag": "minecraft:trimmable_armor"
    },
    "addition": {
        "tag": "minecraft:trim_materials"
    }
}
)";

}  // namespace mcrecipe::testing
