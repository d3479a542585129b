// The integer scan and trimming agree with their plain references; upper-casing yields valid
// UTF-8 for any bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json_check.h"
#include "reference.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mcrecipe;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text::ScanInteger(text) != fuzz::ReferenceScan(text)) std::abort();
  if (text::TrimSpace(text) != fuzz::ReferenceTrim(text)) std::abort();
  const std::string upper = text::UpperCase(text);
  if (fuzz::Sanitised(upper) != upper) std::abort();
  return 0;
}
