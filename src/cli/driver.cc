/*
 * Takes one command line from its options to the exit status, each stage relying on the ones
 * before it.
 */
#include "cli/driver.h"

#include "cli/batch.h"
#include "cli/command.h"
#include "platform/sys.h"

namespace mcrecipe {

void RunDriver(std::span<char*> args, platform::FileSystem& files) {
  LineOptions options = TakeOptions(args);
  std::string environmentRelease;  // viewed by the choice for the whole run
  if (!options.release) options.release = ReleaseOfEnvironment(environmentRelease);
  // Entered before the command is read, because reading may look for a data pack from the current
  // directory.
  EnterWorkingDirectory(files, options.workingDir);
  const Command command = ReadCommand(files, args, CreateOptionsOf(options));
  // For a batch both functions match, and the one that is no template wins.
  std::visit(Overloaded{[&](const BatchRequest& batch) { RunBatch(files, batch); },
                        [&](const auto& other) { CarryOut(files, other); }},
             command);
  platform::Exit(platform::ExitSuccess);
}

}  // namespace mcrecipe
