// The program: the platform's file system, made once and handed to the driver.
#include "cli/driver.h"
#include "platform/sys.h"

int main(int argc, char** argv) {
  mcrecipe::platform::IgnoreWriteSignals();
  mcrecipe::RunDriver(mcrecipe::platform::Arguments(argc, argv),
                      mcrecipe::platform::SystemFileSystem());
}
