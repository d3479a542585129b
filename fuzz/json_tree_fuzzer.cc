// Any bytes as a recipe file: the reader never crashes and agrees with nlohmann-json on what is
// JSON (but for a byte order mark, which nlohmann skips, a NUL byte, where it takes the text to
// end, nesting past the reader's limit, and a number beyond a double, which nlohmann refuses and
// the tree keeps as written); a
// tree it reads is written and read again to the same text; and the checker's findings lie in
// the file and are one line each.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/release.h"
#include "pack/check.h"
#include "pack/json_tree.h"

namespace {

using namespace mcrecipe;

int Depth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

bool HoldsHugeNumber(const pack::JsonValue& value) {
  if (value.type == pack::JsonType::Number) {
    return std::isinf(std::strtod(value.text.c_str(), nullptr));
  }
  for (const pack::JsonValue& element : value.elements) {
    if (HoldsHugeNumber(element)) return true;
  }
  for (const pack::JsonMember& member : value.members) {
    if (HoldsHugeNumber(member.value)) return true;
  }
  return false;
}

bool Within(const pack::Position& position, std::string_view text) {
  int lines = 1;
  for (const char c : text) lines += c == '\n';
  return position.line >= 1 && position.line <= lines && position.column >= 1 &&
         static_cast<std::size_t>(position.column) <= text.size() + 1;
}

void CheckFindings(const pack::JsonValue& root, std::string_view text, std::string_view release) {
  const pack::RecipeFile file{"p/data/t/recipes/r.json", "t", "recipes", "r"};
  const pack::CheckedRelease checked{release, *game::FormatOfRelease(release),
                                     game::ItemsFor(release)};
  for (const pack::Finding& finding : pack::CheckRecipe(root, file, checked)) {
    if (!Within(finding.position, text) || finding.message.empty() ||
        finding.message.find('\n') != std::string::npos) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pack::JsonReading reading = pack::ReadJsonTree(text);
  const bool comparable =
      !text.starts_with("\xEF\xBB\xBF") && text.find('\0') == std::string_view::npos &&
      Depth(text) <= pack::MaxJsonDepth && (reading.error || !HoldsHugeNumber(reading.root));
  if (comparable && nlohmann::json::accept(text) == reading.error.has_value()) std::abort();
  if (reading.error) {
    if (!Within(reading.error->position, text) ||
        reading.error->message.find('\n') != std::string::npos) {
      std::abort();
    }
    return 0;
  }
  const std::string written = pack::JsonTreeText(reading.root);
  const pack::JsonReading again = pack::ReadJsonTree(written);
  if (again.error || pack::JsonTreeText(again.root) != written) std::abort();
  CheckFindings(reading.root, text, "1.20.4");
  CheckFindings(reading.root, text, "26.3");
  return 0;
}
