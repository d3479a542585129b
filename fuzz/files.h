// The files of the fuzz targets that run a whole command in their own process: a scratch folder
// for the recipe files, standard output sent where it can be read or is dropped, and a file read
// back whole.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace mcrecipe::fuzz {

/// A new folder below /tmp whose name holds `target`, removed with all it holds when the process
/// exits (libFuzzer ends with exit()). One a process.
inline std::string MakeScratchFolder(std::string_view target) {
  static std::string folder;
  folder = "/tmp/mcrecipe-" + std::string(target) + "-fuzz-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return folder;
}

/// Standard output on the file at `path`, opened with `flags`; no other descriptor of it stays
/// open.
inline void SendStandardOutputTo(const std::string& path, int flags) {
  const int file = ::open(path.c_str(), flags, 0600);
  if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0) std::abort();
  if (file != STDOUT_FILENO) ::close(file);
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace mcrecipe::fuzz
