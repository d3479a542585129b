// The item grammars agree with a plain reference: the same items in the same first-written order
// with the same values, the same echo line, and a failure exactly where the reference fails.
#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli/create_command.h"
#include "cli/echo_line.h"
#include "exit_requested.h"
#include "files.h"
#include "reference.h"

namespace {

using namespace mcrecipe;

// Items stay in the order in which they were first written, so Compare can match them by index.
// The ids are views of the argument text and must not outlive it. A failed reference holds no
// entries.
template <typename Value>
struct Reference {
  std::vector<std::pair<std::string_view, Value>> entries;
  bool failed = false;

  // A repeated id takes the new value but keeps its first place: a=1, b=2, a=3 leaves a with 3,
  // then b with 2.
  void Put(std::string_view id, Value value) {
    for (auto& entry : entries) {
      if (entry.first == id) {
        entry.second = std::move(value);
        return;
      }
    }
    entries.emplace_back(id, std::move(value));
  }
};

Reference<std::vector<std::int64_t>> ShapedReference(const std::vector<std::string_view>& pairs) {
  Reference<std::vector<std::int64_t>> ref;
  for (const std::string_view pair : pairs) {
    // The first '[' pairs with the last ']', and text after that is ignored: "a[1,2]x" gives a
    // with slots 1 and 2. In "]a[" the closing bracket comes first, which fails.
    const std::size_t open = pair.find('[');
    const std::size_t close = pair.rfind(']');
    if (open == pair.npos || close == pair.npos || close < open) return {{}, true};
    std::vector<std::int64_t> slots;
    std::string_view inner = pair.substr(open + 1, close - open - 1);
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Running one step past the end closes the last piece. An empty `inner` gives one empty piece,
    // which is skipped below, so "a[]" is an item with no slots.
    for (std::size_t i = 0; i <= inner.size(); ++i) {
      if (i == inner.size() || inner[i] == ',') {
        pieces.push_back(inner.substr(start, i - start));
        start = i + 1;
      }
    }
    for (const std::string_view piece : pieces) {
      const std::string_view trimmed = fuzz::ReferenceTrim(piece);
      if (trimmed.empty()) continue;
      const auto slot = fuzz::ReferenceScan(trimmed);
      if (!slot) return {{}, true};
      slots.push_back(*slot);
    }
    ref.Put(fuzz::ReferenceTrim(pair.substr(0, open)), slots);
  }
  return ref;
}

Reference<std::int64_t> ShapelessReference(const std::vector<std::string_view>& pairs) {
  Reference<std::int64_t> ref;
  for (const std::string_view pair : pairs) {
    const std::size_t equals = pair.find('=');
    if (equals == pair.npos) return {{}, true};
    // The count is not trimmed first, so a line feed before it fails the scan, while in a shaped
    // list the trim has already removed it. "a=b=3" splits at the first '=' and fails, as "b=3"
    // does not start with a digit.
    const auto count = fuzz::ReferenceScan(pair.substr(equals + 1));
    if (!count) return {{}, true};
    ref.Put(fuzz::ReferenceTrim(pair.substr(0, equals)), *count);
  }
  return ref;
}

std::string Echo(const std::vector<std::int64_t>& slots) {
  std::string text = "[";
  for (std::size_t i = 0; i < slots.size(); ++i) text += (i ? " " : "") + std::to_string(slots[i]);
  return text + "]";
}
std::string Echo(std::int64_t count) { return std::to_string(count); }

template <typename Value>
std::string ReferenceEcho(const Reference<Value>& ref) {
  // The map puts the ids in byte order, unlike `ref.entries`: b=2 then a=1 echoes as "map[a:1
  // b:2]".
  std::map<std::string_view, std::string> sorted;
  for (const auto& [id, value] : ref.entries) sorted[id] = Echo(value);
  std::string line = "map[";
  bool first = true;
  for (const auto& [id, value] : sorted) {
    line += (first ? "" : " ") + std::string(id) + ":" + value;
    first = false;
  }
  return line + "]";
}

const std::vector<std::int64_t>& ValueOf(const recipe::PlacedItem& item) { return item.positions; }
std::int64_t ValueOf(const recipe::Ingredient& item) { return item.count; }

// `Map` is deduced from the parser passed in, and the ValueOf overloads read the value from its
// item type. A parser that throws ExitRequested is right only when the reference failed too.
template <typename Map, typename Value>
void Compare(Map (*parse)(std::span<char* const>), const Reference<Value>& ref,
             const std::vector<char*>& pairs) {
  try {
    const Map map = parse(pairs);
    // Equal sizes are settled first, which keeps `map[i]` in range below.
    if (ref.failed || map.size() != ref.entries.size()) std::abort();
    for (std::size_t i = 0; i < ref.entries.size(); ++i) {
      if (map[i].item != ref.entries[i].first) std::abort();
      if (ValueOf(map[i]) != ref.entries[i].second) std::abort();
    }
    if (View(EchoLine(map)) != ReferenceEcho(ref)) std::abort();
  } catch (const platform::ExitRequested& exit) {
    if (!ref.failed || exit.status != platform::ExitFailure) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The messages of failing arguments are not what is checked here.
  fuzz::SendStandardOutputTo("/dev/null", O_WRONLY);
  return 0;
}

// Input: a grammar byte, then item arguments separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fuzz::ArgumentList args =
      fuzz::SplitArguments({reinterpret_cast<const char*>(data) + 1, size - 1});
  const std::vector<std::string_view> pairs(args.texts.begin(), args.texts.end());
  // The lowest bit picks the grammar: odd bytes test the shaped form, even ones the shapeless.
  if (data[0] & 1) {
    Compare(&ParseShapedItems, ShapedReference(pairs), args.pointers);
  } else {
    Compare(&ParseShapelessItems, ShapelessReference(pairs), args.pointers);
  }
  return 0;
}
