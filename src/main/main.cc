// Main executable is the library plus this entry point.
#include <span>

#include "main/driver.h"
#include "platform/sys.h"

int main(int argc, char** argv) {
  mcrecipe::platform::IgnoreBrokenPipe();
  mcrecipe::RunDriver(std::span<char*>(argv, static_cast<std::size_t>(argc)));
}
