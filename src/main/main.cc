// Main executable is the library plus this entry point.
#include "main/driver.h"
#include "platform/sys.h"

int main(int argc, char** argv) {
  mcrecipe::platform::IgnoreWriteSignals();
  mcrecipe::RunDriver(mcrecipe::platform::Arguments(argc, argv));
}
