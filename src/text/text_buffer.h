// A growing byte buffer for texts built from many short pieces: a recipe file with thousands of
// ingredients, the echo line of as many items. Its appends are small enough to be inlined, where
// each std::string append is a call into the library, and its room is never filled in advance.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace mcrecipe::text {

struct TextBuffer {
  std::unique_ptr<char[]> bytes;  // `size` bytes of text, then room up to `capacity`
  std::size_t size = 0;
  std::size_t capacity = 0;
};

/// Makes room for `extra` bytes more, at least doubling, so that appends stay linear.
void MakeRoom(TextBuffer& buffer, std::size_t extra);

inline void Reserve(TextBuffer& buffer, std::size_t capacity) {
  if (capacity > buffer.capacity) MakeRoom(buffer, capacity - buffer.size);
}

/// Room for `extra` bytes more; where they are to be written.
inline char* Room(TextBuffer& buffer, std::size_t extra) {
  if (buffer.capacity - buffer.size < extra) [[unlikely]] {
    MakeRoom(buffer, extra);
  }
  return buffer.bytes.get() + buffer.size;
}

inline void Append(TextBuffer& buffer, std::string_view text) {
  std::memcpy(Room(buffer, text.size()), text.data(), text.size());
  buffer.size += text.size();
}

inline void Append(TextBuffer& buffer, char byte) {
  *Room(buffer, 1) = byte;
  ++buffer.size;
}

inline std::string_view View(const TextBuffer& buffer) {
  return std::string_view(buffer.bytes.get(), buffer.size);
}

inline std::string Take(TextBuffer& buffer) {
  std::string text(View(buffer));
  buffer = {};
  return text;
}

}  // namespace mcrecipe::text
