// The lists that a shell's completion asks the program for, one entry a line: the releases that
// --game takes, the crafting types, and the item ids of one release.
#pragma once

#include <span>
#include <string_view>

#include "platform/file_system.h"

namespace mcrecipe {

struct ListRequest {
  enum What { Releases, Kinds, Items } what = Releases;
  std::string_view release;  // whose items
};

/// Reads the list that `args` asks for (entry 1 is "--list"); a bad request prints its message
/// and ends the process with ExitFailure.
ListRequest ReadListRequest(std::span<char* const> args);

/// Prints the list in one write.
void CarryOut(platform::FileSystem& files, const ListRequest& list);

}  // namespace mcrecipe
