// Main executable is the library plus this entry point.
#include <string_view>
#include <vector>

#include "main/driver.h"
#include "platform/sys.h"

int main(int argc, char** argv) {
  mcrecipe::platform::IgnoreBrokenPipe();
  mcrecipe::RunDriver(std::vector<std::string_view>(argv, argv + argc));
}
