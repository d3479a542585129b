#include "text/text_buffer.h"

#include <algorithm>

namespace mcrecipe::text {

void MakeRoom(TextBuffer& buffer, std::size_t extra) {
  const std::size_t needed = buffer.size + extra;
  if (needed <= buffer.capacity) return;
  const std::size_t capacity = std::max(needed, 2 * buffer.capacity);
  // Left uninitialised: every byte below `size` is written before it is read.
  std::unique_ptr<char[]> bytes(new char[capacity]);
  if (buffer.size != 0) std::memcpy(bytes.get(), buffer.bytes.get(), buffer.size);
  buffer.bytes = std::move(bytes);
  buffer.capacity = capacity;
}

}  // namespace mcrecipe::text
